// The two-player edition's result screen run headless, tick by tick: who is asked to continue,
// what each answer does to the credits, the players and the next state, the CPU entries after
// every race, and each player's own name entry at the end.
#include <algorithm>

#include "tests/unit/versus_test.h"

namespace {

// One tick of a script: the value written to timer_2 before the tick, and the inputs each player
// holds during it.
struct step {
    int timer;
    input p1, p2;
};

// A case holds the state the result screen starts from, the ticks fed to it, and the globals
// expected once run returns; a script may run out before done_options is set, and the cases with
// done false rely on that.
struct result_case {
    const char* what;
    bool p1_failed, p2_failed;
    int players, credits, credits2, level;
    std::vector<step> script;
    // Outcome.
    bool done;
    int state, credits_after, credits2_after, players_after, level_after;
};

class versus_result : public versus_test {
   protected:
    // Every global the screen reads is set here because all cases of a test share one fixture, so
    // each case would otherwise start from the previous case's outcome. num_maps 20 makes level 20
    // the last track, which the ending case uses.
    void run(const result_case& c) {
        continue_game = c.p1_failed;
        continue_game2 = c.p2_failed;
        num_human_players = static_cast<short>(c.players);
        credits = static_cast<short>(c.credits);
        credits2 = static_cast<short>(c.credits2);
        level = static_cast<short>(c.level);
        race_track.num_maps = 20;
        super_game_type = 1;
        game_state = STATE_RESULT;
        selection_counter = 1;
        done_options = false;
        game_over = false;
        vs_result_begin();
        for (const step& s : c.script) {
            timer_2 = s.timer;
            hold(s.p1);
            hold2(s.p2);
            vs_result_tick();
            // Stops at the tick that finishes the screen, so the later steps of a script are never
            // fed to a screen that has already left.
            if (done_options) break;
        }
    }
};

TEST_F(versus_result, who_is_asked_and_what_the_answers_do) {
    const input b1 = only(&input::b1), right = only(&input::right);
    // clang-format off
    const result_case cases[] = {
        {"both qualified: the next track", false, false, 2, 3, 3, 3,
         {{1, b1, none}, {2, b1, none}}, true, STATE_RACE, 3, 3, 2, 4},
        {"player 1 failed, player 2 qualified: the track advances, player 1 says YES",
         true, false, 2, 3, 3, 3,
         {{2, b1, none}}, true, STATE_SELECTION, 2, 3, 2, 4},
        {"player 1 says NO: over for both", true, false, 2, 3, 3, 3,
         {{0, right, none}, {2, b1, none}, {0, none, none}, {4, none, none}},
         true, STATE_HIGH_SCORES, 0, 3, 2, 4},
        {"player 1 out of credits: over for both", true, false, 2, 0, 3, 3,
         {{0, none, none}, {4, none, none}}, true, STATE_HIGH_SCORES, 0, 3, 2, 4},
        {"both failed: only player 1 is asked; YES brings both back", true, true, 2, 3, 3, 3,
         {{2, none, b1}, {2, b1, none}}, true, STATE_SELECTION, 2, 3, 2, 3},
        {"player 2 alone failed: YES", false, true, 2, 3, 3, 3,
         {{1, b1, b1}, {2, none, b1}}, true, STATE_SELECTION, 3, 2, 2, 4},
        {"player 2 alone failed: NO, player 1 races on alone", false, true, 2, 3, 3, 3,
         {{0, none, right}, {2, none, b1}, {0, none, none}, {2, b1, none}},
         true, STATE_RACE, 3, 0, 1, 4},
        {"player 2 alone failed: no answer keeps his credits", false, true, 2, 3, 3, 3,
         {{10, none, none}, {2, b1, none}}, true, STATE_RACE, 3, 3, 1, 4},
        {"player 2 without credits is not asked", false, true, 2, 3, 0, 3,
         {{0, none, none}, {2, b1, none}}, true, STATE_RACE, 3, 0, 1, 4},
        {"player 1 without credits does not stop player 2's question", false, true, 2, 0, 2, 3,
         {{2, none, b1}}, true, STATE_SELECTION, 0, 1, 2, 4},
        {"one player failed: no advance, asked", true, false, 1, 3, 3, 3,
         {{2, b1, none}}, true, STATE_SELECTION, 2, 3, 1, 3},
        {"qualified on the last track: the ending", false, false, 2, 3, 3, 20,
         {{0, none, none}, {4, none, none}}, true, STATE_ENDING, 3, 3, 2, 20},
        {"Esc returns to the title", true, false, 2, 3, 3, 3,
         {{0, only(&input::esc), none}}, true, STATE_TITLE, 3, 3, 2, 4},
    };
    // clang-format on
    for (const result_case& c : cases) {
        // The cases run one after another without a fresh SetUp, so each one depends on run
        // resetting the state first.
        run(c);
        EXPECT_EQ(done_options, c.done) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_EQ(credits, c.credits_after) << c.what;
        EXPECT_EQ(credits2, c.credits2_after) << c.what;
        EXPECT_EQ(num_human_players, c.players_after) << c.what;
        EXPECT_EQ(level, c.level_after) << c.what;
        // Checked in every case, whatever player 2 answered or failed to answer.
        EXPECT_GE(credits2, 0) << c.what;
    }
}

TEST_F(versus_result, cpu_points_enter_the_table_after_every_race) {
    racer_info[3].record = 95;
    racer_info[1].record = 500;  // player 2's points wait for his name entry
    // With an empty script run calls only vs_result_begin, so the entries checked below are made
    // when the screen begins, before any tick.
    result_case c{"", false, false, 2, 3, 3, 3, {}, false, 0, 0, 0, 0, 0};
    run(c);
    EXPECT_STREQ(high_scores[4].name, "Cpu 3");
    EXPECT_EQ(high_scores[4].score, 95);
    // No table entry may carry player 2's 500 points yet.
    for (const SCORES& s : high_scores) EXPECT_NE(s.score, 500);
    EXPECT_STREQ(temp, "") << "the name being typed starts empty";
}

TEST_F(versus_result, each_player_enters_his_own_name) {
    racer_info[0].record = 300;
    racer_info[1].record = 250;
    // Player 1 failed with no credits, so the first tick ends the game for both, as in the
    // out-of-credits case above, and the name entries follow.
    result_case c{"", true, true, 2, 0, 3, 3, {{0, none, none}}, false, 0, 0, 0, 0, 0};
    run(c);
    ASSERT_TRUE(game_over);
    // Types one character at a time with three ticks after each, then holds Enter for one tick and
    // releases it, so the next entry does not start with Enter still held.
    auto type = [](const char* name) {
        for (const char* ch = name; *ch; ch++) {
            typed.push_back(*ch);
            for (int t = 0; t < 3; t++) vs_result_tick();
        }
        hold(only(&input::enter));
        vs_result_tick();
        hold(none);
    };
    type("ANN");
    EXPECT_FALSE(done_options) << "player 2's turn";
    EXPECT_STREQ(high_scores[0].name, "ANN");
    vs_result_tick();  // his entry starts: what was typed before is not his
    type("BO");
    EXPECT_TRUE(done_options);
    EXPECT_EQ(game_state, STATE_HIGH_SCORES);
    EXPECT_STREQ(high_scores[1].name, "BO");
    EXPECT_EQ(high_scores[1].score, 250);
}

// The CPU entries after a race are in the file at once, and a quit later (a signal in the next
// race) does not enter the same points again.
TEST_F(versus_result, cpu_entries_are_saved_at_once_and_entered_once) {
    racer_info[3].record = 95;
    result_case c{"", false, false, 2, 3, 3, 3, {}, false, 0, 0, 0, 0, 0};
    run(c);
    // saved_rows reads what was written out, so seven rows here show the screen saved the CPU
    // entry itself, not only put it in the table.
    const std::vector<std::string> saved = saved_rows();
    ASSERT_EQ(saved.size(), 7u) << "nothing saved";
    EXPECT_EQ(saved[4], "Cpu 3 95");
    // Plays the later quit; counting the row afterwards shows the points already entered are not
    // entered a second time.
    enter_unsettled_points();
    const std::vector<std::string> rows = table_rows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Cpu 3 95"), 1);
}

}  // namespace
