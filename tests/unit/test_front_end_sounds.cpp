// Every sample a screen asks for is heard, also what the tick that ends the screen asks for,
// although no frame of that tick is drawn. Each screen of both editions runs through the state
// loop's steps until its own rule ends it, with a recorder in place of the sound driver; the
// table lists, per screen, the samples waiting when it ended, and each must reach the driver.
#include <algorithm>
#include <vector>

#include "arcade/fe_services.h"
#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "tests/unit/versus_test.h"

namespace {

// A sound file of distinct samples, so the recorder can tell which slot the queue played.
SAMPLE samples[MAX_SOUND_SLOTS];
DATAFILE sound_file[MAX_SOUND_SLOTS + 1];

int frames_shown = 0;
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

// The screen's own tick, and after each tick the slots waiting for the next service.
const screen_steps* watched = nullptr;
std::vector<int> waiting;
void watched_tick() {
    watched->tick();
    waiting.clear();
    for (int i = 0; i < edition->num_sound_slots; i++)
        if (soundfx[i].queue_sound) waiting.push_back(i);
}

// The race's Esc arrives while the start lights count (second 1 of the countdown).
bool esc_in_countdown = false;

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

class front_end_sounds : public versus_game_folder_test {
   protected:
    void SetUp() override {
        versus_game_folder_test::SetUp();
        for (int i = 0; i < MAX_SOUND_SLOTS; i++)
            sound_file[i] = {&samples[i], DAT_SAMPLE, 0, nullptr};
        sound_file[MAX_SOUND_SLOTS] = {nullptr, DAT_END, 0, nullptr};
        sound_data = sound_file;
        play_sample_was = queue_play_sample;
        queue_play_sample = record_play;
        counting = offscreen_presentation;
        counting.show = [](BITMAP*, int, int, int, int) { frames_shown++; };
        counting.next_frame = [](frame_pace pace) {
            offscreen_presentation.next_frame(pace);
            if (esc_in_countdown) key[KEY_ESC] = timer_2 == 1;
        };
        presentation = &counting;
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
    int (*play_sample_was)(SAMPLE*, int, int, int, int) = nullptr;
    presentation_ops counting;
};

TEST_F(front_end_sounds, what_the_last_tick_of_each_screen_asks_for_is_heard) {
    struct entry {
        const char* what;
        const edition_rules* ed;
        const screen_steps* screen;
        int state;   // game_state on entry
        input held;  // what ends it, held from the first tick
        std::vector<int> last_samples;
        void (*before)() = nullptr;
    };
    const input esc = only(&input::esc), b1 = only(&input::b1);
    input esc_b1 = esc;
    esc_b1.b1 = true;
    const std::vector<int> nothing;
    const entry cases[] = {
        {"title, Esc", &arcade_edition, &fe_title, STATE_TITLE, esc, nothing},
        {"selection, weapons chosen",
         &arcade_edition,
         &fe_selection,
         STATE_SELECTION,
         b1,
         {SND_WEAPONS_CONFIRMED},
         handed_over_at_weapons},
        // Esc ends the screen, and the same tick's button 1 still picks the car.
        {"selection, Esc with a car picked",
         &arcade_edition,
         &fe_selection,
         STATE_SELECTION,
         esc_b1,
         {SND_CHOSE_CAR_1},
         handed_over},
        {"soft dip, Esc", &arcade_edition, &fe_soft_dip, STATE_OPERATOR_MENU, esc, nothing},
        {"result, next track", &arcade_edition, &fe_result, STATE_RESULT, b1, nothing},
        {"top racers, button 1", &arcade_edition, &fe_high_scores, STATE_HIGH_SCORES, b1, nothing},
        {"ending, Esc", &arcade_edition, &fe_ending, STATE_ENDING, esc, nothing},
        {"versus title, Esc", &versus_edition, &vs_title, STATE_TITLE, esc, nothing},
        {"versus selection, weapons chosen",
         &versus_edition,
         &vs_selection,
         STATE_SELECTION,
         b1,
         {SND_WEAPONS_CONFIRMED},
         at_weapons},
        {"options, Esc", &versus_edition, &vs_options, STATE_OPERATOR_MENU, esc, nothing},
        {"versus result, Esc", &versus_edition, &vs_result, STATE_RESULT, esc, nothing},
    };
    for (const entry& c : cases) {
        SCOPED_TRACE(c.what);
        edition = c.ed;
        game_state = static_cast<short>(c.state);
        continue_game = false;
        level = 1;
        done_options = false;
        selection_one = false;
        sound_ok = true;
        init_sound_slots();
        plays.clear();
        frames_shown = 0;
        hold(c.held);
        if (c.before) c.before();
        timer_2 = 2;  // past every screen's first seconds without input
        screen_steps steps = *c.screen;
        watched = c.screen;
        steps.tick = watched_tick;
        run_screen(steps);
        EXPECT_GT(frames_shown, 0);
        EXPECT_EQ(waiting, c.last_samples);
        EXPECT_EQ(heard_after_last_frame(), c.last_samples);
        hold(none);
    }
}

// The race's last tick: Esc while the start lights count, whose beep that tick asks for.
TEST_F(front_end_sounds, the_sound_of_the_tick_that_ends_a_race_is_heard) {
    edition = &arcade_edition;
    game_state = STATE_RACE;
    level = 1;
    sound_ok = true;
    init_sound_slots();
    plays.clear();
    frames_shown = 0;
    esc_in_countdown = true;
    run_screen(fe_race);
    EXPECT_EQ(game_state, STATE_SHUT_DOWN);
    EXPECT_GT(frames_shown, 0);
    EXPECT_EQ(heard_after_last_frame(), std::vector<int>{SND_COUNTDOWN});
}

}  // namespace
