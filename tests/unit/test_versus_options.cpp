// The two-player edition's OPTIONS run headless: the rows' bounds, where Exit and Esc lead, the
// write-back with the track choice of a quick race, and the controller fall-back rules.
#include "tests/unit/versus_test.h"

namespace {

enum { LAPS = 0, CONTROLLER = 7, CONTROLLER2 = 8, TRACK = 9, EXIT = 10 };

class versus_options : public versus_test {
   protected:
    void SetUp() override {
        versus_test::SetUp();
        options_begin();
    }
    void held(int row, const input& in, int ticks) {
        dip_switches.menu_handle = row;
        hold(in);
        for (int t = 0; t < ticks; t++) options_tick();
        hold(none);
    }
};

TEST_F(versus_options, rows_stop_at_their_bounds) {
    const struct {
        int row;
        bool up;
        int want;
    } cases[] = {
        {LAPS, true, 10},       {LAPS, false, 2},  {CONTROLLER, true, 6}, {CONTROLLER, false, 1},
        {CONTROLLER2, true, 6}, {TRACK, true, 20}, {TRACK, false, 0},
    };
    for (const auto& c : cases) {
        held(c.row, only(c.up ? &input::right : &input::left), 400);
        EXPECT_EQ(dip_switches.menupar[c.row], c.want) << "row " << c.row;
    }
}

TEST_F(versus_options, exit_leads_to_the_title_or_the_quick_race_and_esc_to_the_title) {
    const struct {
        short game_type;
        input in;
        int state;
    } cases[] = {
        {0, only(&input::b1), STATE_TITLE},
        {1, only(&input::b1), STATE_TITLE},
        {2, only(&input::b1), STATE_RACE},
        {2, only(&input::esc), STATE_TITLE},
    };
    for (const auto& c : cases) {
        super_game_type = c.game_type;
        done_options = false;
        game_state = STATE_OPERATOR_MENU;
        held(EXIT, c.in, 1);
        EXPECT_TRUE(done_options);
        EXPECT_EQ(game_state, c.state) << "mode " << c.game_type;
    }
}

TEST_F(versus_options, the_track_applies_to_a_quick_race_only_and_0_draws_one) {
    race_track.num_maps = 20;
    const struct {
        short game_type;
        int track;
        bool random;
        int level_after;
    } cases[] = {{2, 7, false, 7}, {2, 0, true, 0}, {0, 7, false, 1}, {1, 0, false, 1}};
    for (const auto& c : cases) {
        super_game_type = c.game_type;
        level = 1;
        options_begin();
        dip_switches.menupar[TRACK] = c.track;
        options_finish();
        if (c.random)
            EXPECT_TRUE(level >= 1 && level <= 20) << level;
        else
            EXPECT_EQ(level, c.level_after) << "mode " << c.game_type << " track " << c.track;
    }
    // A folder with fewer tracks never draws a missing one.
    race_track.num_maps = 3;
    super_game_type = 2;
    for (int k = 0; k < 50; k++) {
        options_begin();
        dip_switches.menupar[TRACK] = 0;
        options_finish();
        EXPECT_TRUE(level >= 1 && level <= 3) << level;
    }
}

TEST_F(versus_options, controllers_fall_back_to_the_players_own_keyboard) {
    const struct {
        int value1, value2, joysticks;
        int type1, type2;
    } cases[] = {
        {5, 6, 0, 5, 6},  // the two keyboard layouts
        {1, 2, 2, 1, 2},  // two joysticks
        {1, 2, 1, 1, 6},  // joystick 1 is not there: player 2 falls back to the letters
        {2, 1, 0, 5, 6},  // no joystick at all
        {2, 5, 1, 5, 6},  // "Controller" 2 with one joystick gives player 1 the arrows
        {5, 5, 0, 5, 6},  // the same device twice: player 2 gets the letters
        {1, 1, 4, 1, 6},  // the same joystick twice
        {6, 6, 6, 6, 5},  // six joysticks make 6 look installed; still never shared
        {3, 5, 6, 3, 5}, {6, 5, 0, 5, 6},
    };
    for (const auto& c : cases) {
        int t1 = -1, t2 = -1;
        options_controller_choice(c.value1, c.value2, c.joysticks, t1, t2);
        EXPECT_EQ(t1, c.type1) << c.value1 << "/" << c.value2 << " with " << c.joysticks;
        EXPECT_EQ(t2, c.type2) << c.value1 << "/" << c.value2 << " with " << c.joysticks;
    }
}

TEST_F(versus_options, leaving_writes_the_values_back) {
    int* v = dip_switches.menupar;
    v[LAPS] = 5;
    v[1] = 0;
    v[2] = 4;
    v[CONTROLLER] = 6;
    v[CONTROLLER2] = 5;
    options_finish();
    EXPECT_EQ(num_laps, 5);
    EXPECT_FALSE(track_items);
    EXPECT_EQ(num_racers, 4);
    EXPECT_EQ(universal_control, 5);   // 6 joysticks are not there: player 1's arrows
    EXPECT_EQ(universal_control2, 6);  // and player 2's letters
}

}  // namespace
