// The two-player edition's car selection run headless, tick by tick: both players' confirm
// rules and their shared repeat counter, the colour steps that skip colour 0, and where the
// weapons stage leads.
#include "tests/unit/versus_test.h"

namespace {

class versus_selection : public versus_test {
   protected:
    // Two players in the arcade mode, unless a test changes either.
    void SetUp() override {
        versus_test::SetUp();
        num_human_players = 2;
        super_game_type = 1;
    }
    // timer_2 is written before the inputs and the tick, so each call sees exactly the clock value
    // given.
    void tick(int timer, const input& p1, const input& p2) {
        timer_2 = timer;
        hold(p1);
        hold2(p2);
        vs_selection_tick();
    }
};

TEST_F(versus_selection, player_2_confirms_two_seconds_after_player_1) {
    const input b1 = only(&input::b1);
    tick(1, b1, b1);
    EXPECT_FALSE(chose || chose2) << "nobody confirms in the first two seconds";
    // At timer 2 player 1 confirms and timer_2 drops to 0, so player 2's press in the same tick
    // fails the two-second rule again and needs another two seconds.
    tick(2, b1, b1);
    EXPECT_TRUE(chose);
    EXPECT_FALSE(chose2) << "player 1's pick restarted the clock";
    EXPECT_EQ(timer_2.load(), 0);
    tick(1, none, b1);
    EXPECT_FALSE(chose2);
    // Player 2's highlight is set directly; his confirm copies it into car_type2.
    selection_counter2 = 3;
    tick(2, none, b1);
    EXPECT_TRUE(chose2);
    EXPECT_EQ(car_type2, 3);
    EXPECT_FALSE(selection_one) << "the weapons stage starts with the next tick";
    tick(2, none, none);
    EXPECT_TRUE(selection_one);
}

TEST_F(versus_selection, player_1_can_pick_again_and_delays_player_2) {
    const input b1 = only(&input::b1);
    selection_counter = 4;
    // Car 4 is picked and both the highlight and timer_2 return to their start, so the next press
    // at timer 2 picks car 1.
    tick(2, b1, none);
    EXPECT_EQ(car_type, 4);
    EXPECT_EQ(selection_counter, 1) << "the highlight goes back to car 1";
    tick(2, b1, none);
    EXPECT_EQ(car_type, 1);
    EXPECT_EQ(timer_2.load(), 0);
}

TEST_F(versus_selection, both_players_share_one_repeat_counter) {
    const input right = only(&input::right);
    // With selection_wait 10, player 1's move starts one wait for both highlights: player 2's
    // press right after is ignored, and only after nine idle ticks does his next press move him
    // from 1 to 2.
    selection_wait = 10;
    tick(0, right, none);
    EXPECT_EQ(selection_counter, 2);
    tick(0, none, right);
    EXPECT_EQ(selection_counter2, 1) << "player 1's move holds player 2 back too";
    for (int t = 0; t < 9; t++) tick(0, none, none);
    tick(0, none, right);
    EXPECT_EQ(selection_counter2, 2);
}

TEST_F(versus_selection, colours_run_through_1_to_255_and_skip_0) {
    // The steps wrap inside 1 to 255: 255 up gives 1 and 1 down gives 255, and 0 is left in either
    // direction as if it were just outside the range.
    EXPECT_EQ(colour_step_up(254), 255);
    EXPECT_EQ(colour_step_up(255), 1);
    EXPECT_EQ(colour_step_up(0), 1);
    EXPECT_EQ(colour_step_down(2), 1);
    EXPECT_EQ(colour_step_down(1), 255);
    EXPECT_EQ(colour_step_down(0), 255);
    // Held up and button 2 on each player's own colours.
    color_1 = 255;
    color2_2 = 255;
    selection_wait = 10;
    tick(0, only(&input::up), only(&input::b2));
    EXPECT_EQ(color_1, 1);
    EXPECT_EQ(color2_2, 1);
    EXPECT_EQ(color_2, 3) << "player 1's second colour is his own";
}

TEST_F(versus_selection, weapons_lead_to_the_race_or_to_a_quick_races_options) {
    // In both modes confirming the weapons row sets done_options and turns weapons off; only the
    // next state differs.
    for (short game_type : {1, 2}) {
        super_game_type = game_type;
        done_options = false;
        selection_one = true;
        selection_counter = 2;
        tick(2, only(&input::b1), none);
        EXPECT_TRUE(done_options);
        EXPECT_FALSE(weapons);
        EXPECT_EQ(game_state, game_type == 2 ? STATE_OPERATOR_MENU : STATE_RACE);
    }
}

TEST_F(versus_selection, one_player_picks_and_goes_to_the_weapons_stage) {
    num_human_players = 1;
    // Both press button 1 at timer 2, but with one human player only player 1's pick counts, and
    // it goes straight to the weapons stage without setting chose.
    tick(2, only(&input::b1), only(&input::b1));
    EXPECT_TRUE(selection_one);
    EXPECT_FALSE(chose || chose2);
    EXPECT_EQ(car_type2, 2) << "player 2's controller does nothing alone";
}

TEST_F(versus_selection, esc_returns_to_the_title) {
    tick(0, only(&input::esc), none);
    EXPECT_TRUE(done_options);
    EXPECT_EQ(game_state, STATE_TITLE);
}

}  // namespace
