// One whole drawing pass of the race into memory bitmaps: a full-screen 640 x 480 view with six
// cars in sight (one jumping), a busy object pool, the mini-map, the HUD, the item box and a lap
// message, and the copy of each finished view to the screen, which here is a 640 x 480 memory
// bitmap standing in for the window (the X server's own work is not counted). Uses the game's
// race.dat, track.dat and track1.map when they have been built, else stand-ins of the same
// sizes. Each pass is timed with the game's own fast ways and with the plain way (drawing_way.h:
// Allegro's routines, the pass as it was), beside the yardsticks the README compares it with:
// Allegro's blit of a whole 640 x 480 frame, and a memset of one. Also times the mini-map alone,
// drawn tile by tile and cached, and the passes of a real race: the field racing on track 1 with
// weapons on, every pass counted from the start, so whatever the pass keeps between frames is
// measured as the game meets it (views crossing tiles, cars turning, objects coming and going).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/presentation.h"
#include "engine/map_class.h"
#include "engine/drawing_way.h"
#include "engine/kept_pictures.h"
#include "engine/settings.h"
#include "race/race_screen.h"
#include "race/simulation.h"
#include "race/weapons.h"

namespace {

// Stand-in data files: every picture 32 x 32 with some transparent pixels, Allegro's font.
struct stand_in_data {
    std::vector<DATAFILE> race, track;
    stand_in_data() {
        auto picture = [](int colour) {
            BITMAP* b = create_bitmap(32, 32);
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) putpixel(b, x, y, (x + y) % 5 ? colour : 0);
            return b;
        };
        for (int i = 0; i < RACE_COUNT; i++) {
            bool is_font = i == RACE_HUD_FONT || i == RACE_MESSAGE_FONT;
            race.push_back({is_font ? static_cast<void*>(font) : picture(2 + i % 14),
                            is_font ? DAT_FONT : DAT_BITMAP, 0, nullptr});
        }
        race.push_back({nullptr, DAT_END, 0, nullptr});
        track.push_back({nullptr, DAT_PALETTE, 0, nullptr});
        for (int t = 1; t < TRACK_COUNT; t++) track.push_back({picture(t), DAT_BITMAP, 0, nullptr});
        track.push_back({nullptr, DAT_END, 0, nullptr});
    }
};

struct scene {
    std::unique_ptr<stand_in_data> stand_in;
    DATAFILE* loaded_race = nullptr;
    DATAFILE* loaded_track = nullptr;
    std::unique_ptr<race_state> rs;
    BITMAP* fake_screen = nullptr;

    scene() {
        loaded_race = load_datafile(game_file("race.dat").c_str());
        loaded_track = load_datafile(game_file("track.dat").c_str());
        if (!loaded_race || !loaded_track) stand_in = std::make_unique<stand_in_data>();
        data = loaded_race ? loaded_race : stand_in->race.data();
        track_data = loaded_track ? loaded_track : stand_in->track.data();
        std::printf("data files: %s\n", loaded_race && loaded_track ? "game" : "stand-ins");

        race_track.init_tile_stuff("racer2");  // the identifier start-up gives the track files
        bool real_track = load_track();
        if (!real_track) {
            // A ring road with grass, ramps and hazards around it.
            for (int a = 0; a < MAP_TILES; a++)
                for (int b = 0; b < MAP_TILES; b++)
                    race_track.tile_map[a][b] = static_cast<unsigned char>(
                        (a > 20 && a < 130 && b > 20 && b < 130) ? 1 + (a + b) % 5
                                                                 : 6 + (a * b) % 31);
        }
        std::printf("track: %s\n", real_track ? "track1.map" : "stand-in");

        reset_settings();
        _textmode = -1;  // transparent text, as the game's start-up leaves it
        lilmap_on = true;
        weapons = true;
        num_racers = 6;
        num_human_players = 1;
        rs = std::make_unique<race_state>();
        for (string_typ& s : rs->string_struct)
            init_string(&s, 0, 0, 32, 32, "abcdefghijklmnop", 15);
        for (int i = 0; i < PAL_SIZE; i++) my_map[i] = static_cast<unsigned char>(i);

        for (int i = 0; i < MAX_CARS; i++) {
            player& c = rs->car[i];
            c.init(1 + i % 4, 2300 + 60 * (i % 3), 2300 + 70 * (i / 3), 32, 32);
            c.z = i == 4 ? 1.6f : 1.0f;
            c.angle = 40 * i;
            c.framez = 3 + i;
            c.color_1 = 20 + 30 * i;
            c.color_2 = 25 + 30 * i;
            c.place = i + 1;
            c.buffer = create_bitmap(32, 32);
            clear_bitmap(c.buffer);
        }
        rs->car[0].item = 8;
        rs->car[1].item = 9;
        set_views(1);
        // A busy pool: every slot in use, all of it in view (nothing is freed by the pass).
        const int kinds[] = {OBJ_BULLET,     OBJ_MINE, OBJ_MISSILE,
                             OBJ_FORCEFIELD, OBJ_BOMB, OBJ_ITEM_BOX};
        for (int a = 0; a < POOL_SIZE; a++) {
            sprite& o = rs->obj[a];
            o.init(kinds[a % 6], 2100 + 20 * a, 2150 + 9 * a, 16, 16);
            o.item = a % 6;
            o.dir = 10 * a;
            o.framez = 52;
        }
        // The window's presentation copies each view to `screen`, as in the game.
        fake_screen = create_bitmap(GAME_SCREEN_W, GAME_SCREEN_H);
        screen = fake_screen;
    }
    static bool load_track() { return race_track.load_map(game_file("track1.map").c_str()) == 0; }
    // One full-screen view, or the split screen of two players (the versus edition, whose HUD
    // also shows the field's best lap), each view on its own car.
    void set_views(int views) {
        for (screen_class& s : rs->player_screen) s.deystroy_screen();
        screen_class* v = rs->player_screen;
        edition = views == 2 ? &versus_edition : &arcade_edition;
        num_human_players = static_cast<short>(views);
        if (views == 2) {
            v[0].init_scroll_screen(0, 0, 640, 240, 32, 32, 4800, 4800);
            v[1].init_scroll_screen(0, 240, 640, 240, 32, 32, 4800, 4800);
        } else {
            v[0].init_scroll_screen(0, 0, 640, 480, 32, 32, 4800, 4800);
            v[1].init_scroll_screen(0, 0, 1, 1, 32, 32, 4800, 4800);
            v[1].exist = false;
        }
        for (int i = 0; i < views; i++) {
            v[i].camera_on_sprite(rs->car[i].x, rs->car[i].y);
            v[i].adjust_scroll_vars();
        }
    }
    ~scene() {
        screen = nullptr;
        destroy_bitmap(fake_screen);
        for (int i = 0; i < MAX_CARS; i++) destroy_bitmap(rs->car[i].buffer);
        rs->player_screen[0].deystroy_screen();
        rs->player_screen[1].deystroy_screen();
        if (loaded_race) unload_datafile(loaded_race);
        if (loaded_track) unload_datafile(loaded_track);
        data = track_data = nullptr;
    }
};

scene* the_scene = nullptr;

// The whole drawing pass: one 640 x 480 view (arg 1), or the split screen's two 640 x 240 views
// with both HUDs, mini-maps and messages: the two players side by side, their views sharing most
// of the field (arg 2), or far apart, each view with its own ground (arg 3: the second player's
// car and view away from the busy pool and the other cars).
void draw_passes(benchmark::State& state, bool plain) {
    const int arg = static_cast<int>(state.range(0));
    race_state& rs = *the_scene->rs;
    player& second = rs.car[1];
    const int second_x = second.x, second_y = second.y;
    if (arg == 3) second.x = second.y = 1200;
    the_scene->set_views(arg == 1 ? 1 : 2);
    use_drawing_way(plain ? plain_way : fast_way);
    rs.scroll_message[0] = rs.scroll_message[1] = true;
    race_draw(rs);  // first use: fonts' glyph spans, the mini-map's picture
    for (auto _ : state) {
        rs.scroll_message[0] = rs.scroll_message[1] = true;
        count_begin();
        race_draw(rs);
        count_end();
        benchmark::ClobberMemory();
    }
    use_drawing_way(fast_way);
    second.x = second_x;
    second.y = second_y;
    the_scene->set_views(1);
}
void BM_race_draw_pass(benchmark::State& state) {
    draw_passes(state, false);
}
BENCHMARK(BM_race_draw_pass)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_race_draw_pass_plain(benchmark::State& state) {
    draw_passes(state, true);
}
BENCHMARK(BM_race_draw_pass_plain)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The passes of a real race, one after each logic tick, from the first tick on: six cars
// racing on track 1 with weapons on, the human cars driven by the CPU; one full-screen view
// (arg 1) or the split screen (arg 2). Only the passes are counted, not the ticks; a fixed 1200
// passes (30 s of racing), so every count covers the same frames.
void BM_race_draw_racing(benchmark::State& state) {
    const int views = static_cast<int>(state.range(0));
    const std::string track = game_file("track1.map");
    sim_options o;
    o.track_file = track.c_str();
    o.weapons = true;
    o.countdown = false;
    o.human_players = views;
    edition = views == 2 ? &versus_edition : &arcade_edition;
    int status = 0;
    sim_run* run = sim_begin(o, status);
    if (!run) {
        state.SkipWithError("the race cannot start (no track1.map?)");
        return;
    }
    offscreen_frame = the_scene->fake_screen;
    lilmap_on = true;
    for (auto _ : state) {
        sim_tick(*run);
        count_begin();
        race_draw(*run->rs);
        count_end();
        benchmark::ClobberMemory();
    }
    // What the fast way keeps after these passes.
    state.counters["kept_picture_bytes"] = static_cast<double>(kept_runs_bytes());
    offscreen_frame = nullptr;
    sim_end(run, nullptr);
    // The scene of the other benchmarks as it was.
    scene::load_track();
    the_scene->set_views(1);
}
BENCHMARK(BM_race_draw_racing)->Arg(1)->Arg(2)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// Allegro's blit of a whole 640 x 480 8-bit frame between memory bitmaps.
void BM_full_screen_blit(benchmark::State& state) {
    BITMAP* from = the_scene->rs->player_screen[0].screen1;
    for (auto _ : state) {
        count_begin();
        blit(from, the_scene->fake_screen, 0, 0, 0, 0, 640, 480);
        count_end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_full_screen_blit)->Unit(benchmark::kMicrosecond);

// A memset of a whole 640 x 480 8-bit frame.
void BM_full_screen_memset(benchmark::State& state) {
    BITMAP* b = the_scene->fake_screen;
    for (auto _ : state) {
        count_begin();
        std::memset(b->line[0], 0, 640 * 480);
        count_end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_full_screen_memset)->Unit(benchmark::kMicrosecond);

void BM_lil_map_tile_by_tile(benchmark::State& state) {
    BITMAP* view = the_scene->rs->player_screen[0].screen1;
    for (auto _ : state) {
        count_begin();
        race_track.lil_map(view, 490, 330, 1, 1);
        count_end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_lil_map_tile_by_tile)->Unit(benchmark::kMicrosecond);

void BM_lil_map_cached(benchmark::State& state) {
    BITMAP* view = the_scene->rs->player_screen[0].screen1;
    for (auto _ : state) {
        count_begin();
        fast_way.mini_map(race_track, view, 490, 330);
        count_end();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_lil_map_cached)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!start_headless_allegro()) return 2;
    benchmark::Initialize(&argc, argv);
    scene s;
    the_scene = &s;
    benchmark::RunSpecifiedBenchmarks();
    report_counted_passes();
    the_scene = nullptr;
    return 0;
}
END_OF_MAIN()
