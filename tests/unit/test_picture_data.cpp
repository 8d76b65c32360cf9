// The picture files the game loads: every object at its index and of its kind, the sizes the
// drawing code relies on, fonts with every printable character, and the palette rules (tiles
// never transparent, cars painted in the remapped indices).
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "engine/picture_layout.h"
#include "engine/tile_plan.h"
#include "tests/support/game_datafile.h"

namespace {

// Kind of every object by index; 'P' palette, 'F' font, 'B' bitmap.
std::string kinds(const char* file) {
    std::string k;
    if (std::string(file) == "bigpics.dat") return "PBBFBBFBBBBB";
    if (std::string(file) == "track.dat") return "P" + std::string(36, 'B');
    k.assign(RACE_COUNT, 'B');
    k[RACE_HUD_FONT] = k[RACE_MESSAGE_FONT] = 'F';
    return k;
}

int kind_of(char c) {
    return c == 'P' ? DAT_PALETTE : (c == 'F' ? DAT_FONT : DAT_BITMAP);
}

bool uses(BITMAP* b, int index) {
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (b->line[y][x] == index) return true;
    return false;
}

}  // namespace

TEST(picture_data, every_object_has_its_index_and_kind) {
    for (const char* file : {"bigpics.dat", "track.dat", "race.dat"}) {
        SCOPED_TRACE(file);
        game_datafile f(file);
        ASSERT_NE(f.d, nullptr);
        std::string want = kinds(file);
        ASSERT_EQ(f.count(), static_cast<int>(want.size()));
        for (int i = 0; i < f.count(); i++) {
            EXPECT_EQ(f.d[i].type, kind_of(want[i])) << "object " << i;
            if (f.d[i].type == DAT_BITMAP) {
                EXPECT_EQ(bitmap_color_depth(f.bmp(i)), 8) << "object " << i;
            }
        }
    }
}

TEST(picture_data, fixed_sizes) {
    struct size_case {
        const char* file;
        int first, last, w, h;
    };
    const size_case cases[] = {
        {"track.dat", TRACK_FIRST_TILE, TRACK_LAST_TILE, 32, 32},
        {"race.dat", RACE_CAR1_FIRST, RACE_CAR1_FIRST + 11, 32, 32},
        {"race.dat", RACE_CAR3_FIRST, RACE_CAR3_FIRST + 11, 32, 32},
        {"race.dat", RACE_CAR2_FIRST, RACE_CAR2_FIRST + 11, 32, 32},
        {"race.dat", RACE_CAR4_FIRST, RACE_CAR4_FIRST + 3, 32, 32},
        {"bigpics.dat", BIG_BACKGROUND_TILE, BIG_BACKGROUND_TILE, 130, 50},
        {"bigpics.dat", BIG_CAR_OVERLAY, BIG_CAR_OVERLAY, 640, 480},
        {"bigpics.dat", BIG_TITLE_1, BIG_TITLE_1, 640, 480},
        {"bigpics.dat", BIG_TITLE_2, BIG_TITLE_2, 640, 480},
    };
    for (const size_case& c : cases) {
        game_datafile f(c.file);
        ASSERT_NE(f.d, nullptr);
        for (int i = c.first; i <= c.last; i++) {
            EXPECT_EQ(f.bmp(i)->w, c.w) << c.file << " object " << i;
            EXPECT_EQ(f.bmp(i)->h, c.h) << c.file << " object " << i;
        }
    }
    // Place badges are drawn at (view width - 32, 20): they must fit in 32 columns.
    game_datafile race("race.dat");
    for (int i :
         {RACE_PLACE_1, RACE_PLACE_2, RACE_PLACE_3, RACE_PLACE_4, RACE_PLACE_5, RACE_PLACE_6})
        EXPECT_LE(race.bmp(i)->w, 32) << "place badge " << i;
}

TEST(picture_data, fonts_have_every_printable_character) {
    struct font_case {
        const char* file;
        int index;
        int max_glyph_w;  // 0: no limit
        int max_h;        // 0: no limit
    };
    const font_case cases[] = {
        {"bigpics.dat", BIG_SMALL_FONT, 0, 25},  // versus menus step 25 px per row
        {"bigpics.dat", BIG_LARGE_FONT, 32, 0},  // the ending types 32 px per letter
        {"race.dat", RACE_HUD_FONT, 0, 30},      // HUD lines are 30 px apart
        {"race.dat", RACE_MESSAGE_FONT, 0, 0},
    };
    for (const font_case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " font " + std::to_string(c.index));
        game_datafile f(c.file);
        ASSERT_NE(f.d, nullptr);
        FONT* fnt = static_cast<FONT*>(f.d[c.index].dat);
        EXPECT_LE(get_font_range_begin(fnt, -1), 32);
        EXPECT_GE(get_font_range_end(fnt, -1), 126);
        if (c.max_h) {
            EXPECT_LE(text_height(fnt), c.max_h);
        }
        for (int ch = 32; ch <= 126; ch++) {
            char s[2] = {static_cast<char>(ch), 0};
            int w = text_length(fnt, s);
            EXPECT_GE(w, 1) << "char " << ch;
            if (c.max_glyph_w) {
                EXPECT_LE(w, c.max_glyph_w) << "char " << ch;
            }
        }
    }
}

TEST(picture_data, palette_rules) {
    game_datafile track("track.dat"), big("bigpics.dat"), race("race.dat");
    ASSERT_TRUE(track.d && big.d && race.d);
    // One palette serves the race and the front end.
    EXPECT_EQ(0, memcmp(track.d[0].dat, big.d[0].dat, sizeof(RGB) * 256));
    // Tiles are drawn with draw_sprite: index 0 would be a hole in the road.
    for (int t = TRACK_FIRST_TILE; t <= TRACK_LAST_TILE; t++)
        EXPECT_FALSE(uses(track.bmp(t), 0)) << "tile " << t;
    // Every car frame carries both recoloured paints; its corners are see-through.
    const int runs[4][2] = {
        {RACE_CAR1_FIRST, 12}, {RACE_CAR2_FIRST, 12}, {RACE_CAR3_FIRST, 12}, {RACE_CAR4_FIRST, 4}};
    for (const auto& run : runs) {
        for (int i = run[0]; i < run[0] + run[1]; i++) {
            EXPECT_TRUE(uses(race.bmp(i), 2) || uses(race.bmp(i), 3)) << "car frame " << i;
            EXPECT_TRUE(uses(race.bmp(i), 11) || uses(race.bmp(i), 15)) << "car frame " << i;
            EXPECT_EQ(race.bmp(i)->line[0][0], 0) << "car frame " << i;
        }
    }
}

// The car selection's stands (and their shadows) are whole: the overlay's left and right
// columns are see-through in the height of the row.
TEST(picture_data, the_car_stands_stay_on_the_screen) {
    game_datafile big("bigpics.dat");
    ASSERT_NE(big.d, nullptr);
    BITMAP* overlay = big.bmp(BIG_CAR_OVERLAY);
    for (int y = CAR_ROW_Y; y < car_plate(1).y1; y++) {
        EXPECT_EQ(overlay->line[y][0], 0) << "left edge, y " << y;
        EXPECT_EQ(overlay->line[y][overlay->w - 1], 0) << "right edge, y " << y;
    }
}

namespace {

float channel_light(int v63) {
    const float v = v63 / 63.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// Relative luminance of palette entry `i`.
float luminance(const RGB* pal, int i) {
    return 0.2126f * channel_light(pal[i].r) + 0.7152f * channel_light(pal[i].g) +
           0.0722f * channel_light(pal[i].b);
}

float mean_luminance(const RGB* pal, BITMAP* b) {
    double sum = 0;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) sum += luminance(pal, b->line[y][x]);
    return static_cast<float>(sum / (b->w * b->h));
}

float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

// Texts "in a random colour" take any index 0..254: the share of 1..254 that reaches 3:1 against
// the menu background and against the race's grass and asphalt (their pictures' mean) may not
// fall below what the palette reached (from 68%, 20%, 32%; then 80%, 17%, 35%).
TEST(picture_data, random_text_colours_read_on_the_backgrounds) {
    game_datafile track("track.dat"), big("bigpics.dat");
    ASSERT_TRUE(track.d && big.d);
    const RGB* pal = static_cast<const RGB*>(big.d[BIG_PALETTE].dat);
    struct background_case {
        const char* name;
        BITMAP* picture;
        int floor_percent;
    };
    const background_case cases[] = {
        {"menu background", big.bmp(BIG_BACKGROUND_TILE), 87},
        {"grass", track.bmp(T_GRASS), 29},
        {"asphalt", track.bmp(T_ASPHALT), 41},
    };
    for (const background_case& c : cases) {
        const float bg = mean_luminance(pal, c.picture);
        int readable = 0;
        for (int i = 1; i <= 254; i++)
            if (contrast(luminance(pal, i), bg) >= 3.0f) readable++;
        const int percent = readable * 100 / 254;
        std::printf("random colours readable on %s: %d of 254 (%d%%)\n", c.name, readable, percent);
        EXPECT_GE(percent, c.floor_percent) << c.name;
    }
    // Colour 15, the menus' normal rows beside their white highlighted row (255) and the
    // credit lines, is a clear hue, not a near-white, and reads on the menu background and on
    // the asphalt under the demo's credit line.
    const RGB& c = pal[15];
    const int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    EXPECT_GE((hi - lo) * 2, hi) << "saturation at least one half";
    EXPECT_GE(contrast(luminance(pal, 15), mean_luminance(pal, big.bmp(BIG_BACKGROUND_TILE))),
              3.0f);
    EXPECT_GE(contrast(luminance(pal, 15), mean_luminance(pal, track.bmp(T_ASPHALT))), 3.0f);
}
