// The race's drawing pass into memory bitmaps, with in-memory data files whose pictures are each
// filled with a colour of their own, so a test can tell from the pixels what was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "engine/drawing_way.h"
#include "engine/presentation.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "race/race_screen.h"

namespace {

// race.dat object i is a 32 x 32 square of colour 100 + i; car frames are colour 2 above and
// 11 below (the two recoloured body colours); objects 49 and 50 are Allegro's own font.
// track.dat tile t is a 32 x 32 square of colour 200 + t.
constexpr int race_colour(int i) {
    return 100 + i;
}
constexpr int tile_colour(int t) {
    return 200 + t;
}
constexpr int C1 = 60, C2 = 70;  // car body colours used below

bool is_car_frame(int i) {
    return (i >= 3 && i <= 26) || (i >= 66 && i <= 82 && i != 78);
}

struct data_fixture {
    std::vector<DATAFILE> race, track;
    std::vector<BITMAP*> bitmaps;

    BITMAP* square(int w, int h, int colour) {
        BITMAP* b = create_bitmap(w, h);
        clear_to_color(b, colour);
        bitmaps.push_back(b);
        return b;
    }
    data_fixture() {
        for (int i = 0; i < RACE_COUNT; i++) {
            DATAFILE d = {nullptr, DAT_BITMAP, 0, nullptr};
            if (i == RACE_HUD_FONT || i == RACE_MESSAGE_FONT) {
                d.dat = font;
                d.type = DAT_FONT;
            } else if (is_car_frame(i)) {
                BITMAP* b = square(32, 32, 11);
                rectfill(b, 0, 0, 31, 15, 2);
                d.dat = b;
            } else {
                d.dat = square(32, 32, race_colour(i));
            }
            race.push_back(d);
        }
        race.push_back({nullptr, DAT_END, 0, nullptr});
        track.push_back({nullptr, DAT_PALETTE, 0, nullptr});
        for (int t = 1; t < TRACK_COUNT; t++)
            track.push_back({square(32, 32, tile_colour(t)), DAT_BITMAP, 0, nullptr});
        track.push_back({nullptr, DAT_END, 0, nullptr});
    }
    ~data_fixture() {
        for (BITMAP* b : bitmaps) destroy_bitmap(b);
    }
};

int count_colour(BITMAP* b, int colour, int x1 = 0, int y1 = 0, int x2 = -1, int y2 = -1) {
    if (x2 < 0) x2 = b->w - 1;
    if (y2 < 0) y2 = b->h - 1;
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += getpixel(b, x, y) == colour;
    return n;
}

struct box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -1, y2 = -1;
};
box bounds_of(BITMAP* b, int colour) {
    box r;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) == colour) {
                r.x1 = std::min(r.x1, x);
                r.y1 = std::min(r.y1, y);
                r.x2 = std::max(r.x2, x);
                r.y2 = std::max(r.y2, y);
            }
    return r;
}

// True when the strip of `view` at (x, y) shows exactly `text` in the 8 x 8 font on black.
bool shows_text(BITMAP* view, int x, int y, const std::string& text) {
    int w = text_length(font, text.c_str()) + 8, h = text_height(font);
    BITMAP* expected = create_bitmap(w, h);
    clear_bitmap(expected);
    textout_ex(expected, font, text.c_str(), 0, 0, 255, -1);
    bool same = true;
    for (int yy = 0; yy < h && same; yy++)
        for (int xx = 0; xx < w && same; xx++)
            same = getpixel(expected, xx, yy) == getpixel(view, x + xx, y + yy);
    destroy_bitmap(expected);
    return same;
}

class race_screen : public ::testing::Test {
   protected:
    void SetUp() override {
        reset_settings();
        edition = &arcade_edition;
        lilmap_on = false;
        weapons = false;
        race_track.clear_map();
        data = files_.race.data();
        track_data = files_.track.data();
        rs_ = std::make_unique<race_state>();
        for (string_typ& s : rs_->string_struct)
            init_string(&s, 0, 0, 32, 32, "abcdefghijklmnop", 15);
        for (int i = 0; i < MAX_CARS; i++) {
            player& c = car(i);
            c.state = 1;
            c.x = 200 + 500 * i;  // far from every view used below
            c.y = 4400;
            c.width = c.height = 32;
            c.z = 1.0f;
            c.framez = 3;
            c.color_1 = C1;
            c.color_2 = C2;
            c.buffer = create_bitmap(32, 32);
            clear_bitmap(c.buffer);
        }
        open_view(0, 0, 0, 640, 480, 1320, 1240);  // camera rectangle (1000, 1000)-(1640, 1480)
        rs_->player_screen[1].init_scroll_screen(0, 0, 1, 1, 32, 32, 4800, 4800);
        rs_->player_screen[1].exist = false;
    }
    void TearDown() override {
        for (int i = 0; i < MAX_CARS; i++) destroy_bitmap(car(i).buffer);
        for (screen_class& s : rs_->player_screen) s.deystroy_screen();
        data = track_data = nullptr;
        edition = &arcade_edition;
        race_track.clear_map();
    }
    void open_view(int v, int sx, int sy, int w, int h, int cx, int cy) {
        screen_class& s = rs_->player_screen[v];
        if (s.screen1) s.deystroy_screen();
        s.init_scroll_screen(sx, sy, w, h, 32, 32, 4800, 4800);
        s.camera_on_sprite(cx, cy);
        s.adjust_scroll_vars();
    }
    BITMAP* draw(int v = 0) {
        compose_race_view(*rs_, v);
        return rs_->player_screen[v].screen1;
    }
    race_state& rs() { return *rs_; }
    player& car(int i) { return rs_->car[i]; }
    screen_class& view(int v) { return rs_->player_screen[v]; }

    data_fixture files_;
    std::unique_ptr<race_state> rs_;
};

TEST_F(race_screen, car_is_drawn_only_when_its_corner_is_in_view) {
    struct entry {
        int x, y;
        bool drawn;
    };
    const entry cases[] = {
        {999, 1200, false},  // 1 pixel left of the view: most of it would show, still not drawn
        {1000, 1200, true}, {1640, 1200, true}, {1641, 1200, false},
        {1300, 999, false}, {1300, 1000, true}, {1300, 1480, true},
    };
    // The tile buffer shows it: a corner on the view's far edges is drawn there, past what shows.
    // The fast pass draws straight into the view and leaves that buffer unused; the rule is the
    // same code in both.
    use_drawing_way(plain_way);
    for (const entry& e : cases) {
        car(1).x = e.x;
        car(1).y = e.y;
        draw();
        BITMAP* tiles = view(0).screen2;
        EXPECT_EQ(count_colour(tiles, C1) + count_colour(tiles, C2) > 0, e.drawn)
            << e.x << ", " << e.y;
    }
    use_drawing_way(fast_way);
}

TEST_F(race_screen, car_is_recoloured_and_scaled_while_jumping) {
    car(2).x = 1300;
    car(2).y = 1200;
    car(2).color_1 = 256 + C1;  // only the low 8 bits count
    BITMAP* v = draw();
    EXPECT_EQ(count_colour(v, C1), 32 * 16);
    EXPECT_EQ(count_colour(v, C2), 32 * 16);
    EXPECT_EQ(count_colour(v, 2) + count_colour(v, 11), 0);
    box flat = bounds_of(v, C1);

    car(2).z = 1.5f;
    v = draw();
    box jump = bounds_of(v, C1);
    EXPECT_NEAR(jump.x2 - jump.x1 + 1, 48, 1);
    // Centred on the same point: the scaled top half starts further up and left.
    EXPECT_NEAR((jump.x1 + jump.x2) / 2.0, (flat.x1 + flat.x2) / 2.0, 1.0);
    EXPECT_NEAR(jump.y1, flat.y1 - 8, 1);
    EXPECT_EQ(count_colour(car(2).buffer, 0), 32 * 32);  // the recolour buffer is left clear
}

TEST_F(race_screen, place_icon) {
    const int icon_of_place[] = {-1, 41, 56, 78, 48, 42, 57, -1};
    for (int place = 0; place <= 7; place++) {
        car(0).place = place;
        BITMAP* v = draw();
        int shown = getpixel(v, 640 - 32 + 4, 24);
        EXPECT_EQ(shown, icon_of_place[place] < 0 ? 0 : race_colour(icon_of_place[place]))
            << "place " << place;
    }
}

TEST_F(race_screen, held_item_box_and_icon) {
    struct entry {
        bool weapons_on;
        int item;
        int icon_colour;  // 0: no icon
        int ix, iy;
    };
    const entry cases[] = {
        {false, 0, 0, 0, 0},
        {false, 8, 0, 0, 0},
        {true, 0, 0, 0, 0},
        {true, 1, tile_colour(29), 320 + 3, 13},
        {true, 5, tile_colour(22), 320 + 3, 13},
        {true, 6, race_colour(2), 320 + 12, 19},
        {true, 8, race_colour(54), 320 + 12, 13},
        {true, 10, race_colour(55), 320 + 12, 13},
        {true, 11, 0, 0, 0},
    };
    for (const entry& e : cases) {
        weapons = e.weapons_on;
        car(0).item = e.item;
        BITMAP* v = draw();
        EXPECT_EQ(count_colour(v, race_colour(RACE_ITEM_FRAME)) > 0, e.weapons_on)
            << "item " << e.item;
        if (e.icon_colour) {
            EXPECT_EQ(getpixel(v, e.ix + 20, e.iy + 20), e.icon_colour) << "item " << e.item;
        } else {
            // Nothing but the box (a 32 x 32 square at (320, 5)), if even that.
            int region = 101 * 61;
            EXPECT_EQ(count_colour(v, 0, 300, 0, 400, 60), region - (e.weapons_on ? 32 * 32 : 0))
                << "item " << e.item;
        }
    }
}

TEST_F(race_screen, hud_lines) {
    struct entry {
        const edition_rules* ed;
        int laps;
        const char* lap_line;
        const char* best_line;
    };
    const entry cases[] = {
        {&arcade_edition, 0, "Laps 1/3", "Best lap time"},
        {&arcade_edition, 2, "Laps 3/3", "Best lap time"},
        {&arcade_edition, 4, "Laps 3/3", "Best lap time"},  // finished: laps = num_laps + 1
        {&versus_edition, 1, "Laps 2/3", "Your Best lap time"},
    };
    for (const entry& e : cases) {
        edition = e.ed;
        car(0).laps = e.laps;
        car(0).best_lap_minutes = 1;
        car(0).best_lap_seconds = 2;
        car(0).best_lap_decimal = 50;
        rs().best_lap_car = 2;
        minutes = 0;
        seconds = 41;
        decimals = 7;
        BITMAP* v = draw();
        EXPECT_TRUE(shows_text(v, 10, 40, e.lap_line)) << e.lap_line;
        EXPECT_TRUE(shows_text(v, 10, 70, "0' 41' 7''"));
        EXPECT_TRUE(shows_text(v, 10, 100, e.best_line));
        EXPECT_TRUE(shows_text(v, 10, 130, "1' 2' 50''"));
        bool versus = e.ed == &versus_edition;
        EXPECT_EQ(shows_text(v, 10, 160, "Car 3 has the best lap time"), versus);
        EXPECT_EQ(shows_text(v, 10, 190, "9' 59' 99''"), versus);
    }
}

TEST_F(race_screen, lap_message_crosses_a_640_view_in_248_frames) {
    struct entry {
        int laps;
        const char* text;
    };
    for (entry e : {entry{1, "2 Laps to go!"}, entry{2, "FINAL LAP!!"}}) {
        car(0).laps = e.laps;
        rs().scroll_message[0] = true;
        draw();
        EXPECT_STREQ(rs().string_struct[0].da_string, e.text);
        EXPECT_EQ(rs().string_struct[0].x, -50);
        int frames = 1;
        while (rs().scroll_message[0] && frames < 1000) {
            draw();
            frames++;
        }
        EXPECT_EQ(frames, 248);
        EXPECT_EQ(rs().string_struct[0].x, 691);
    }
}

// Two views each run their own message: a marquee steps once per frame, as in a one-view race.
TEST_F(race_screen, split_views_move_their_messages_at_one_views_pace) {
    edition = &versus_edition;
    num_human_players = 2;
    open_view(0, 0, 0, 640, 240, 1320, 1120);
    open_view(1, 0, 240, 640, 240, 3320, 3120);
    car(0).laps = 1;
    car(1).laps = 2;
    rs().scroll_message[0] = rs().scroll_message[1] = true;
    BITMAP* fake_screen = create_bitmap(640, 480);
    offscreen_frame = fake_screen;
    for (int frame = 0; frame < 3; frame++) race_draw(rs());
    offscreen_frame = nullptr;
    destroy_bitmap(fake_screen);
    EXPECT_STREQ(rs().string_struct[0].da_string, "2 Laps to go!");
    EXPECT_STREQ(rs().string_struct[1].da_string, "FINAL LAP!!");
    for (const string_typ& s : rs().string_struct) EXPECT_EQ(s.x, -50 + 2 * 3);
}

// A paused split-screen race: each view keeps its last picture, messages stand still, and
// "PAUSED" is written in a dark box in the middle of each view.
TEST_F(race_screen, a_paused_race_shows_its_last_picture_with_paused_over_each_view) {
    edition = &versus_edition;
    num_human_players = 2;
    open_view(0, 0, 0, 640, 240, 1320, 1120);
    open_view(1, 0, 240, 640, 240, 3320, 3120);
    car(0).laps = car(1).laps = 1;
    rs().scroll_message[0] = rs().scroll_message[1] = true;
    BITMAP* shown = create_bitmap(640, 480);
    BITMAP* last = create_bitmap(640, 480);
    offscreen_frame = shown;
    race_draw(rs());
    blit(shown, last, 0, 0, 0, 0, 640, 480);
    const int message_x = rs().string_struct[0].x;
    rs().paused = true;
    for (int frame = 0; frame < 3; frame++) race_draw(rs());
    offscreen_frame = nullptr;
    for (const string_typ& s : rs().string_struct) EXPECT_EQ(s.x, message_x);
    const int w = text_length(font, "PAUSED"), h = text_height(font);
    const int x = (640 - w) / 2, y = (240 - h) / 2;
    for (int v = 0; v < 2; v++) {
        // The word in its dark box, and everything around the box as it was.
        EXPECT_TRUE(shows_text(shown, x, 240 * v + y, "PAUSED"));
        const int x1 = x - 12, y1 = 240 * v + y - 6, x2 = x + w + 11, y2 = 240 * v + y + h + 5;
        EXPECT_EQ(count_colour(shown, 0, x1, y1, x2, y1), x2 - x1 + 1);
        EXPECT_EQ(count_colour(shown, 0, x1, y2, x2, y2), x2 - x1 + 1);
        rectfill(shown, x1, y1, x2, y2, 0);
        rectfill(last, x1, y1, x2, y2, 0);
    }
    int differ = 0;
    for (int yy = 0; yy < 480; yy++)
        for (int xx = 0; xx < 640; xx++)
            differ += getpixel(shown, xx, yy) != getpixel(last, xx, yy);
    EXPECT_EQ(differ, 0);
    destroy_bitmap(shown);
    destroy_bitmap(last);
}

TEST_F(race_screen, result_message) {
    struct entry {
        int ranking;
        const char* text;
        int start_x, x_vel;
    };
    const entry cases[] = {
        {1, "1st Place", -190, 3},
        {3, "3rd Place", -190, 3},
        {4, "You did not qualify", -120, 2},
    };
    for (const entry& e : cases) {
        rs().string_struct[0].move_flag = false;
        car(0).win_flag = true;
        racer_info[0].ranking = e.ranking;
        draw();
        EXPECT_STREQ(rs().string_struct[0].da_string, e.text);
        EXPECT_EQ(rs().string_struct[0].x, e.start_x);
        draw();
        EXPECT_EQ(rs().string_struct[0].x, e.start_x + e.x_vel);
        EXPECT_EQ(rs().string_struct[0].y, 240);
    }
    racer_info[0].ranking = 0;
}

TEST_F(race_screen, effects_leaving_the_drawn_view_are_freed) {
    // Two players: view 0 around (1000, 1000), view 1 around (3000, 3000).
    num_human_players = 2;
    open_view(0, 0, 0, 640, 240, 1320, 1120);
    open_view(1, 0, 240, 640, 240, 3320, 3120);
    struct entry {
        int type;
        bool freed;
    };
    const entry cases[] = {{4, true},  {5, true},  {8, true},  {1, false}, {2, false},
                           {3, false}, {6, false}, {7, false}, {9, false}};
    for (const entry& e : cases) {
        sprite& o = rs().obj[0];
        o.deystroy();
        o.init(e.type, 3100, 3100, 16, 16);  // only view 1 shows it
        o.framez = 35;
        sprite& near = rs().obj[1];
        near.deystroy();
        near.init(e.type, 1100, 1100, 16, 16);  // in view 0
        near.framez = 35;
        draw(0);
        EXPECT_EQ(o.state == 0, e.freed) << "type " << e.type;
        EXPECT_EQ(near.state, 1) << "type " << e.type;
    }
    // The whole pass puts view 1 on the lower half of the screen.
    rs().obj[1].deystroy();
    BITMAP* fake_screen = create_bitmap(640, 480);
    clear_bitmap(fake_screen);
    offscreen_frame = fake_screen;
    race_draw(rs());
    offscreen_frame = nullptr;
    EXPECT_GT(count_colour(fake_screen, race_colour(35), 0, 240, 639, 479), 0);
    EXPECT_EQ(count_colour(fake_screen, race_colour(35), 0, 0, 639, 239), 0);
    destroy_bitmap(fake_screen);
}

TEST_F(race_screen, versus_draws_objects_under_cars) {
    struct entry {
        const edition_rules* ed;
        int on_top;
    };
    for (entry e : {entry{&arcade_edition, race_colour(RACE_MINE)}, entry{&versus_edition, C2}}) {
        edition = e.ed;
        car(0).x = 1300;
        car(0).y = 1200;
        sprite& mine = rs().obj[0];
        mine.init(3, 1300, 1216, 16, 16);  // over the car's lower (second colour) half
        mine.framez = RACE_MINE;
        BITMAP* v = draw();
        int x = 1300 - view(0).visible_x1 + 4, y = 1216 - view(0).visible_y1 + 4;
        EXPECT_EQ(getpixel(v, x, y), e.on_top);
    }
}

TEST_F(race_screen, objects_of_owners_outside_the_car_table_still_draw) {
    for (int owner : {-5, 6, 1000}) {
        sprite& f = rs().obj[0];
        f.init(6, 1300, 1200, 35, 35);
        f.item = owner;
        f.framez = 43;
        EXPECT_GT(count_colour(draw(), race_colour(43)), 0) << owner;
    }
}

TEST_F(race_screen, demo_overlay_blinks) {
    demo_mode = true;
    for (int counter : {25, 26}) {
        rs().demo_counter = counter;
        BITMAP* v = draw();
        EXPECT_EQ(shows_text(v, 160, 240, "Press Enter"), counter > 25);
        EXPECT_GT(count_colour(v, 15, 150, 450, 639, 460), 0);  // the credit line
    }
}

TEST_F(race_screen, cached_mini_map_matches_the_maps_own_drawing) {
    BITMAP* fast = create_bitmap(400, 300);
    BITMAP* slow = create_bitmap(400, 300);
    auto compare = [&](int x, int y) {
        for (int i = 0; i < 400 * 300; i++) {
            int c = (i * 37) % 251;  // the track picture under the mini-map
            putpixel(fast, i % 400, i / 400, c);
            putpixel(slow, i % 400, i / 400, c);
        }
        fast_way.mini_map(race_track, fast, x, y);
        race_track.lil_map(slow, x, y, 1, 1);
        for (int yy = 0; yy < 300; yy++)
            if (std::memcmp(fast->line[yy], slow->line[yy], 400) != 0) return false;
        return true;
    };
    for (int a = 0; a < MAP_TILES; a++)
        for (int b = 0; b < MAP_TILES; b++)
            race_track.tile_map[a][b] = static_cast<unsigned char>((a * 7 + b * 13) % 60);
    EXPECT_TRUE(compare(250, 150));
    // Tiles changed during the race (a dropped hazard, a cleared checkpoint) show at once.
    race_track.tile_map[10][20] = 33;
    race_track.tile_map[11][20] = 3;
    race_track.tile_map[149][149] = 0;
    EXPECT_TRUE(compare(250, 150));
    EXPECT_TRUE(compare(0, 0));
    EXPECT_TRUE(compare(300, 200));  // partly outside the bitmap
    EXPECT_TRUE(compare(-20, -30));
    destroy_bitmap(fast);
    destroy_bitmap(slow);
}

TEST_F(race_screen, mini_map_markers) {
    lilmap_on = true;
    car(3).x = 100;
    car(3).y = 40;
    BITMAP* v = draw();
    // A CPU car's marker: a 4 x 4 square in colour 255 at (x / 32, y / 32) of the mini-map.
    EXPECT_EQ(count_colour(v, 255, 490 + 3, 330 + 1, 490 + 6, 330 + 4), 16);
}

// The marker is drawn whole, inside the mini-map, over the car's own tile: a car in the last
// tiles before the map's right or lower edge is marked at the last place the marker fits, and a
// car off the map (a shove past an edge) at the nearest edge of the mini-map.
TEST_F(race_screen, mini_map_markers_stay_whole_inside_the_mini_map) {
    struct entry {
        int x, y;
        int col, row;  // where the marker's 4 x 4 square starts on the mini-map
    };
    const entry cases[] = {
        {0, 0, 0, 0},           {4660, 4660, 145, 145}, {4672, 4672, 146, 146},
        {4766, 4766, 146, 146}, {4799, 100, 146, 3},    {100, 4799, 3, 146},
        {-40, -40, 0, 0},       {-40, 2000, 0, 62},     {5000, 5000, 146, 146},
    };
    lilmap_on = true;
    num_racers = 2;  // car 0, the player's (a flickering marker, never 255), and one CPU car
    for (const entry& e : cases) {
        car(1).x = e.x;
        car(1).y = e.y;
        BITMAP* v = draw();
        const int x = 490 + e.col, y = 330 + e.row;
        EXPECT_EQ(count_colour(v, 255, x, y, x + 3, y + 3), 16) << e.x << ", " << e.y;
        // Nothing of it beside the mini-map (the HUD's white texts are far up and left).
        EXPECT_EQ(
            count_colour(v, 255, 470, 310, 639, 329) + count_colour(v, 255, 470, 330, 489, 479), 0)
            << e.x << ", " << e.y;
    }
}

}  // namespace
