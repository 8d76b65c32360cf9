// The race's drawing pass with its faster ways draws exactly what Allegro's own routines draw:
// every situation of the table below is drawn once the plain way (drawing_way.h: tiles masked
// over a cleared buffer, textout_ex, draw_lit_sprite, lil_map) and once the fast way, from the same
// race state, and the two frames must match byte for byte. The fast way keeps its ground and
// pictures from one situation to the next, so the table also shows them kept across moves, a
// tile and colours changed under them. The race runs on the game's own data
// files and first track, in one full-screen view and in the split screen; the fast pass must
// also leave the pool as the plain one does (a view's pass removes effects it does not show).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "engine/drawing_way.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "race/race_hud.h"
#include "race/race_screen.h"
#include "race/simulation.h"
#include "race/weapons.h"
#include "tests/support/fixtures.h"

namespace {

struct situation {
    const char* what;
    std::function<void(race_state&)> set;
};

// Puts view v's camera at (x1, y1), clamped to the map as the game clamps it.
void camera_at(race_state& rs, int v, int x1, int y1) {
    screen_class& s = rs.player_screen[v];
    s.visible_x1 = x1;
    s.visible_y1 = y1;
    s.visible_x2 = x1 + s.buffer_w;
    s.visible_y2 = y1 + s.buffer_h;
    s.adjust_scroll_vars();
}

// Car c and its view moved to (x, y); the other cars around it.
void gather_at(race_state& rs, int x, int y) {
    for (int c = 0; c < num_racers; c++) {
        rs.car[c].x = x + 40 * (c % 3) - 40;
        rs.car[c].y = y + 50 * (c / 3) - 25;
    }
    for (int v = 0; v < num_human_players; v++)
        rs.player_screen[v].camera_on_sprite(rs.car[v].x, rs.car[v].y);
    for (int v = 0; v < num_human_players; v++) rs.player_screen[v].adjust_scroll_vars();
}

// Every pool slot in use around car 0: each kind of object, missiles and shields grown with a
// jumping owner, some half off the view's edge.
void fill_pool(race_state& rs) {
    const int kinds[] = {OBJ_BULLET, OBJ_MINE,  OBJ_MISSILE,   OBJ_FORCEFIELD, OBJ_BOMB,
                         OBJ_DUST,   OBJ_SMOKE, OBJ_EXPLOSION, OBJ_ITEM_BOX};
    const screen_class& s = rs.player_screen[0];
    for (int a = 0; a < POOL_SIZE; a++) {
        sprite& o = rs.obj[a];
        const int kind = kinds[a % (sizeof kinds / sizeof kinds[0])];
        o.init(kind, s.visible_x1 - 20 + 27 * a, s.visible_y1 - 10 + 21 * a, 16, 16);
        o.item = a % 6;
        o.dir = 11 * a;
        o.framez = 40 + a % 30;
    }
    rs.car[1].z = 1.7f;
}

const situation situations[] = {
    {"the grid during the countdown", [](race_state&) {}},
    {"the top-left corner of the map", [](race_state& rs) { gather_at(rs, 30, 30); }},
    {"the bottom-right corner of the map",
     [](race_state& rs) { gather_at(rs, MAP_PIXELS - 20, MAP_PIXELS - 20); }},
    {"the left edge, camera clamped at 0",
     [](race_state& rs) {
         gather_at(rs, 100, 2400);
         for (int v = 0; v < num_human_players; v++) camera_at(rs, v, 0, 2200 + 7 * v);
     }},
    {"the right and bottom edges, camera past the map",
     [](race_state& rs) {
         for (int v = 0; v < num_human_players; v++)
             camera_at(rs, v, MAP_PIXELS - 600 + 13, MAP_PIXELS - 200 + 5);
     }},
    {"a camera between tiles",
     [](race_state& rs) {
         gather_at(rs, 1517, 2203);
         for (int v = 0; v < num_human_players; v++) camera_at(rs, v, 1213 + 5 * v, 1911 + 3 * v);
     }},
    {"the same camera a pixel on, an oil patch dropped under the ground kept from before",
     [](race_state& rs) {
         for (int v = 0; v < num_human_players; v++) camera_at(rs, v, 1214 + 5 * v, 1911 + 3 * v);
         race_track.tile_map[(1214 + 200) / TILE_SIZE][(1911 + 100) / TILE_SIZE] = T_OIL;
     }},
    {"the cars in new colours",
     [](race_state& rs) {
         gather_at(rs, 1517, 2203);
         for (int c = 0; c < num_racers; c++) {
             rs.car[c].color_1 += 17;
             rs.car[c].color_2 += 5;
         }
     }},
    {"jumping cars, turned",
     [](race_state& rs) {
         gather_at(rs, 2400, 2400);
         for (int c = 0; c < num_racers; c++) {
             rs.car[c].z = 1.0f + 0.15f * static_cast<float>(c);
             rs.car[c].angle = 37 * c - 20;
         }
     }},
    {"a busy pool",
     [](race_state& rs) {
         gather_at(rs, 2000, 1800);
         fill_pool(rs);
     }},
    {"views apart, short-lived effects in one view only",
     [](race_state& rs) {
         // With two views: the second shows 150 rows further down, so the pool has slots only
         // the first view shows, some both show, and effects only the second would show (which
         // the first view's pass removes).
         gather_at(rs, 1800, 2200);
         for (int v = 0; v < num_human_players; v++)
             camera_at(rs, v, 1500 + 40 * v, 2000 + 150 * v);
         const int kinds[] = {OBJ_DUST,      OBJ_MISSILE,    OBJ_SMOKE, OBJ_MINE,
                              OBJ_EXPLOSION, OBJ_FORCEFIELD, OBJ_BULLET};
         const int rows[] = {2020, 2060, 2100, 2160, 2200, 2260, 2300, 2340};
         for (int a = 0; a < POOL_SIZE; a++) {
             sprite& o = rs.obj[a];
             o.init(kinds[a % 7], 1600 + 60 * (a % 8), rows[(a * 3) % 8], 16, 16);
             o.item = a % 6;
             o.dir = 13 * a;
             o.framez = 40 + a % 30;
         }
         rs.car[2].z = 1.7f;
     }},
    {"messages, locator, held item and places",
     [](race_state& rs) {
         for (int v = 0; v < num_human_players; v++) {
             rs.scroll_message[v] = true;
             rs.check_point_checker[v] = true;
             rs.check_point_arrow[v] = 90 + 40 * v;
             rs.car[v].item = 8 + v;
             rs.car[v].place = 2 + v;
         }
         rs.car[0].laps = 2;
     }},
    {"a finished car's result, the demo overlay",
     [](race_state& rs) {
         rs.car[0].win_flag = true;
         rs.car[0].place = 1;
         rs.demo_counter = 30;
         demo_mode = true;
     }},
};

class race_draw_identity : public ::testing::TestWithParam<int> {
   protected:
    void SetUp() override {
        reset_settings();
        edition = GetParam() == 2 ? &versus_edition : &arcade_edition;
        race_data = load_datafile(game_path("race.dat").c_str());
        tiles = load_datafile(game_path("track.dat").c_str());
        ASSERT_NE(race_data, nullptr);
        ASSERT_NE(tiles, nullptr);
        data = race_data;
        track_data = tiles;
        frame = create_bitmap(GAME_SCREEN_W, GAME_SCREEN_H);
        offscreen_frame = frame;
        old_text_mode = _textmode;
        _textmode = -1;  // transparent text, as the game's start-up leaves it
    }
    void TearDown() override {
        offscreen_frame = nullptr;
        destroy_bitmap(frame);
        data = track_data = nullptr;
        if (race_data) unload_datafile(race_data);
        if (tiles) unload_datafile(tiles);
        use_drawing_way(fast_way);
        demo_mode = false;
        _textmode = old_text_mode;
        edition = &arcade_edition;
    }

    // One pass from `rs`, plain or fast, with the cosmetic colours restarted; rs is left as the
    // pass left it.
    std::vector<unsigned char> draw(race_state& rs, bool plain) {
        use_drawing_way(plain ? plain_way : fast_way);
        restart_cosmetic_rand(777u);
        clear_bitmap(frame);
        race_draw(rs);
        use_drawing_way(fast_way);
        std::vector<unsigned char> pixels;
        for (int y = 0; y < frame->h; y++)
            pixels.insert(pixels.end(), frame->line[y], frame->line[y] + frame->w);
        return pixels;
    }

    DATAFILE* race_data = nullptr;
    DATAFILE* tiles = nullptr;
    BITMAP* frame = nullptr;
    int old_text_mode = 0;
};

TEST_P(race_draw_identity, fast_ways_draw_what_allegro_draws) {
    sim_options o;
    const std::string track = game_path("track1.map");
    o.track_file = track.c_str();
    o.weapons = true;
    o.human_players = GetParam();
    int status = 0;
    sim_run* run = sim_begin(o, status);
    ASSERT_NE(run, nullptr) << "status " << status;
    lilmap_on = true;
    int shared = 0;  // situations whose split screen drew its track once for both views
    for (const situation& s : situations) {
        for (int t = 0; t < 20; t++) sim_tick(*run);  // the field moves between situations
        s.set(*run->rs);
        const race_state before = *run->rs;
        const std::vector<unsigned char> plain = draw(*run->rs, true);
        const race_state after_plain = *run->rs;
        race_state& rs = *run->rs;
        rs = before;
        const std::vector<unsigned char> fast = draw(rs, false);
        shared += last_race_draw_shared;
        for (int a = 0; a < POOL_SIZE; a++)
            EXPECT_EQ(rs.obj[a].state, after_plain.obj[a].state) << s.what << ": slot " << a;
        // A frame worth comparing: tiles, cars and text give it many colours.
        EXPECT_GT(std::set<unsigned char>(plain.begin(), plain.end()).size(), 8u) << s.what;
        size_t first = 0;
        while (first < plain.size() && plain[first] == fast[first]) first++;
        EXPECT_EQ(first, plain.size())
            << s.what << ": first difference at (" << first % GAME_SCREEN_W << ", "
            << first / GAME_SCREEN_W << ")";
        demo_mode = false;
    }
    // Both ways of drawing the split screen were compared: most situations have the two
    // players close enough to share, the busy pool has slots off one view's edge.
    if (GetParam() == 2) {
        EXPECT_GT(shared, 0);
        EXPECT_LT(shared, static_cast<int>(std::size(situations)));
    }
    sim_end(run, nullptr);
}

INSTANTIATE_TEST_SUITE_P(views, race_draw_identity, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == 1 ? std::string("full_screen")
                                                 : std::string("split_screen");
                         });

}  // namespace
