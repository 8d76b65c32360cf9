// The end of a screen: every screen of both editions, run through its steps as the state loop
// runs them and ended by its own rule, shows nothing more once the tick that ended it has run,
// yet what that tick asked to hear reaches the sound driver (a recorder here); the race's last
// tick too.
#include <unistd.h>

#include <vector>

#include "arcade/fe_services.h"
#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "tests/unit/versus_test.h"

namespace {

int frames_shown = 0, frames_after_end = 0;

// A sound file of distinct samples, so the recorder can tell which slot the queue played.
SAMPLE samples[MAX_SOUND_SLOTS];
DATAFILE sound_file[MAX_SOUND_SLOTS + 1];

struct played {
    int sample, after_frames;
};
std::vector<played> plays;

int record_play(SAMPLE* s, int, int, int, int) {
    plays.push_back({static_cast<int>(s - samples), frames_shown});
    return -1;  // no voice: the slot is free again at its next check
}

// The samples the driver got after the screen's last frame was shown.
std::vector<int> heard_after_last_frame() {
    std::vector<int> out;
    for (const played& p : plays)
        if (p.after_frames == frames_shown) out.push_back(p.sample);
    return out;
}

// The race's Esc arrives while the start lights count (second 1 of the countdown).
bool esc_in_countdown = false;

// The off-screen presentation, counting the frames shown and those shown after the end.
presentation_ops counting_presentation() {
    presentation_ops p = offscreen_presentation;
    p.show = [](BITMAP*, int, int, int, int) {
        frames_shown++;
        if (done_options) frames_after_end++;
    };
    p.next_frame = [](frame_pace pace) {
        offscreen_presentation.next_frame(pace);
        if (esc_in_countdown) key[KEY_ESC] = timer_2 == 1;
    };
    return p;
}

// What the title hands the arcade's car selection: its pictures and scratch bitmap.
void handed_over() {
    title_load();
    fe_new_bitmap(buffer, 32, 32);
}
void handed_over_at_weapons() {
    handed_over();
    selection_one = true;
}
void at_weapons() {
    selection_one = true;
}

// A screen entered at its state and ended by `held`, held from its first tick.
struct screen_end {
    const char* what;
    const edition_rules* ed;
    const screen_steps* screen;
    int state;   // game_state on entry
    input held;  // what ends it, held from the first tick
    int timer;   // timer_2 before the entry (most entries restart it)
    void (*before)() = nullptr;
};

const input esc = only(&input::esc), b1 = only(&input::b1);

class frames : public versus_game_folder_test {
   protected:
    void SetUp() override {
        versus_game_folder_test::SetUp();
        counting = counting_presentation();
        presentation = &counting;
        for (int i = 0; i < MAX_SOUND_SLOTS; i++)
            sound_file[i] = {&samples[i], DAT_SAMPLE, 0, nullptr};
        sound_file[MAX_SOUND_SLOTS] = {nullptr, DAT_END, 0, nullptr};
        sound_data = sound_file;
        play_sample_was = queue_play_sample;
        queue_play_sample = record_play;
    }
    void TearDown() override {
        presentation = &offscreen_presentation;
        queue_play_sample = play_sample_was;
        sound_data = nullptr;
        esc_in_countdown = false;
        hold(none);
        hold2(none);
        versus_game_folder_test::TearDown();
    }
    // The state the state loop would leave for the screen, and the input that ends it.
    static void begin(const screen_end& c) {
        edition = c.ed;
        game_state = static_cast<short>(c.state);
        continue_game = false;
        level = 1;
        done_options = false;
        selection_one = false;
        sound_ok = true;
        init_sound_slots();
        frames_shown = frames_after_end = 0;
        plays.clear();
        hold(c.held);
        if (c.before) c.before();
        timer_2 = c.timer;
    }
    presentation_ops counting;
    int (*play_sample_was)(SAMPLE*, int, int, int, int) = nullptr;
};

TEST_F(frames, no_screen_shows_a_frame_after_the_tick_that_ended_it) {
    const screen_end cases[] = {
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
    for (const screen_end& c : cases) {
        begin(c);
        // The exit clears done_options: count the frames shown while it was set.
        run_screen(*c.screen);
        EXPECT_GT(frames_shown, 0) << c.what;
        EXPECT_EQ(frames_after_end, 0) << c.what;
        hold(none);
    }
}

// The screen's own tick, and after each tick the slots waiting for the next service.
const screen_steps* watched = nullptr;
std::vector<int> waiting;
void watched_tick() {
    watched->tick();
    waiting.clear();
    for (int i = 0; i < edition->num_sound_slots; i++)
        if (soundfx[i].queue_sound) waiting.push_back(i);
}

// The table lists, per screen, the samples waiting when it ended: each must reach the driver.
TEST_F(frames, what_the_last_tick_of_each_screen_asks_for_is_heard) {
    struct entry {
        screen_end end;
        std::vector<int> last_samples;
    };
    input esc_b1 = esc;
    esc_b1.b1 = true;
    const std::vector<int> nothing;
    // Past every screen's first seconds without input.
    const entry cases[] = {
        {{"title, Esc", &arcade_edition, &fe_title, STATE_TITLE, esc, 2}, nothing},
        {{"selection, weapons chosen", &arcade_edition, &fe_selection, STATE_SELECTION, b1, 2,
          handed_over_at_weapons},
         {SND_WEAPONS_CONFIRMED}},
        // Esc ends the screen, and the same tick's button 1 still picks the car.
        {{"selection, Esc with a car picked", &arcade_edition, &fe_selection, STATE_SELECTION,
          esc_b1, 2, handed_over},
         {SND_CHOSE_CAR_1}},
        {{"soft dip, Esc", &arcade_edition, &fe_soft_dip, STATE_OPERATOR_MENU, esc, 2}, nothing},
        {{"result, next track", &arcade_edition, &fe_result, STATE_RESULT, b1, 2}, nothing},
        {{"top racers, button 1", &arcade_edition, &fe_high_scores, STATE_HIGH_SCORES, b1, 2},
         nothing},
        {{"ending, Esc", &arcade_edition, &fe_ending, STATE_ENDING, esc, 2}, nothing},
        {{"versus title, Esc", &versus_edition, &vs_title, STATE_TITLE, esc, 2}, nothing},
        {{"versus selection, weapons chosen", &versus_edition, &vs_selection, STATE_SELECTION, b1,
          2, at_weapons},
         {SND_WEAPONS_CONFIRMED}},
        {{"options, Esc", &versus_edition, &vs_options, STATE_OPERATOR_MENU, esc, 2}, nothing},
        {{"versus result, Esc", &versus_edition, &vs_result, STATE_RESULT, esc, 2}, nothing},
    };
    for (const entry& c : cases) {
        SCOPED_TRACE(c.end.what);
        begin(c.end);
        screen_steps steps = *c.end.screen;
        watched = c.end.screen;
        steps.tick = watched_tick;
        run_screen(steps);
        EXPECT_GT(frames_shown, 0);
        EXPECT_EQ(waiting, c.last_samples);
        EXPECT_EQ(heard_after_last_frame(), c.last_samples);
        hold(none);
    }
}

// The race's last tick: Esc while the start lights count, whose beep that tick asks for.
TEST_F(frames, the_sound_of_the_tick_that_ends_a_race_is_heard) {
    begin({"race, Esc", &arcade_edition, &fe_race, STATE_RACE, none, 0});
    esc_in_countdown = true;
    run_screen(fe_race);
    EXPECT_EQ(game_state, STATE_SHUT_DOWN);
    EXPECT_GT(frames_shown, 0);
    EXPECT_EQ(heard_after_last_frame(), std::vector<int>{SND_COUNTDOWN});
}

}  // namespace
