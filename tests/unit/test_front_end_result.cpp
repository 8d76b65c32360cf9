// The campaign on the result screen run headless, tick by tick: continues, credits, the next
// track, game over and the name entry.
#include <algorithm>
#include <functional>

#include "tests/unit/front_end_test.h"

namespace {

struct step {
    int timer;
    input in;
};

struct campaign_case {
    const char* what;
    bool failed;  // continue_game from the race
    int credits, level, maps, points;
    std::vector<step> script;
    // Outcome.
    int ticks;  // ticks until the screen ended
    int state, credits_after, level_after;
};

class campaign : public front_end_test {
   protected:
    // Runs the result screen from its entry through the script; returns the ticks run.
    int run(const campaign_case& c) {
        continue_game = c.failed;
        credits = static_cast<short>(c.credits);
        level = static_cast<short>(c.level);
        race_track.num_maps = c.maps;
        racer_info[0].record = c.points;
        game_state = STATE_RESULT;
        selection_counter = 1;
        result_begin();
        int ticks = 0;
        for (const step& s : c.script) {
            timer_2 = s.timer;
            hold(s.in);
            result_tick();
            ticks++;
            if (done_options) break;
        }
        return ticks;
    }
};

TEST_F(campaign, transitions) {
    input b1 = only(&input::b1), right = only(&input::right), esc = only(&input::esc);
    // clang-format off
    campaign_case cases[] = {
        {"qualified: next track after two seconds", false, 3, 3, 20, 10,
         {{1, b1}, {2, b1}}, 2, STATE_RACE, 3, 4},
        {"qualified on the last track: ending", false, 3, 20, 20, 10,
         {{0, none}, {1, b1}, {2, b1}}, 3, STATE_ENDING, 3, 20},
        {"qualified on the last track: four seconds", false, 3, 20, 20, 10,
         {{3, none}, {4, none}}, 2, STATE_ENDING, 3, 20},
        {"not qualified, YES", true, 3, 5, 20, 0,
         {{1, b1}, {2, b1}}, 2, STATE_RACE, 2, 5},
        {"not qualified, YES with the last credit", true, 1, 5, 20, 0,
         {{2, b1}}, 1, STATE_RACE, 0, 5},
        {"not qualified, NO", true, 3, 5, 20, 0,
         {{0, right}, {2, b1}, {0, none}, {3, none}, {4, none}}, 5, STATE_HIGH_SCORES, 0, 5},
        {"not qualified, ten seconds", true, 3, 5, 20, 0,
         {{9, none}, {10, none}, {3, none}, {4, none}}, 4, STATE_HIGH_SCORES, 3, 5},
        {"not qualified, no credits", true, 0, 5, 20, 0,
         {{0, none}, {1, b1}, {2, b1}}, 3, STATE_HIGH_SCORES, 0, 5},
        {"not qualified on the last track", true, 0, 20, 20, 0,
         {{0, none}, {4, none}}, 2, STATE_HIGH_SCORES, 0, 20},
        {"no track files at all", false, 3, 1, 0, 0,
         {{4, none}}, 1, STATE_ENDING, 3, 1},
        {"Esc quits", true, 3, 5, 20, 0,
         {{0, esc}}, 1, STATE_SHUT_DOWN, 3, 5},
    };
    // clang-format on
    for (auto& c : cases) {
        int ticks = run(c);
        EXPECT_TRUE(done_options) << c.what;
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_EQ(credits, c.credits_after) << c.what;
        EXPECT_EQ(level, c.level_after) << c.what;
        // Ticks still due after the end change nothing, even with the button still held.
        hold(b1);
        timer_2 = 5;
        result_tick();
        EXPECT_EQ(game_state, c.state) << c.what << " (late tick)";
        done_options = false;
        game_over = false;
    }
}

TEST_F(campaign, countdown_and_choice_stay_within_yes_and_no) {
    campaign_case c{"", true, 3, 5, 20, 0, {}, 0, 0, 0, 0};
    run(c);
    for (int i = 0; i < 3; i++) {
        hold(only(&input::right));
        result_tick();
    }
    EXPECT_EQ(selection_counter, 2);
    hold(only(&input::left));
    result_tick();
    result_tick();
    EXPECT_EQ(selection_counter, 1);
    EXPECT_FALSE(game_over);
}

TEST_F(campaign, name_entry_enters_the_typed_name_once) {
    struct {
        const char* what;
        bool failed;
        int credits, level;
        int state;  // after Enter
    } cases[] = {
        {"after the last credit", true, 0, 5, STATE_HIGH_SCORES},
        {"after the last track", false, 3, 20, STATE_ENDING},
    };
    for (auto& c : cases) {
        create_highscores();
        std::remove(high_score_file);  // the first case's saved entry
        // Keys left over from the race are not part of the name.
        campaign_case cc{c.what, c.failed, c.credits, c.level, 20, 250, {{0, none}}, 0, 0, 0, 0};
        typed = {'x', 's'};
        run(cc);
        ASSERT_TRUE(name_entry_wanted());
        // One letter per three ticks gets through the repeat pause.
        for (char ch : std::string("ACE\b\bB")) {
            typed.push_back(ch);
            for (int t = 0; t < 3; t++) result_tick();
        }
        EXPECT_STREQ(temp, "AB") << c.what;
        EXPECT_FALSE(done_options);
        hold(only(&input::enter));
        result_tick();
        EXPECT_TRUE(done_options) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_FALSE(game_over);
        EXPECT_STREQ(high_scores[0].name, "AB") << c.what;
        EXPECT_EQ(high_scores[0].score, 250);
        EXPECT_EQ(high_scores[1].score, 199) << "entered once";
        hold(none);
        done_options = false;
    }
}

TEST_F(campaign, empty_name_is_accepted) {
    campaign_case c{"", true, 0, 5, 20, 31, {{0, none}}, 0, 0, 0, 0};
    run(c);
    hold(only(&input::enter));
    result_tick();
    EXPECT_TRUE(done_options);
    EXPECT_STREQ(high_scores[6].name, "");
    EXPECT_EQ(high_scores[6].score, 31);
}

// A name entered at the end of a campaign is in the file at once: a program killed later (its
// window killed, the X server gone, a data file lost) keeps it.
TEST_F(campaign, the_entered_name_is_saved_at_once) {
    campaign_case c{"", true, 0, 5, 20, 250, {{0, none}}, 0, 0, 0, 0};
    run(c);
    for (char ch : std::string("AB")) {
        typed.push_back(ch);
        for (int t = 0; t < 3; t++) result_tick();
    }
    hold(only(&input::enter));
    result_tick();
    ASSERT_TRUE(done_options);
    const std::vector<std::string> saved = saved_rows();
    ASSERT_EQ(saved.size(), 7u) << "nothing saved";
    EXPECT_EQ(saved[0], "AB 250");
    EXPECT_EQ(saved, table_rows());
}

// Shut-down enters the points of a campaign cut short, and nothing else: not points already
// entered with a name (a quit signal or the close button on "TOP RACERS" or the ending), not a
// campaign that ended without an entry, not the fresh campaign of the title (even under a table
// whose lowest score is negative) and not a demo race's.
TEST_F(campaign, a_quit_enters_only_points_not_yet_in_the_table) {
    auto name_entered = [this](bool won) {
        campaign_case c{"", !won, won ? 3 : 0, won ? 20 : 5, 20, 250, {{0, none}}, 0, 0, 0, 0};
        run(c);
        hold(only(&input::enter));
        result_tick();
        hold(none);
    };
    struct quit_case {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> entered;  // rows the quit adds, in table order
    } cases[] = {
        {"in a race of a campaign",
         [] {
             racer_info[0].record = 80;
             racer_info[2].record = 70;
         },
         {"Player 1 80", "Cpu 2 70"}},
        {"on TOP RACERS after the name entry",
         [&] {
             racer_info[3].record = 90;
             name_entered(false);
             game_state = STATE_HIGH_SCORES;
         },
         {}},
        {"on the ending after a won campaign's name entry",
         [&] {
             name_entered(true);
             game_state = STATE_ENDING;
         },
         {}},
        {"after a campaign whose points were too few",
         [this] {
             racer_info[4].record = 95;
             campaign_case c{"", true, 0, 5, 20, 20, {{0, none}, {4, none}}, 0, 0, 0, 0};
             run(c);
             EXPECT_TRUE(done_options);
         },
         {}},
        {"from the title, under a table whose lowest score is negative",
         [] {
             high_scores[6].score = -5;
             racer_info[0].record = 40;
             title_begin();
         },
         {}},
        {"on the table after a demo race",
         [] {
             demo_mode = true;
             racer_info[0].record = 40;
             racer_info[2].record = 35;
             race_exit();
         },
         {}},
    };
    for (const quit_case& c : cases) {
        SCOPED_TRACE(c.what);
        create_highscores();
        std::remove(high_score_file);
        for (car_info_type& r : racer_info) r.record = 0;
        forget_settled_points();
        c.before();
        std::vector<std::string> rows = table_rows();
        enter_unsettled_points();
        std::vector<std::string> added;
        for (const std::string& row : table_rows()) {
            auto at = std::find(rows.begin(), rows.end(), row);
            if (at == rows.end())
                added.push_back(row);
            else
                rows.erase(at);
        }
        EXPECT_EQ(added, c.entered);
        demo_mode = false;
        done_options = false;
    }
}

// The next track's preview shows the track as the race will: a checkpoint marker (a number
// whose colour belongs to another picture) is road, and so are the items when they are off.
TEST_F(campaign, the_preview_shows_every_tile_as_the_race_will) {
    struct preview_case {
        int tile;
        bool items;
        int colour;
    };
    const preview_case cases[] = {
        {T_GRASS, true, T_GRASS},
        {T_START, false, T_START},  // the last tile that is not an item
        {T_BUMPER, true, T_BUMPER},
        {T_FIRST_CHECKPOINT, true, T_ASPHALT},
        {T_FIRST_CHECKPOINT + 12, true, T_ASPHALT},
        {T_RAMP_UP, true, T_RAMP_UP},
        {T_RAMP_UP, false, T_ASPHALT},
        {T_GLUE, false, T_ASPHALT},
    };
    BITMAP* preview = create_bitmap(300, 300);
    for (const preview_case& c : cases) {
        race_track.clear_map();
        race_track.tile_map[40][70] = static_cast<unsigned char>(c.tile);
        track_items = c.items;
        clear_to_color(preview, 99);
        paint_track_preview(preview);
        // Two pixels a tile, each square one pixel larger, drawn over by its neighbours.
        EXPECT_EQ(getpixel(preview, 80, 140), c.colour) << "tile " << c.tile;
        EXPECT_EQ(getpixel(preview, 79, 140), 0);
        EXPECT_EQ(race_track.tile_map[40][70], c.tile) << "the map itself is left as it is";
    }
    destroy_bitmap(preview);
    race_track.clear_map();
}

}  // namespace
