// The soft DIP switch menu run headless, tick by tick: its repeat timing, bounds, Exit row and
// write-back, and the controller choice.
#include "tests/unit/front_end_test.h"

namespace {

// Row numbers index dip_switches.menupar, whose eight values run from LAPS to CONTROLLER; EXIT is
// the row after them and has no value.
enum { LAPS = 0, ITEMS = 1, RACERS = 2, VSYNC = 3, CONTROLLER = 7, EXIT = 8 };

class soft_dip : public front_end_test {
   protected:
    void SetUp() override {
        front_end_test::SetUp();
        // The table is built only while menupar is still null, so it is built once across the
        // tests.
        if (!dip_switches.menupar) build_dip_switches();
        universal_control = 1;  // as start-up leaves it without a joystick
        dip_begin();
    }
    // Holds `in` on `row` for `ticks` ticks; returns the row's value after each tick.
    std::vector<int> held(int row, input in, int ticks) {
        dip_switches.menu_handle = row;
        hold(in);
        std::vector<int> values;
        for (int t = 0; t < ticks; t++) {
            dip_tick();
            // The Exit row has no value, so -1 stands for it.
            values.push_back(row < EXIT ? dip_switches.menupar[row] : -1);
        }
        return values;
    }
};

// The samples are ticks 1, 10, 11, 21 and 200: laps from 3 held right give 4 at once, 5 at tick 11
// and 6 at tick 21, and stop at 10. Racers stop at 6 and 2, laps at 2, the controller at 1 and 4,
// and the on/off switches flip each step.
TEST_F(soft_dip, held_keys_step_every_quarter_second_and_stop_at_the_bounds) {
    struct {
        const char* what;
        int row, start;
        bool right;
        int ticks;
        std::vector<int> at;  // value after ticks 1, 10, 11, 21 and the last
    } cases[] = {
        {"laps up", LAPS, 3, true, 200, {4, 4, 5, 6, 10}},
        {"laps down", LAPS, 3, false, 200, {2, 2, 2, 2, 2}},
        {"racers up", RACERS, 5, true, 200, {6, 6, 6, 6, 6}},
        {"racers down", RACERS, 6, false, 200, {5, 5, 4, 3, 2}},
        {"controller up", CONTROLLER, 1, true, 200, {2, 2, 3, 4, 4}},
        {"controller down", CONTROLLER, 2, false, 200, {1, 1, 1, 1, 1}},
        {"switch right", ITEMS, 1, true, 200, {0, 0, 1, 0, 1}},
        {"switch left", VSYNC, 0, false, 200, {1, 1, 0, 1, 0}},
    };
    for (auto& c : cases) {
        dip_begin();
        dip_switches.menupar[c.row] = c.start;
        // With wait_flag cleared and delay at 10, the first held tick acts at once, then one step
        // every 10 ticks.
        dip_switches.wait_flag = false;
        dip_switches.delay = 10;
        input in;
        (c.right ? in.right : in.left) = true;
        auto v = held(c.row, in, c.ticks);
        std::vector<int> at = {v[0], v[9], v[10], v[20], v.back()};
        EXPECT_EQ(at, c.at) << c.what;
        EXPECT_FALSE(done_options) << c.what;
    }
}

// Left or right on Exit, and button 1 on a value row, change no value and keep the screen open;
// only button 1 on Exit ends it, going from the operator menu to the title.
TEST_F(soft_dip, exit_row_and_button_rules) {
    auto before = std::vector<int>(dip_switches.menupar, dip_switches.menupar + 8);
    held(EXIT, only(&input::left), 15);
    held(EXIT, only(&input::right), 15);
    held(LAPS, only(&input::b1), 15);
    EXPECT_EQ(std::vector<int>(dip_switches.menupar, dip_switches.menupar + 8), before);
    EXPECT_FALSE(done_options);
    game_state = STATE_OPERATOR_MENU;
    held(EXIT, only(&input::b1), 1);
    EXPECT_TRUE(done_options);
    EXPECT_EQ(game_state, STATE_TITLE);
}

// Esc and right on the same tick: the screen ends and laps keep their starting 3.
TEST_F(soft_dip, esc_ends_the_screen_and_skips_the_change_of_that_tick) {
    input in;
    in.esc = in.right = true;
    held(LAPS, in, 1);
    EXPECT_TRUE(done_options);
    EXPECT_EQ(dip_switches.menupar[LAPS], 3);
}

TEST_F(soft_dip, highlight_moves_without_wrapping) {
    hold(only(&input::up));
    dip_tick();
    EXPECT_EQ(dip_switches.menu_handle, 0);
    hold(only(&input::down));
    for (int t = 0; t < 200; t++) dip_tick();
    EXPECT_EQ(dip_switches.menu_handle, EXIT);
}

// The values go back in row order: laps, items, racers, vsync, then the small map, sound and music
// switches, then the controller type.
TEST_F(soft_dip, write_back_applies_every_value) {
    int* v = dip_switches.menupar;
    int values[8] = {7, 0, 4, 1, 0, 0, 0, 2};
    for (int i = 0; i < 8; i++) v[i] = values[i];
    dip_finish();
    EXPECT_EQ(num_laps, 7);
    EXPECT_FALSE(track_items);
    EXPECT_EQ(num_racers, 4);
    EXPECT_TRUE(vsync_on);
    EXPECT_FALSE(lilmap_on);
    EXPECT_FALSE(sound_ok);
    EXPECT_FALSE(mus_ok);
    EXPECT_EQ(universal_control, 2);
}

// Defaults survive an open and close unchanged; only controller type 4 becomes 1, because no
// joystick is installed.
TEST_F(soft_dip, opening_and_leaving_changes_nothing_but_a_missing_joystick) {
    for (int control : {1, 2, 3, 4}) {
        reset_settings();
        universal_control = static_cast<short>(control);
        dip_begin();
        dip_finish();
        EXPECT_EQ(num_laps, 3);
        EXPECT_EQ(num_racers, 6);
        EXPECT_TRUE(track_items && lilmap_on && sound_ok && mus_ok && !vsync_on);
        EXPECT_EQ(universal_control, control == 4 ? 1 : control) << "no joystick installed";
    }
}

// Value 4 is kept only with at least one joystick and falls back to 1 with none; values 1 to 3
// pass through unchanged.
TEST(soft_dip_controller, choice_depends_on_the_joysticks) {
    struct {
        int value, joysticks, type;
    } cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 1},
                 {4, 1, 4}, {4, 2, 4}, {1, 2, 1}, {3, 2, 3}};
    for (auto c : cases)
        EXPECT_EQ(dip_controller_choice(c.value, c.joysticks), c.type)
            << c.value << " with " << c.joysticks << " joysticks";
}

}  // namespace
