// Checkpoints, laps and placings: reading the gates, passing them (human and CPU squares), the
// running order, lap times and best laps in both editions' forms, finishing, the verdict and
// the points.
#include <gtest/gtest.h>

#include "race/checkpoints.h"
#include "race/cpu_driver.h"
#include "tests/unit/race_test.h"

namespace {

struct checkpoints : race_test {
    // Gates at the given tile corners, as find_checkpoints would make them.
    void gates(std::initializer_list<std::pair<int, int>> tiles) {
        // Numbers the gates T_FIRST_CHECKPOINT, +1, +2… in list order, not in map order, and then
        // rebuilds the gate table.
        int k = 0;
        for (auto [tx, ty] : tiles) race_track.tile_map[tx][ty] = T_FIRST_CHECKPOINT + k++;
        find_checkpoints(*rs);
    }
    // Sets the race clock globals that cross_lap_line reads for lap times.
    void clock(int m, int s, int d) {
        minutes = m;
        seconds = s;
        decimals = d;
    }
    // Car 0 past its last gate, standing in the finish box of a start tile at (20, 20).
    player& at_the_line(int laps) {
        // Tile 20 starts at pixel 20 × 32 = 640. A counter of 2 with 3 gates means gate index 2,
        // the last, is passed, so the next crossing can count a lap.
        player& c = place_car(0, 1, 20 * 32, 20 * 32, true);
        set_finish_zone(*rs, 20, 20);
        rs->amt_of_check_points = 3;
        c.check_point_counter = 2;
        c.laps = laps;
        return c;
    }
};

TEST_F(checkpoints, gates_are_read_in_number_order_whatever_the_scan_order) {
    // tile_map is indexed [x][y]. Tiles 37..39 are numbered gates 0..2, and their order in the
    // table follows the numbers, not the cells.
    race_track.tile_map[10][3] = 37;
    race_track.tile_map[5][7] = 38;
    race_track.tile_map[1][1] = 39;
    find_checkpoints(*rs);
    ASSERT_EQ(rs->amt_of_check_points, 3);
    // A gate's point is its tile's corner in pixels: tile (10, 3) gives x 320, and tile (5, 7)
    // gives (160, 224).
    EXPECT_EQ(rs->check_point[0].x, 320);
    EXPECT_EQ(rs->check_point[1].x, 160);
    EXPECT_EQ(rs->check_point[1].y, 224);
    // The gate box reaches 320 pixels each way from the corner: tile (1, 1) gives x1 = 32 − 320
    // and y2 = 32 + 320.
    EXPECT_EQ(rs->check_point[2].x1, 32 - 320);
    EXPECT_EQ(rs->check_point[2].y2, 32 + 320);
}

TEST_F(checkpoints, a_gap_a_repeat_or_too_many_numbers_end_the_search) {
    const struct {
        const char* what;
        std::vector<int> numbers;  // tile numbers laid out in scan order
        int gates;
    } cases[] = {
        {"none", {}, 0},
        {"gap", {37, 38, 40, 41}, 2},
        {"repeat", {37, 38, 37, 39}, 3},
        {"repeat at the end", {38, 37, 38}, 2},
        {"no first number", {38, 39}, 0},
        {"more than the table",
         [] {
             std::vector<int> v;
             for (int n = 37; n < 37 + 80; n++) v.push_back(n);
             return v;
         }(),
         MAX_CHECK_POINTS},
    };
    // The search counts 37, 38… until a number is missing, so repeats add nothing. Without 37 it
    // finds none, and 80 consecutive numbers are cut to MAX_CHECK_POINTS.
    for (const auto& c : cases) {
        // Both the map and the race state are cleared, so the previous case's tiles and gates do
        // not linger.
        race_track.clear_map();
        rs = std::make_unique<race_state>();
        for (size_t k = 0; k < c.numbers.size(); k++)
            race_track.tile_map[k / MAP_TILES][k % MAP_TILES] = c.numbers[k];
        find_checkpoints(*rs);
        EXPECT_EQ(rs->amt_of_check_points, c.gates) << c.what;
    }
}

TEST_F(checkpoints, a_human_car_passes_the_next_gate_and_is_shown_the_way_to_a_missed_one) {
    // The gate corners are at x pixels 320, 960, 1600 and 2240, all at y 320.
    gates({{10, 10}, {30, 10}, {50, 10}, {70, 10}});
    player& car = place_car(0, 1, 0, 0, true);
    // Counter 1 means gate index 1 was the last one passed, so gate 2, at x 1600, is next.
    car.check_point_counter = 1;
    // x 1940 is 300 from gate 3 (inside its 320 box) and 340 from gate 2 (outside).
    car.x = 70 * 32 - 300;  // inside gate 3's box, far from gate 2's
    car.y = 10 * 32;
    pass_checkpoints(*rs, 0);
    EXPECT_EQ(car.check_point_counter, 1);
    EXPECT_TRUE(rs->check_point_checker[0]);
    // The finder names the missed gate, and the arrow gives a heading toward it: 192, which is
    // left.
    EXPECT_EQ(rs->check_point_finder[0], 2);
    EXPECT_EQ(rs->check_point_arrow[0], 192);  // gate 2 lies to the left

    // x 1700 is 100 past gate 2's corner, inside its box.
    car.x = 50 * 32 + 100;
    pass_checkpoints(*rs, 0);
    EXPECT_EQ(car.check_point_counter, 2);
    EXPECT_TRUE(rs->check_point[2].touch[0]);
    EXPECT_FALSE(rs->check_point_checker[0]);

    // Driving back through a gate passed this lap changes nothing.
    car.check_point_counter = 3;
    pass_checkpoints(*rs, 0);
    EXPECT_EQ(car.check_point_counter, 3);
    EXPECT_FALSE(rs->check_point_checker[0]);
}

TEST_F(checkpoints, in_versus_each_human_player_has_a_locator_and_a_wider_finish_box) {
    edition = &versus_edition;
    num_human_players = 2;
    gates({{10, 10}, {30, 10}, {50, 10}});
    place_car(0, 1, 30 * 32, 10 * 32, true);  // player 1 at its next gate
    place_car(1, 1, 50 * 32, 10 * 32, true);  // player 2 skips one
    // Player 1 is at the corner of its next gate and passes it. Player 2 stands at gate 2 with
    // gate 1 unpassed, so only player 2 gets a locator, pointing left to gate 1.
    pass_checkpoints(*rs, 0);
    pass_checkpoints(*rs, 1);
    EXPECT_FALSE(rs->check_point_checker[0]);
    EXPECT_TRUE(rs->check_point_checker[1]);
    EXPECT_EQ(rs->check_point_finder[1], 1);
    EXPECT_EQ(rs->check_point_arrow[1], 192);
    set_finish_zone(*rs, 20, 20);
    // In versus the finish box runs 640 either side of the tile corner in x but only 32 below it
    // in y.
    EXPECT_EQ(rs->finish_line_x1, 640 - 640);
    EXPECT_EQ(rs->finish_line_x2, 640 + 640);
    EXPECT_EQ(rs->finish_line_y2, 640 + 32);
}

TEST_F(checkpoints, the_human_box_is_strict_and_the_cpu_square_is_narrower) {
    gates({{10, 10}, {20, 20}});
    const int gx = 20 * 32, gy = 20 * 32;
    const struct {
        bool human;
        int dx, dy;
        bool passes;
    } cases[] = {
        {true, 319, 0, true},     {true, 320, 0, false}, {true, -319, 319, true},
        {false, 150, 0, false},   {false, 127, 0, true}, {false, 0, -128, false},
        {false, -127, 127, true},
    };
    // A human passes while each offset is under 320. A CPU car passes at 127 but not at 128 or
    // 150.
    for (const auto& c : cases) {
        // The touch flag is cleared each case, so an earlier pass cannot stand in for this one.
        rs->check_point[1].touch[0] = false;
        player& car = place_car(0, 1, gx + c.dx, gy + c.dy, c.human);
        car.check_point_counter = 0;
        pass_checkpoints(*rs, 0);
        EXPECT_EQ(car.check_point_counter == 1, c.passes)
            << (c.human ? "human " : "cpu ") << c.dx << "," << c.dy;
    }
}

TEST_F(checkpoints, the_versus_cpu_square_changes_from_tick_to_tick) {
    edition = &versus_edition;
    gates({{10, 10}, {20, 20}});
    int passed = 0;
    // Car 0 is re-placed each tick, 100 pixels from the gate corner, with a cleared touch flag.
    // Only the random margin differs between ticks.
    for (int tick = 0; tick < 200; tick++) {
        rs->check_point[1].touch[0] = false;
        player& car = place_car(0, 1, 20 * 32 + 100, 20 * 32, false);
        car.check_point_counter = 0;
        cpu_gates_and_aim(*rs, 0);
        passed += car.check_point_counter == 1;
    }
    // 100 pixels off the corner fits only the margins 128, 160 and 192: 3 draws in 10.
    EXPECT_GT(passed, 30);
    EXPECT_LT(passed, 90);
}

TEST_F(checkpoints, places_move_one_step_toward_laps_then_gates_then_nearness) {
    num_racers = 6;
    const struct {
        const char* rule;
        int z_laps, z_gate, z_x, z_place;
        int a_laps, a_gate, a_x, a_place;
        int new_z, new_a;
    } cases[] = {
        {"more gates", 1, 2, 0, 3, 1, 1, 0, 3, 2, 4},
        {"more gates, already ahead", 1, 2, 0, 2, 1, 1, 0, 3, 2, 3},
        {"more gates, unbounded", 1, 2, 0, 6, 1, 1, 0, 6, 5, 7},
        {"nearer", 1, 1, 1500, 4, 1, 1, 1000, 4, 3, 5},
        {"nearer, a last", 1, 1, 1500, 6, 1, 1, 1000, 6, 5, 6},
        {"nearer, z first", 1, 1, 1500, 1, 1, 1, 1000, 1, 1, 2},
        {"equally near", 1, 1, 1000, 4, 1, 1, 1000, 4, 4, 4},
        {"a lap ahead", 2, 0, 0, 3, 1, 2, 0, 3, 3, 4},
        {"a lap ahead, a last", 2, 0, 0, 6, 1, 2, 0, 6, 5, 6},
        {"behind", 1, 1, 0, 3, 2, 1, 0, 3, 3, 3},
    };
    // The gate corners are at x 320, 1280 and 1920. Both cars sit at y 320, so in the nearness
    // rows x alone sets the distance to gate 2.
    gates({{10, 10}, {40, 10}, {60, 10}});
    // Each row moves each car by at most one place. More laps beat more gates, and more gates beat
    // nearness. A car already ahead keeps its place, and equal cars stay put. In the gate row a
    // can reach 7, past the field of 6, while the lap and nearness rows leave a at 6 and z never
    // drops below 1.
    for (const auto& c : cases) {
        // Same race state throughout: the cars are re-placed each case, and the gates are kept.
        player& z = place_car(0, 1, c.z_x, 320, true);
        player& a = place_car(1, 1, c.a_x, 320, true);
        z.laps = c.z_laps;
        z.check_point_counter = c.z_gate;
        z.place = c.z_place;
        a.laps = c.a_laps;
        a.check_point_counter = c.a_gate;
        a.place = c.a_place;
        update_places(*rs, 0, 1);
        EXPECT_EQ(z.place, c.new_z) << c.rule;
        EXPECT_EQ(a.place, c.new_a) << c.rule;
    }
    player& z = rs->car[0];
    z.place = 0;
    // clamp_place pulls a place back into 1..num_racers: 0 becomes 1 and 9 becomes 6.
    clamp_place(*rs, 0);
    EXPECT_EQ(z.place, 1);
    z.place = 9;
    clamp_place(*rs, 0);
    EXPECT_EQ(z.place, 6);
}

TEST_F(checkpoints, lap_times_and_the_best_lap_in_both_editions) {
    const struct {
        int m, s, d;
        int best_m, best_s, best_d;
    } laps[] = {
        {1, 2, 50, 1, 2, 50},  // first lap, timed from the start
        {2, 0, 0, 0, 57, 50},  // quicker: the new best
        {3, 0, 0, 0, 57, 50},  // slower: unchanged
    };
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        SCOPED_TRACE(ed->name);
        edition = ed;
        num_laps = 5;
        rs = std::make_unique<race_state>();
        player& car = at_the_line(0);
        // The best lap is kept as hundredths with 6000 a minute: 59999 is 9:59.99, which any real
        // lap beats.
        EXPECT_EQ(car.best_lap_minutes * 6000 + car.best_lap_seconds * 100 + car.best_lap_decimal,
                  59999);
        for (const auto& l : laps) {
            // Set back to 2 before each crossing, because a counted lap zeroes the counter.
            car.check_point_counter = 2;
            clock(l.m, l.s, l.d);
            cross_lap_line(*rs, 0);
            // The second crossing at 2:00.00 follows the first at 1:02.50, a lap of 57.50. The
            // third lap is 60.00, slower, so the best stays.
            EXPECT_EQ(car.best_lap_minutes, l.best_m);
            EXPECT_EQ(car.best_lap_seconds, l.best_s);
            EXPECT_EQ(car.best_lap_decimal, l.best_d);
        }
        EXPECT_EQ(car.laps, 3);
        EXPECT_EQ(car.check_point_counter, 0);
        // Only editions with lap times in ms keep a race-wide best lap with its car.
        if (ed->lap_times_in_ms) {
            EXPECT_EQ(rs->best_lap_seconds, 57);
            EXPECT_EQ(rs->best_lap_decimal, 50);
            EXPECT_EQ(rs->best_lap_car, 0);
        }
    }
}

TEST_F(checkpoints, a_lap_needs_the_last_gate_and_the_inside_of_the_finish_box) {
    const struct {
        int dx, dy, gate;
        bool counts;
    } cases[] = {{0, 0, 2, true},
                 {0, 0, 1, false},
                 {-320, 0, 2, false},
                 {-319, 31, 2, true},
                 {0, 32, 2, false}};
    // The lap counts only with the counter on the last gate and the car strictly inside the finish
    // box: dx −320 is out and −319 in, dy 31 in and 32 out.
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = at_the_line(0);
        car.x += c.dx;
        car.y += c.dy;
        car.check_point_counter = c.gate;
        rs->check_point[1].touch[0] = true;
        cross_lap_line(*rs, 0);
        EXPECT_EQ(car.laps, c.counts ? 1 : 0) << c.dx << "," << c.dy << " gate " << c.gate;
        // A counted lap clears gate 1's touch flag for the car; otherwise it is left set.
        EXPECT_EQ(rs->check_point[1].touch[0], !c.counts);
    }
}

// With three laps: a lap message after laps 1 and 2, then the finish, which arcade registers in
// the next tick and versus at the crossing.
TEST_F(checkpoints, lap_messages_and_the_finish_at_the_last_crossing) {
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        SCOPED_TRACE(ed->name);
        edition = ed;
        rs = std::make_unique<race_state>();
        player& car = at_the_line(0);
        // finish_car runs before each crossing, as it would in the next tick's update. The third
        // crossing gives no lap message.
        for (int lap = 1; lap <= 3; lap++) {
            rs->scroll_message[0] = false;
            car.check_point_counter = 2;
            finish_car(*rs, 0);
            cross_lap_line(*rs, 0);
            EXPECT_EQ(rs->scroll_message[0], lap < 3);
        }
        // Only an edition that finishes on crossing sets win_flag at the line; arcade leaves it
        // for the next finish_car call.
        EXPECT_EQ(car.win_flag, ed->finish_on_crossing);
        finish_car(*rs, 0);
        EXPECT_TRUE(car.win_flag);
        EXPECT_EQ(car.laps, 4);
        EXPECT_EQ(racer_info[0].ranking, 1);
        // The finisher takes ranking 1, and winner moves on to 2, the next ranking to hand out.
        EXPECT_EQ(rs->winner, 2);
    }
}

TEST_F(checkpoints, finishing_restarts_the_run_out_clock) {
    const struct {
        const edition_rules* ed;
        int car, winner_before;
        bool timer_reset;
        bool autopilot;
    } cases[] = {
        {&arcade_edition, 0, 3, true, false},  {&arcade_edition, 2, 3, false, false},
        {&arcade_edition, 2, 6, true, false},  {&versus_edition, 2, 5, true, false},
        {&versus_edition, 2, 4, false, false}, {&versus_edition, 0, 1, true, true},
    };
    // Each finisher takes winner_before as its ranking. The rows show when timer_2 is zeroed for a
    // CPU car, by edition and ranking. In versus a finishing human is handed to the CPU.
    for (const auto& c : cases) {
        edition = c.ed;
        rs = std::make_unique<race_state>();
        player& car = place_car(c.car, 1, 100, 100, c.car == 0);
        // Car 0 is set to control type 1, and the other cars to the edition's no-input type.
        rs->player_controller[c.car].control_type = c.car == 0 ? 1 : c.ed->no_input_type;
        car.laps = num_laps;
        rs->winner = c.winner_before;
        timer_2.store(3);
        finish_car(*rs, c.car);
        EXPECT_EQ(timer_2.load() == 0, c.timer_reset) << c.ed->name << " car " << c.car;
        EXPECT_EQ(racer_info[c.car].ranking, c.winner_before);
        EXPECT_EQ(is_cpu_car(*rs, c.car), c.car != 0 || c.autopilot) << c.ed->name;
    }
}

TEST_F(checkpoints, two_human_players_restart_the_clock_when_both_are_in) {
    edition = &versus_edition;
    num_human_players = 2;
    place_car(0, 1, 100, 100, true).laps = num_laps;
    place_car(1, 1, 200, 100, true).laps = num_laps;
    timer_2.store(3);
    // With two humans, the first finish leaves timer_2 alone; only the second one zeroes it.
    finish_car(*rs, 0);
    EXPECT_EQ(timer_2.load(), 3);
    finish_car(*rs, 1);
    EXPECT_EQ(timer_2.load(), 0);
}

TEST_F(checkpoints, the_verdict_qualifies_the_first_half_of_the_field) {
    const struct {
        const edition_rules* ed;
        int game_type, racers, ranking;
        const char* message;
        short state;
        bool continue_game;
    } cases[] = {
        {&arcade_edition, 1, 6, 1, "1st Place", STATE_RESULT, false},
        {&arcade_edition, 1, 6, 3, "3rd Place", STATE_RESULT, false},
        {&arcade_edition, 1, 6, 4, "You did not qualify", STATE_RESULT, true},
        {&arcade_edition, 1, 5, 3, "You did not qualify", STATE_RESULT, true},
        {&arcade_edition, 1, 2, 1, "1st Place", STATE_RESULT, false},
        {&arcade_edition, 2, 6, 2, "2nd Place", STATE_RESULT, false},  // arcade has no quick race
        {&versus_edition, 1, 6, 2, "2nd Place", STATE_RESULT, false},
        {&versus_edition, 2, 6, 5, "You did not qualify", STATE_TITLE, true},
    };
    // The cut-off is half the field, rounded down: 3 of 6 qualifies, 4 of 6 does not, 3 of 5 does
    // not, and 1 of 2 does. A versus quick race (game_type 2) goes to STATE_TITLE, while arcade
    // treats it like game_type 1.
    for (const auto& c : cases) {
        edition = c.ed;
        num_racers = static_cast<short>(c.racers);
        rs->game_type = c.game_type;
        racer_info[0].ranking = c.ranking;
        game_state = STATE_RACE;
        // Preset to the opposite of the expected value, so the check shows whether race_result
        // wrote continue_game.
        continue_game = !c.continue_game;  // a quick race leaves it alone
        EXPECT_STREQ(race_result(*rs, 0), c.message);
        EXPECT_EQ(game_state, c.state) << c.ed->name << " " << c.ranking;
        EXPECT_EQ(continue_game, c.state == STATE_RESULT ? c.continue_game : !c.continue_game);
    }
}

TEST_F(checkpoints, the_verdict_ends_the_race_four_seconds_after_the_finish) {
    const struct {
        int humans, timer;
        bool both_in, done;
    } cases[] = {{1, 3, true, false}, {1, 4, true, true}, {2, 4, false, false}, {2, 4, true, true}};
    // The race is done once timer_2 reaches 4 and every human car has its win_flag set. The view
    // index is humans − 1.
    for (const auto& c : cases) {
        edition = c.humans == 2 ? &versus_edition : &arcade_edition;
        num_human_players = static_cast<short>(c.humans);
        rs = std::make_unique<race_state>();
        rs->car[0].win_flag = true;
        rs->car[1].win_flag = c.both_in;
        racer_info[1].ranking = 4;
        timer_2.store(c.timer);
        // With two humans, view 1 reads car 1's ranking, 4th, which does not qualify and sets
        // continue_game2.
        race_result(*rs, c.humans - 1);
        EXPECT_EQ(rs->done, c.done) << c.humans << " " << c.timer;
        if (c.humans == 2) {
            EXPECT_TRUE(continue_game2);  // view 1's player: 4th of 6
        }
    }
}

TEST_F(checkpoints, points_by_finishing_position_in_each_edition) {
    const int arcade[] = {0, 10, 7, 4, 0, 0, 0};
    const int versus[] = {0, 10, 7, 4, 2, 1, 0};
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        edition = ed;
        // Rankings 1..3 earn 10, 7 and 4 in both editions. Versus adds 2 and 1 for 4th and 5th,
        // and ranking 0 earns nothing. Each award resets the ranking to 0.
        for (int ranking = 0; ranking <= 6; ranking++) {
            racer_info[0] = car_info_type{};
            racer_info[0].record = 100;
            racer_info[0].ranking = ranking;
            award_points(*rs, 0);
            const int want = ed == &versus_edition ? versus[ranking] : arcade[ranking];
            EXPECT_EQ(racer_info[0].record, 100 + want) << ed->name << " " << ranking;
            EXPECT_EQ(racer_info[0].ranking, 0);
        }
    }
}

TEST_F(checkpoints, versus_hands_the_remaining_positions_to_the_unfinished_cars) {
    edition = &versus_edition;
    for (unsigned seed = 1; seed <= 10; seed++) {
        srand(seed);
        // Cars 0 and 3 have finished 1st and 2nd, and winner 3 is the next ranking to give out.
        for (car_info_type& r : racer_info) r = car_info_type{};
        racer_info[0].ranking = 1;
        racer_info[3].ranking = 2;
        rs->winner = 3;
        rank_unfinished_cars(*rs);
        bool seen[7] = {};
        // Every racer must end with a distinct ranking from 1 to 6, whatever the seed, and the
        // finished cars keep theirs.
        for (int i = 0; i < num_racers; i++) {
            ASSERT_GE(racer_info[i].ranking, 1);
            ASSERT_LE(racer_info[i].ranking, 6);
            EXPECT_FALSE(seen[racer_info[i].ranking]);
            seen[racer_info[i].ranking] = true;
        }
        EXPECT_EQ(racer_info[3].ranking, 2);
    }
}

}  // namespace
