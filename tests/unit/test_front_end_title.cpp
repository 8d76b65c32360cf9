// The title run headless, tick by tick: a fresh campaign on entry, the animation and the ways
// out.
#include "tests/unit/front_end_test.h"

namespace {

using title = front_end_test;

TEST_F(title, entry_starts_a_fresh_campaign) {
    // Values a finished game would leave behind, so the checks below show that title_begin resets
    // each one.
    level = 9;
    credits = 0;
    color_1 = 40;
    racer_info[3].record = 12;
    universal_control = 2;
    title_begin();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(credits, 3);
    EXPECT_EQ(color_1, 2);
    EXPECT_EQ(color_2, 3);
    EXPECT_EQ(racer_info[3].record, 0);
    // The universal_control value of 2 set above ends up in menu_controller.control_type.
    EXPECT_EQ(menu_controller.control_type, 2);
    EXPECT_FALSE(demo_mode);
}

TEST_F(title, animation_cars_and_emblem) {
    title_begin();
    car_sender = 0;  // the first title after start-up
    std::vector<int> car_changes;
    int ticks = 0;
    // The 2000-tick cap ends the loop if title_two_animation never clears, so a failure shows as a
    // wrong count instead of a hang.
    while (title_two_animation && ticks < 2000) {
        short before = car_sender;
        title_tick();
        ticks++;
        if (car_sender != before) car_changes.push_back(ticks);
    }
    EXPECT_NEAR(ticks, 800, 1);
    ASSERT_GE(car_changes.size(), 4u);
    EXPECT_EQ(car_changes[0], 101);
    EXPECT_EQ(car_changes[1] - car_changes[0], 101);
    // Fifty-four ticks after the animation ends, the emblem is at drop_it 135 with speed -24; one
    // more tick checks that it stays there.
    for (int t = 0; t < 54; t++) title_tick();
    EXPECT_EQ(drop_it, 135);
    EXPECT_EQ(speed, -24);
    title_tick();
    EXPECT_EQ(drop_it, 135) << "the emblem rests";
    EXPECT_FALSE(done_options);
}

TEST_F(title, exits_by_input) {
    struct {
        const char* what;
        int timer;
        input in;
        int state;
        bool demo;
    } cases[] = {
        {"button 1", 5, only(&input::b1), STATE_SELECTION, false},
        {"F2", 5, only(&input::f2), STATE_OPERATOR_MENU, false},
        {"button 1 and F2: the menu wins", 5,
         [] {
             input i;
             i.b1 = i.f2 = true;
             return i;
         }(),
         STATE_OPERATOR_MENU, false},
        {"Esc", 5, only(&input::esc), STATE_SHUT_DOWN, false},
        {"thirty idle seconds", 30, none, STATE_RACE, true},
    };
    for (auto& c : cases) {
        title_begin();
        // Each case resets these flags so that the single tick under test alone decides
        // done_options, game_state and demo_mode.
        title_pics = false;
        done_options = false;
        game_state = STATE_TITLE;
        // With timer_2 at 30 and no input, the tick takes the idle exit into a demo race.
        timer_2 = c.timer;
        hold(c.in);
        title_tick();
        EXPECT_TRUE(done_options) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_EQ(demo_mode, c.demo) << c.what;
    }
}

}  // namespace
