// The champion ending and "TOP RACERS" run headless, tick by tick.
#include "tests/unit/front_end_test.h"

namespace {

using ending = front_end_test;

TEST_F(ending, enter_counts_from_the_last_line_esc_always) {
    struct {
        int line;
        input in;
        bool done;
    } cases[] = {{0, only(&input::enter), false}, {8, only(&input::enter), false},
                 {9, only(&input::enter), true},  {12, only(&input::enter), true},
                 {0, only(&input::esc), true},    {9, none, false}};
    for (auto c : cases) {
        done_options = false;
        selection_counter = static_cast<short>(c.line);
        hold(c.in);
        ending_tick();
        EXPECT_EQ(done_options, c.done) << c.line;
    }
    ending_set_line(7);
    EXPECT_STREQ(title_struct.da_string, "many racers like you!");
    EXPECT_EQ(title_struct.delay, 15);
    ending_set_line(10);
    EXPECT_STREQ(title_struct.da_string, "many racers like you!") << "past the last line";
}

TEST_F(ending, a_typed_line_too_long_for_the_screen_closes_up_its_letters) {
    ending_set_line(2);  // "The world Tournament" fits at 32 pixels a letter
    EXPECT_EQ(title_struct.text_width, 32);
    // At 32 pixels, 10 + 22 * 32 + 32 = 746 pixels, too wide; the check allows 8 pixels for the
    // last glyph.
    ending_set_line(9);  // "Press Enter to continue" would need 746
    EXPECT_LT(title_struct.text_width, 32);
    EXPECT_LE(10 + 22 * title_struct.text_width + 8, 640);
    ending_set_line(3);
    EXPECT_EQ(title_struct.text_width, 32) << "the next fitting line is back to 32";
}

// Timer 4 keeps the screen, timer 5 ends it, and button 1 or Esc end it at once.
TEST_F(ending, top_racers_lasts_five_seconds_or_until_button_one) {
    struct {
        int timer;
        input in;
        bool done;
    } cases[] = {{4, none, false},
                 {5, none, true},
                 {0, only(&input::b1), true},
                 {0, only(&input::esc), true}};
    for (auto c : cases) {
        done_options = false;
        timer_2 = c.timer;
        hold(c.in);
        high_scores_tick();
        EXPECT_EQ(done_options, c.done) << c.timer;
    }
}

}  // namespace
