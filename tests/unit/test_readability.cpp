// The game's texts stand out from what lies under them (tools/contrast): the measure itself on a
// small picture, the HUD's white over every track tile, and the random colours of the front
// end's flashing texts over its backdrop.
#include <allegro.h>
#include <gtest/gtest.h>

#include "contrast.h"
#include "engine/data_index.h"
#include "tests/support/game_datafile.h"

namespace {

// A grey of 36/63 is just darker than luminance 0.30, 3:1 against white; 37/63 just lighter.
TEST(readability, a_pixel_counts_when_it_is_below_three_to_one) {
    RGB pal[256] = {};
    pal[255] = {63, 63, 63, 0};
    pal[1] = {36, 36, 36, 0};
    pal[2] = {37, 37, 37, 0};
    pal[3] = {0, 0, 0, 0};
    struct share_case {
        unsigned char pixels[4];
        int text;
        float share;
    };
    const share_case cases[] = {
        {{1, 1, 1, 1}, 255, 0.0f},   // the darkest grey white text is readable on
        {{1, 2, 1, 1}, 255, 0.25f},  // one pixel a step lighter
        {{2, 2, 2, 2}, 255, 1.0f},  {{255, 3, 3, 3}, 255, 0.25f},  // white on white
        {{3, 3, 3, 3}, 1, 0.0f},  // dark text needs a dark background... and black is one
        {{3, 3, 3, 3}, 3, 1.0f},
    };
    BITMAP* b = create_bitmap_ex(8, 2, 2);
    for (const share_case& c : cases) {
        for (int i = 0; i < 4; i++) b->line[i / 2][i % 2] = c.pixels[i];
        EXPECT_FLOAT_EQ(unreadable_share(b, pal, c.text), c.share)
            << "text " << c.text << ", first pixels " << int(c.pixels[0]) << " "
            << int(c.pixels[1]);
    }
    destroy_bitmap(b);
}

// No ground the HUD can lie over is near its white: every pixel of every tile is at least 3:1
// from colour 255 (it was 28% of their pixels, sand and rippled sand all of theirs).
TEST(readability, no_track_tile_comes_near_the_huds_white) {
    game_datafile track("track.dat");
    ASSERT_NE(track.d, nullptr);
    for (const tile_figure& f : tile_figures(track.d, HUD_TEXT_COLOUR))
        EXPECT_EQ(f.share, 0.0f) << "tile " << f.tile;
}

// The texts that flash through rand() % 255 on the front end's backdrop ("Input your name!",
// the continue screen's YES or NO): only the palette's deliberate darks fail there (80 of the 255
// colours did, 32 do).
TEST(readability, the_backdrop_swallows_only_the_palettes_darks) {
    game_datafile big("bigpics.dat");
    ASSERT_NE(big.d, nullptr);
    const RGB* pal = static_cast<const RGB*>(big.d[BIG_PALETTE].dat);
    const std::vector<int> lost = swallowed_colours(
        static_cast<BITMAP*>(big.d[BIG_BACKGROUND_TILE].dat), pal, BACKDROP_TOLERANCE);
    EXPECT_LE(lost.size(), 32u);
    for (int c : lost) EXPECT_LT(relative_luminance(pal[c]), 0.13f) << "colour " << c;
}

}  // namespace
