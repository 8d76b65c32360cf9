// The two-player edition's title run headless, tick by tick: the mode menu's rows, the
// two-second rule, the menu's stop of the pictures, and the demo with one player.
#include "tests/unit/versus_test.h"

namespace {

class versus_title : public versus_test {
   protected:
    void SetUp() override {
        versus_test::SetUp();
        vs_title_begin();
    }
    // One tick at `timer`, with player 1's inputs and Enter.
    void tick(int timer, const input& in) {
        timer_2 = timer;
        hold(in);
        vs_title_tick();
    }
};

TEST_F(versus_title, each_row_sets_its_mode_players_and_next_state) {
    const struct {
        int row;
        int players, game_type, state;
    } cases[] = {
        {MODE_1P_ARCADE, 1, 1, STATE_SELECTION},   {MODE_1P_QUICK, 1, 2, STATE_SELECTION},
        {MODE_2P_ARCADE, 2, 1, STATE_SELECTION},   {MODE_2P_QUICK, 2, 2, STATE_SELECTION},
        {MODE_OPTIONS, 7, 0, STATE_OPERATOR_MENU}, {MODE_EXIT, 7, 0, STATE_SHUT_DOWN},
    };
    for (const auto& c : cases) {
        vs_title_begin();
        num_human_players = 7;  // rows that leave it alone show it
        done_options = false;
        consol.menu_on = false;
        consol.menu_handle = c.row;
        tick(5, only(&input::b1));  // opens the menu and restarts the clock
        ASSERT_TRUE(consol.menu_on);
        EXPECT_EQ(timer_2.load(), 0);
        tick(1, only(&input::b1));
        EXPECT_FALSE(done_options) << "row " << c.row << ": the menu has not been open 2 s";
        tick(2, only(&input::b1));
        EXPECT_TRUE(done_options) << "row " << c.row;
        EXPECT_EQ(num_human_players, c.players) << "row " << c.row;
        EXPECT_EQ(super_game_type, c.game_type) << "row " << c.row;
        EXPECT_EQ(game_state, c.state) << "row " << c.row;
    }
}

TEST_F(versus_title, enter_opens_the_menu_and_held_button_1_starts_the_first_row) {
    const input enter = only(&input::enter);
    tick(3, enter);
    EXPECT_TRUE(consol.menu_on);
    EXPECT_EQ(consol.menu_handle, MODE_1P_ARCADE);
    int t = 0;
    for (; t < 120 && !done_options; t++) tick(t / 40, only(&input::b1));
    EXPECT_EQ(t, 81);  // the first tick with timer_2 = 2
    EXPECT_EQ(game_state, STATE_SELECTION);
    EXPECT_EQ(super_game_type, 1);
}

TEST_F(versus_title, the_menu_moves_with_a_repeat_and_stops_the_pictures) {
    tick(0, only(&input::b1));
    int moves = 0, last = consol.menu_handle;
    for (int t = 0; t < 30; t++) {
        tick(0, only(&input::down));
        if (consol.menu_handle != last) moves++, last = consol.menu_handle;
    }
    EXPECT_EQ(moves, 3);  // at once, then every 10 ticks
    // The first picture stays while the menu is open; closed, it gives way after three seconds.
    tick(3, none);
    EXPECT_TRUE(title_pics);
    consol.menu_on = false;
    tick(3, none);
    EXPECT_FALSE(title_pics);
}

TEST_F(versus_title, the_demo_starts_after_30_seconds_with_one_player_menu_open_or_not) {
    for (bool open : {false, true}) {
        vs_title_begin();
        done_options = false;
        consol.menu_on = open;
        num_human_players = 2;
        tick(30, none);
        EXPECT_TRUE(done_options);
        EXPECT_TRUE(demo_mode);
        EXPECT_EQ(game_state, STATE_RACE);
        EXPECT_EQ(num_human_players, 1);
    }
}

}  // namespace
