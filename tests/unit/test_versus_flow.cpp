// Whole games of the two-player edition through its own screen table, off screen: a two-player
// arcade race from the title to the result screen, and a two-player quick race from the title
// through the options screen back to the title. The players' menu inputs are scripted per tick;
// in the race the CPU drives both players' cars.
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "tests/unit/versus_test.h"

namespace {

class versus_flow : public versus_game_folder_test {
   protected:
    void SetUp() override {
        versus_game_folder_test::SetUp();
        ASSERT_GT(race_track.num_maps, 0);
        universal_control = universal_control2 = 0;  // the menus take the scripted inputs
        num_laps = 1;
        num_racers = 4;
        mus_ok = sound_ok = false;
    }
    // The screen of game_state from entry to exit, as the state loop runs it, with `script`
    // setting the inputs before every tick (t counts the screen's ticks); returns the state it
    // left to.
    int run_state(const std::function<void(int)>& script = nullptr) {
        const screen_steps& s = *screen_of(versus_program.screens, game_state);
        states.push_back(game_state);
        s.enter();
        for (int t = 0; s.tick && !done_options && t < 40 * 60; t++) {
            presentation->next_frame(PACE_PER_TICK);
            if (script) script(t);
            while (speed_counter.load() > 0) {
                s.tick();
                speed_counter.fetch_sub(1);
            }
            if (!done_options) s.draw();
        }
        s.exit();
        return game_state;
    }
    // The title with the mode menu's row held until the title ends.
    void choose_mode(int row) {
        game_state = STATE_TITLE;
        run_state([row](int) {
            consol.menu_handle = row;
            hold(only(&input::b1));
        });
    }
    // Both players pick their cars (player 1 first, then player 2), then weapons on.
    void pick_cars() {
        run_state([](int) {
            hold(chose ? none : only(&input::b1));
            hold2(chose && !chose2 ? only(&input::b1) : none);
            if (selection_one) {
                selection_counter = 1;
                hold(only(&input::b1));
            }
        });
    }

    std::vector<int> states;
};

TEST_F(versus_flow, a_two_player_arcade_race_reaches_the_result_screen) {
    choose_mode(MODE_2P_ARCADE);
    EXPECT_EQ(num_human_players, 2);
    EXPECT_EQ(super_game_type, 1);
    ASSERT_EQ(game_state, STATE_SELECTION);
    pick_cars();
    ASSERT_EQ(game_state, STATE_RACE);
    EXPECT_TRUE(weapons);
    universal_control = universal_control2 = static_cast<short>(edition->no_input_type);
    run_state();
    ASSERT_EQ(game_state, STATE_RESULT) << "the race ran to its end";
    const bool anyone_failed = continue_game || continue_game2;
    run_state([](int) {
        hold(only(&input::b1));
        hold2(only(&input::b1));
    });
    // Both qualified: the next race; someone failed: player 1's YES or player 2's, both back to
    // the car selection (or player 2 left and the next race follows).
    if (!anyone_failed) {
        EXPECT_EQ(game_state, STATE_RACE);
        EXPECT_EQ(level, 2);
    } else {
        // A YES races the same track again.
        EXPECT_EQ(game_state, STATE_SELECTION);
        EXPECT_EQ(level, 1);
    }
    EXPECT_EQ(states, (std::vector<int>{STATE_TITLE, STATE_SELECTION, STATE_RACE, STATE_RESULT}));
}

TEST_F(versus_flow, a_two_player_quick_race_runs_on_the_chosen_track_and_returns_to_the_title) {
    choose_mode(MODE_2P_QUICK);
    ASSERT_EQ(game_state, STATE_SELECTION);
    pick_cars();
    ASSERT_EQ(game_state, STATE_OPERATOR_MENU);
    run_state([](int t) {
        if (t == 0) dip_switches.menupar[9] = 3;  // "Track #"
        dip_switches.menu_handle = dip_switches.num_menu_headers - 1;
        hold(only(&input::b1));
    });
    ASSERT_EQ(game_state, STATE_RACE);
    EXPECT_EQ(level, 3);
    universal_control = universal_control2 = static_cast<short>(edition->no_input_type);
    run_state();
    EXPECT_EQ(game_state, STATE_TITLE);
    EXPECT_EQ(states,
              (std::vector<int>{STATE_TITLE, STATE_SELECTION, STATE_OPERATOR_MENU, STATE_RACE}));
}

}  // namespace
