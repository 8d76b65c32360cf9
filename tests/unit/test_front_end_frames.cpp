// No frame after the end: every screen of both editions, run through its steps as the state loop
// runs them and ended by its own rule, shows nothing more once the tick that ended it has run.
#include <unistd.h>

#include "arcade/fe_services.h"
#include "engine/presentation.h"
#include "tests/unit/versus_test.h"

namespace {

int frames_shown = 0, frames_after_end = 0;

// The off-screen presentation, counting the frames shown and those shown after the end.
presentation_ops counting_presentation() {
    presentation_ops p = offscreen_presentation;
    p.show = [](BITMAP*, int, int, int, int) {
        frames_shown++;
        if (done_options) frames_after_end++;
    };
    return p;
}

class frames : public versus_game_folder_test {
   protected:
    void SetUp() override {
        versus_game_folder_test::SetUp();
        counting = counting_presentation();
        presentation = &counting;
    }
    void TearDown() override {
        presentation = &offscreen_presentation;
        hold(none);
        hold2(none);
        versus_game_folder_test::TearDown();
    }
    presentation_ops counting;
};

TEST_F(frames, no_screen_shows_a_frame_after_the_tick_that_ended_it) {
    struct entry {
        const char* what;
        const edition_rules* ed;
        const screen_steps* screen;
        int state;   // game_state on entry
        input held;  // what ends it, held from the first tick
        int timer;   // timer_2 before the entry (most entries restart it)
        void (*before)() = nullptr;
    };
    // What the title hands the arcade's car selection.
    auto handed_over = [] {
        title_load();
        fe_new_bitmap(buffer, 32, 32);
    };
    const input esc = only(&input::esc), b1 = only(&input::b1);
    const entry cases[] = {
        {"title, Esc", &arcade_edition, &fe_title, STATE_TITLE, esc, 0},
        {"title, the demo", &arcade_edition, &fe_title, STATE_TITLE, none, 29},
        {"selection, Esc", &arcade_edition, &fe_selection, STATE_SELECTION, esc, 0, handed_over},
        {"soft dip, Esc", &arcade_edition, &fe_soft_dip, STATE_OPERATOR_MENU, esc, 0},
        {"result, Esc", &arcade_edition, &fe_result, STATE_RESULT, esc, 0},
        {"result, next track", &arcade_edition, &fe_result, STATE_RESULT, b1, 2},
        {"top racers, button 1", &arcade_edition, &fe_high_scores, STATE_HIGH_SCORES, b1, 0},
        {"ending, Esc", &arcade_edition, &fe_ending, STATE_ENDING, esc, 0},
        {"versus title, Esc", &versus_edition, &vs_title, STATE_TITLE, esc, 0},
        {"versus selection, Esc", &versus_edition, &vs_selection, STATE_SELECTION, esc, 0},
        {"options, Esc", &versus_edition, &vs_options, STATE_OPERATOR_MENU, esc, 0},
        {"versus result, Esc", &versus_edition, &vs_result, STATE_RESULT, esc, 0},
    };
    for (const entry& c : cases) {
        edition = c.ed;
        game_state = static_cast<short>(c.state);
        continue_game = false;
        level = 1;
        done_options = false;
        frames_shown = frames_after_end = 0;
        hold(c.held);
        if (c.before) c.before();
        timer_2 = c.timer;
        // The exit clears done_options: count the frames shown while it was set.
        run_screen(*c.screen);
        EXPECT_GT(frames_shown, 0) << c.what;
        EXPECT_EQ(frames_after_end, 0) << c.what;
        hold(none);
    }
}

}  // namespace
