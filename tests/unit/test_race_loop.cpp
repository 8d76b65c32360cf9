// The race loop headless: whole races on the oval test track (finishing order, rankings,
// points, the state left for the front end), the start countdown, the ways a race ends, the
// attract demo, the grid, the autopilot switch and the clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/datafiles.h"
#include "race/checkpoints.h"
#include "race/simulation.h"
#include "tests/unit/race_test.h"

namespace {

// The fixture drives race_setup and race_tick directly on an oval built in race_track, with no
// data files or screen.
struct race_loop : race_test {
    // Handed to emulate_timers and kept across run() calls so the emulated timers advance without
    // restarting. The pause test's start() zeroes it together with timer_1 and timer_2.
    long tick = 0;
    void SetUp() override {
        race_test::SetUp();
        // Clears every key so that a key left down by one test cannot steer the next.
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        build_oval_track(race_track);
    }
    void TearDown() override {
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        race_cleanup(*rs);  // a second clean-up is harmless
        race_test::TearDown();
    }
    // The next race's working set, after the last one's clean-up.
    void fresh() {
        // The old state is cleaned up before make_unique replaces it, so its cars' buffers and
        // screens are released first.
        race_cleanup(*rs);
        rs = std::make_unique<race_state>();
    }
    void setup(int game_type = 1) {
        // keep_seed leaves the seed as the test set it with srand. map_loaded makes setup race on
        // the map the test already put in race_track.
        rs->keep_seed = true;
        rs->map_loaded = true;
        race_setup(*rs, game_type);
    }
    void run(int ticks) {
        // Stops as soon as the race is done, so asking for more ticks than the race lasts is
        // harmless. Each tick emulates the timers before race_tick reads them.
        for (int t = 0; t < ticks && !rs->done; t++) {
            emulate_timers(tick++);
            race_tick(*rs);
        }
    }
    // A player's press of P: held for a fifth of a second (8 ticks), as a hand does.
    void press_p() {
        key[KEY_P] = 1;
        run(8);
        // Released only after the 8 ticks, so a held P must toggle the pause once per press, not
        // on every tick.
        key[KEY_P] = 0;
    }
    // What a pause must leave as it is: every car and object, the race clock and the timers.
    std::vector<long> snapshot() const {
        // The race clock is minutes, seconds and decimals. The list also holds both timers, the
        // countdown flag and the winner.
        std::vector<long> v = {minutes,        seconds,   decimals,  timer_1.load(),
                               timer_2.load(), rs->intro, rs->winner};
        for (int i = 0; i < num_racers; i++) {
            const player& c = rs->car[i];
            // speed is a float, so it is stored in thousandths and rounded to fit the vector of
            // longs.
            v.insert(v.end(),
                     {c.x, c.y, c.angle, std::lround(c.speed * 1000), c.laps, c.check_point_counter,
                      c.lap_minutes, c.lap_seconds, c.lap_decimal, c.place, c.framez});
        }
        for (const sprite& o : rs->obj) v.insert(v.end(), {o.state, o.type, o.x, o.y});
        return v;
    }
    // Runs a whole headless race through simulate_race on the map in race_track.
    // until_all_finished chooses between waiting for all six cars and ending by the normal rules.
    // EXPECT_EQ is used because gtest's ASSERT_* cannot return from a function that returns a
    // value.
    sim_result race(bool until_all_finished, unsigned seed = 1) {
        sim_options o;
        o.map_loaded = true;
        o.until_all_finished = until_all_finished;
        o.seed = seed;
        sim_result r;
        EXPECT_EQ(simulate_race(o, r), SIM_OK);
        return r;
    }
};

TEST_F(race_loop, a_whole_field_finishes_in_order_with_points_per_edition) {
    // Points by finishing position: arcade pays the first three, versus the first five.
    const int arcade_points[] = {10, 7, 4, 0, 0, 0};
    const int versus_points[] = {10, 7, 4, 2, 1, 0};
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        SCOPED_TRACE(ed->name);
        edition = ed;
        // Rebuilt for each edition because every race empties the map when it ends.
        build_oval_track(race_track);
        const sim_result r = race(true);
        ASSERT_TRUE(r.all_finished);
        EXPECT_EQ(r.amt_of_check_points, 5);
        for (int pos = 0; pos < 6; pos++) {
            const int c = r.finish_order[pos];
            ASSERT_GE(c, 0);
            EXPECT_EQ(r.ranking[c], pos + 1);
            EXPECT_EQ(r.laps[c], 3);
            EXPECT_LT(r.best_lap[c], 59999);
            EXPECT_EQ(r.points[c], (ed == &versus_edition ? versus_points : arcade_points)[pos]);
            if (pos > 0) {
                // Finishing ticks never decrease along the finishing order; two cars may share a
                // tick.
                EXPECT_GE(r.finish_tick[c], r.finish_tick[r.finish_order[pos - 1]]);
            }
        }
        EXPECT_EQ(race_track.tile_map[13][40], 0);  // the map is emptied after the race
    }
}

TEST_F(race_loop, the_same_seed_gives_the_same_race) {
    const sim_result a = race(true, 7);
    // The first race emptied the map, so it is rebuilt before the same seed is run again.
    build_oval_track(race_track);
    const sim_result b = race(true, 7);
    EXPECT_EQ(a.ticks, b.ticks);
    for (int c = 0; c < 6; c++) EXPECT_EQ(a.finish_tick[c], b.finish_tick[c]);
}

TEST_F(race_loop, the_race_ends_four_seconds_after_player_1_with_the_verdict) {
    for (unsigned seed : {1u, 3u}) {
        build_oval_track(race_track);
        const sim_result r = race(false, seed);
        ASSERT_GT(r.ranking[0], 0);
        EXPECT_EQ(r.game_state, STATE_RESULT);
        // Player 1 may continue the campaign only from fourth place or worse.
        EXPECT_EQ(r.continue_game, r.ranking[0] > 3);
        // The run-out lasts until timer_2 passes 3 again (restarted by later finishers).
        long last_reset = r.finish_tick[0];
        for (int c = 1; c < 6; c++)
            if (r.ranking[c] == 6) last_reset = std::max(last_reset, r.finish_tick[c]);
        // At 40 ticks a second, the last tick (ticks − 1) falls 120 to 160 ticks after the last
        // reset. For example, if player 1 finishes at tick 5000 and no later last-place finisher
        // resets the timer, the race ends between tick 5120 and tick 5160.
        EXPECT_GE(r.ticks - 1 - last_reset, 3 * 40);
        EXPECT_LE(r.ticks - 1 - last_reset, 4 * 40);
    }
}

TEST_F(race_loop, versus_ranks_the_cars_still_racing_when_the_race_ends) {
    edition = &versus_edition;
    const sim_result r = race(false);
    int total = 0;
    for (int c = 0; c < 6; c++) total += r.points[c];
    // The total of 24 shows that all five paying places are handed out even though the race ends
    // before every car has finished.
    EXPECT_EQ(total, 10 + 7 + 4 + 2 + 1);
}

TEST_F(race_loop, the_countdown_holds_the_cars_then_starts_the_clock) {
    universal_control = 1;  // arrows and A
    key[KEY_A] = 1;         // throttle held from the start
    setup();
    const int y0 = rs->car[0].y;
    // After 60 ticks (1.5 s) with the throttle held, the countdown is still on, the car has not
    // moved and the clock reads zero.
    run(60);
    EXPECT_TRUE(rs->intro);
    EXPECT_EQ(rs->car[0].y, y0);
    EXPECT_TRUE(soundfx[SND_COUNTDOWN].queue_sound);
    EXPECT_EQ(minutes * 6000 + seconds * 100 + decimals, 0);
    run(20);  // timer_2 reaches 2
    EXPECT_FALSE(rs->intro);
    EXPECT_TRUE(soundfx[SND_START].queue_sound);
    EXPECT_EQ(timer_2.load(), 0);
    // Forty racing ticks later the car has moved up from the grid and the clock shows more than
    // 0.80 s.
    run(40);
    EXPECT_LT(rs->car[0].y, y0);  // off the line
    EXPECT_GT(seconds * 100 + decimals, 80);
}

TEST_F(race_loop, escape_ends_the_race_at_once_with_the_editions_state) {
    const struct {
        const edition_rules* ed;
        short state;
    } cases[] = {{&arcade_edition, STATE_SHUT_DOWN}, {&versus_edition, STATE_TITLE}};
    for (const auto& c : cases) {
        edition = c.ed;
        fresh();
        build_oval_track(race_track);
        setup();
        run(10);
        key[KEY_ESC] = 1;
        run(1);
        key[KEY_ESC] = 0;
        EXPECT_TRUE(rs->done);
        EXPECT_EQ(game_state, c.state);
        race_cleanup(*rs);
        // An abandoned race leaves every racer_info record at 0.
        for (int i = 0; i < 6; i++) EXPECT_EQ(racer_info[i].record, 0);
    }
}

TEST_F(race_loop, the_demo_has_no_countdown_a_cpu_car_0_and_ends_after_30_seconds) {
    demo_mode = true;
    race_track.num_maps = 1;
    const unsigned char old_colour = color_1;
    setup();
    EXPECT_FALSE(rs->intro);
    EXPECT_TRUE(is_cpu_car(*rs, 0));
    // The two colours are packed into one number. The check fails only when color_1 is unchanged
    // and color_2 is 3.
    EXPECT_NE(color_1 * 256 + color_2, old_colour * 256 + 3);
    // 29 s of ticks: the demo is still running and car 0 has driven up past the start row at tile
    // row 40.
    run(29 * 40);
    EXPECT_FALSE(rs->done);
    EXPECT_LT(rs->car[0].y, 40 * 32);  // driving
    // 41 more ticks reach 1201 in total, just past 30 s, and the demo hands over to the high
    // scores.
    run(41);
    EXPECT_TRUE(rs->done);
    EXPECT_EQ(game_state, STATE_HIGH_SCORES);

    fresh();
    build_oval_track(race_track);
    setup();
    // Enter ends a fresh demo on its first tick.
    key[KEY_ENTER] = 1;
    run(1);
    EXPECT_TRUE(rs->done);
    EXPECT_EQ(game_state, STATE_HIGH_SCORES);
}

TEST_F(race_loop, the_versus_demo_shows_one_or_two_views) {
    edition = &versus_edition;
    demo_mode = true;
    bool seen[3] = {};
    // Each seed reseeds rand and restores num_human_players to 1, because setup may set it to 2.
    // Both counts must appear within the eight seeds.
    for (unsigned seed = 1; seed <= 8; seed++) {
        srand(seed);
        num_human_players = 1;
        fresh();
        build_oval_track(race_track);
        setup();
        const int humans = num_human_players;
        seen[humans] = true;
        EXPECT_EQ(rs->player_screen[1].exist, humans == 2);
        EXPECT_EQ(rs->player_screen[0].buffer_h, humans == 2 ? 240 : 480);
        EXPECT_TRUE(is_cpu_car(*rs, 0) && is_cpu_car(*rs, 1));
        race_cleanup(*rs);
    }
    EXPECT_TRUE(seen[1] && seen[2]);
}

TEST_F(race_loop, a_race_past_the_last_track_sends_the_campaign_to_its_ending) {
    race_track.num_maps = 3;
    // Level 4 lies past the 3 maps, so setup ends the race at once, sends the game to its ending
    // and sets credits to 0.
    level = 4;
    rs->keep_seed = true;
    race_setup(*rs, 1);
    EXPECT_TRUE(rs->done);
    EXPECT_EQ(game_state, STATE_ENDING);
    EXPECT_EQ(credits, 0);
    race_cleanup(*rs);
}

TEST_F(race_loop, a_track_without_a_start_tile_is_refused) {
    const struct {
        const edition_rules* ed;
        bool demo;
        int game_type;
        short state;
    } cases[] = {{&arcade_edition, false, 1, STATE_RESULT},
                 {&arcade_edition, true, 1, STATE_HIGH_SCORES},
                 {&versus_edition, false, 2, STATE_TITLE}};
    for (const auto& c : cases) {
        edition = c.ed;
        demo_mode = c.demo;
        continue_game = true;
        fresh();
        race_track.clear_map();
        // A single tile of value 1 leaves the map non-empty but without a start tile.
        race_track.tile_map[5][5] = 1;
        setup(c.game_type);
        EXPECT_TRUE(rs->done);
        EXPECT_FALSE(rs->raceable);
        EXPECT_EQ(game_state, c.state);
        // Only the arcade race outside the demo, which goes to the result screen, must also clear
        // continue_game.
        if (c.state == STATE_RESULT) {
            EXPECT_FALSE(continue_game);
        }
        race_cleanup(*rs);
    }
    // The map here is the one left emptied by the last clean-up, so simulate_race finds no start
    // tile either.
    sim_options o;
    o.map_loaded = true;
    sim_result r;
    EXPECT_EQ(simulate_race(o, r), SIM_REFUSED);
}

// The oval with its checkpoints broken in each way that would leave no lap to count, or let every
// car finish at once: refused like a track without a start tile, and named for the front end.
TEST_F(race_loop, a_track_whose_checkpoints_cannot_be_raced_is_refused) {
    const struct {
        const char* what;
        void (*damage)(map_class&);
        bool refused;
    } cases[] = {
        {"as built", [](map_class&) {}, false},
        {"no checkpoints",
         [](map_class& m) {
             // Every checkpoint tile becomes asphalt.
             for (auto& column : m.tile_map)
                 for (unsigned char& t : column)
                     if (t >= T_FIRST_CHECKPOINT) t = T_ASPHALT;
         },
         true},
        {"a gap", [](map_class& m) { m.tile_map[58][12] = T_ASPHALT; }, true},
        {"a repeat", [](map_class& m) { m.tile_map[20][20] = T_FIRST_CHECKPOINT + 2; }, true},
        {"the first one missing", [](map_class& m) { m.tile_map[12][30] = T_ASPHALT; }, true},
        {"seventy",
         [](map_class& m) {
             // Adds checkpoints numbered 5..69, from [25][20] for k = 5 to [29][22] for k = 69.
             // Together with the oval's five (0..4), that makes 70 in order, which is accepted;
             // the next case adds a 71st, which is refused.
             for (int k = 5; k < 70; k++)
                 m.tile_map[20 + k % 30][20 + k / 30] = T_FIRST_CHECKPOINT + k;
         },
         false},
        {"seventy-one",
         [](map_class& m) {
             for (int k = 5; k < 71; k++)
                 m.tile_map[20 + k % 30][20 + k / 30] = T_FIRST_CHECKPOINT + k;
         },
         true},
    };
    for (const auto& c : cases) {
        fresh();
        build_oval_track(race_track);
        c.damage(race_track);
        // checkpoints_in_order judges the map directly, and setup must agree with it.
        EXPECT_EQ(!checkpoints_in_order(race_track), c.refused) << c.what;
        // With refused_track cleared and no track_file, setup names the track from level_string.
        // Only a refused track must then appear there.
        refused_track[0] = '\0';
        rs->track_file = nullptr;
        std::snprintf(rs->level_string, sizeof rs->level_string, "track9.map");
        setup();
        EXPECT_EQ(rs->done, c.refused) << c.what;
        EXPECT_STREQ(refused_track, c.refused ? "track9.map" : "") << c.what;
        if (c.refused) {
            EXPECT_EQ(game_state, STATE_RESULT) << c.what;
        }
        race_cleanup(*rs);
    }
}

TEST_F(race_loop, the_grid_forms_below_the_last_start_tile) {
    // Of the two start tiles, the grid forms at the one at [13][40].
    race_track.tile_map[13][20] = 20;  // earlier in column-then-row order
    race_track.tile_map[13][40] = 20;
    num_racers = 6;
    setup();
    // Two columns 32 and 128 px left of the start tile and three rows 32, 96 and 160 px below it.
    // Car 0 therefore stands at (384, 1312).
    const int dx[] = {-32, -128, -32, -128, -32, -128};
    const int dy[] = {32, 32, 96, 96, 160, 160};
    for (int c = 0; c < 6; c++) {
        EXPECT_EQ(rs->car[c].x, 13 * 32 + dx[c]);
        EXPECT_EQ(rs->car[c].y, 40 * 32 + dy[c]);
        EXPECT_EQ(rs->car[c].angle, 0);
        EXPECT_EQ(rs->car[c].z, 1.0f);
        ASSERT_NE(rs->car[c].buffer, nullptr);
    }
    EXPECT_EQ(rs->car[0].type, car_type);
    EXPECT_EQ(rs->car[1].type, 1);
    EXPECT_EQ(rs->car[4].type, 4);
    // The finish line starts one tile above the start tile's row and reaches 320 px to its right.
    EXPECT_EQ(rs->finish_line_y1, 40 * 32 - 32);
    EXPECT_EQ(rs->finish_line_x2, 13 * 32 + 320);
    EXPECT_FALSE(rs->player_screen[1].exist);
    EXPECT_EQ(rs->player_controller[0].control_type, universal_control);
    EXPECT_TRUE(is_cpu_car(*rs, 5));
}

TEST_F(race_loop, two_human_players_get_split_views_their_own_cars_and_controls) {
    edition = &versus_edition;
    num_human_players = 2;
    car_type2 = 3;
    color2_1 = 40;
    color2_2 = 41;
    universal_control = 5;
    universal_control2 = 6;
    setup();
    // The screen splits into two views of 240 rows each, at y 0 and y 240.
    for (int v = 0; v < 2; v++) {
        const screen_class& view = rs->player_screen[v];
        EXPECT_TRUE(view.exist);
        EXPECT_EQ(view.buffer_y, v * 240);
        EXPECT_EQ(view.buffer_h, 240);
        // Each camera is centred on its own car (a corner left of the map becomes 1).
        EXPECT_EQ(view.visible_x1, std::max(rs->car[v].x - 320, 1));
        EXPECT_EQ(view.visible_y1 + 120, rs->car[v].y);
    }
    EXPECT_EQ(rs->car[1].type, 3);
    EXPECT_EQ(rs->car[1].color_1, 40);
    EXPECT_EQ(rs->car[1].color_2, 41);
    EXPECT_EQ(rs->player_controller[0].control_type, 5);
    EXPECT_EQ(rs->player_controller[1].control_type, 6);
    EXPECT_TRUE(is_cpu_car(*rs, 2));
    // With two views the finish line starts 640 px left of the start tile: 416 − 640 = −224.
    EXPECT_EQ(rs->finish_line_x1, 13 * 32 - 640);
}

TEST_F(race_loop, clean_up_frees_the_working_set_and_empties_the_map) {
    weapons = true;
    setup();
    // 200 ticks with weapons on give the clean-up a working set that is in use.
    run(200);
    race_cleanup(*rs);
    // The diagonal is checked as a sample of the emptied map.
    for (int x = 0; x < MAP_TILES; x++) ASSERT_EQ(race_track.tile_map[x][x], 0);
    for (const sprite& o : rs->obj) EXPECT_EQ(o.state, 0);
    for (int c = 0; c < 6; c++) EXPECT_EQ(rs->car[c].buffer, nullptr);
    EXPECT_EQ(rs->player_screen[0].screen1, nullptr);
    EXPECT_EQ(rs->player_screen[1].screen1, nullptr);  // the one-player dummy too
    EXPECT_EQ(rs->check_point[0].x1, 0);
    EXPECT_EQ(timer_2.load(), 0);
}

// A pause in the countdown and one while racing: the paused race is compared tick for tick
// with the same race run without a pause.
TEST_F(race_loop, p_pauses_everything_and_the_race_resumes_exactly_where_it_stood) {
    const struct {
        const char* when;
        int at;  // tick of the first press
    } cases[] = {{"in the countdown", 50}, {"while racing", 400}};
    // Whole seconds, so that the emulated timers are in the same phase after the pause.
    constexpr int pause_ticks = 5 * 40;
    constexpr int after = 600;
    universal_control = 1;  // arrows and A
    weapons = true;
    // Resets everything the race depends on: the state, the track, the seed, the tick counter and
    // both timers. This makes the paused and unpaused runs start identically.
    auto start = [&] {
        fresh();
        build_oval_track(race_track);
        srand(1);
        tick = 0;
        timer_1.store(0);
        timer_2.store(0);
        key[KEY_A] = 1;  // car 0 drives from the start
        setup();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        start();
        // The pausing press's 8 ticks are frozen, but the resuming press's 8 ticks run. For "while
        // racing", both runs therefore race 400 + 8 + 600 = 1008 ticks.
        run(c.at + 8 + after);
        const std::vector<long> unpaused = snapshot();

        start();
        run(c.at);
        press_p();  // held: it pauses once
        EXPECT_TRUE(rs->paused);
        const std::vector<long> held = snapshot();
        run(pause_ticks - 8);  // the timers' callbacks go on meanwhile
        EXPECT_TRUE(rs->paused);
        // Unchanged although the timer callbacks went on firing, so the pause holds the timers
        // too.
        EXPECT_EQ(snapshot(), held);
        press_p();  // resumes at once: its ticks run
        EXPECT_FALSE(rs->paused);
        run(after);
        EXPECT_EQ(snapshot(), unpaused);
        // The race really moved on after the pause.
        EXPECT_NE(snapshot(), held);
    }
}

TEST_F(race_loop, escape_still_ends_a_paused_race) {
    setup();
    run(100);
    press_p();
    ASSERT_TRUE(rs->paused);
    key[KEY_ESC] = 1;
    run(1);
    EXPECT_TRUE(rs->done);
    // STATE_SHUT_DOWN is the arcade escape, as the fixture's default edition is never changed
    // here.
    EXPECT_EQ(game_state, STATE_SHUT_DOWN);
}

TEST_F(race_loop, the_demo_has_no_pause) {
    demo_mode = true;
    race_track.num_maps = 1;
    setup();
    run(40);
    const int y = rs->car[0].y;
    press_p();
    run(40);
    EXPECT_FALSE(rs->paused);
    // P is ignored in the demo, so car 0 keeps driving.
    EXPECT_NE(rs->car[0].y, y);
}

TEST_F(race_loop, f2_hands_player_1_to_the_autopilot_in_a_versus_quick_race) {
    const struct {
        const edition_rules* ed;
        int game_type;
        bool switches;
    } cases[] = {
        {&versus_edition, 2, true}, {&versus_edition, 1, false}, {&arcade_edition, 2, false}};
    for (const auto& c : cases) {
        edition = c.ed;
        // Player 1's own control is 5 in versus and 1 in arcade. The second press below must bring
        // 5 back.
        universal_control = static_cast<short>(c.ed == &versus_edition ? 5 : 1);
        fresh();
        build_oval_track(race_track);
        setup(c.game_type);
        key[KEY_F2] = 1;
        // The switch waits for the key to be let go.
        std::thread release([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            key[KEY_F2] = 0;
        });
        run(1);
        release.join();
        key[KEY_F2] = 0;
        EXPECT_EQ(is_cpu_car(*rs, 0), c.switches) << c.ed->name << " " << c.game_type;
        if (c.switches) {
            key[KEY_F2] = 1;
            std::thread again([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                key[KEY_F2] = 0;
            });
            run(1);
            again.join();
            // A second F2 gives player 1 back the control chosen before.
            EXPECT_EQ(rs->player_controller[0].control_type, 5);
        }
        race_cleanup(*rs);
    }
}

}  // namespace
