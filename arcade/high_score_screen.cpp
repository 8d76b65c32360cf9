// The two screens of the high-score table: the name entry that ends a campaign on the result
// screen when the points beat the lowest row, and "TOP RACERS" (state 6), shown after every
// campaign and after each demo race of the attract cycle.
#include <allegro.h>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/effects.h"
#include "engine/highscores.h"
#include "engine/settings.h"
#include "engine/state_trace.h"
#include "engine/timers.h"
#include "race/race.h"

namespace {

constexpr int NAME_DELAY = 2;  // calls ignored after each typed letter, against key repeat
bool name_entry_started = false;

// Frames of the table drawn since the screen began; the trace notes the second, by when the
// first has surely reached the window.
int table_frames = 0;

}  // namespace

bool name_entry_wanted() {
    return compare_new_entry(racer_info[0].record);
}

void name_entry_reset() {
    name_entry_started = false;
}

bool name_entry_step(char* name, int points) {
    if (!name_entry_started) {
        // Keys pressed while racing wait in Allegro's buffer; they are not part of the name.
        reset_keyboard_input();
        keyboard_input_source.clear();
        name_entry_started = true;
        trace_event("name_entry");
    }
    get_keyboard_input(name, HIGH_SCORE_NAME_MAX, NAME_DELAY);
    if (!key[KEY_ENTER]) return false;
    fe_wait_key_release(KEY_ENTER);
    update_highscores(name, points);
    save_table();  // a program killed later keeps the entry
    return true;
}

void name_entry_tick() {
    if (name_entry_step(temp, racer_info[0].record)) {
        settle_campaign();
        done_options = true;
        if (game_state != STATE_ENDING)
            game_state = STATE_HIGH_SCORES;  // a won campaign goes on to the ending first
        game_over = false;
    }
}

void name_entry_draw(BITMAP* bmp) {
    name_entry_draw_for(bmp, temp);
}

void name_entry_draw_for(BITMAP* bmp, const char* name) {
    const FONT* large = fe_font(BIG_LARGE_FONT);
    textout_ex(bmp, large, "Input your name!", 10, 200, rand() % 255, -1);
    textout_ex(bmp, font, "press enter when done", 200, 280, 25, -1);
    textout_ex(bmp, large, name, 100, 275, 255, -1);
}

void high_scores_enter() {
    table_frames = 0;
    load_game_data(bigpics_data, "bigpics.dat");
    fe_fade_in();
    setup_backdrop();
    fe_clear_screen();
    timer_2 = 0;
}

void high_scores_tick() {
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    if (key[KEY_ESC]) done_options = true;
    if (timer_2 > 4 || menu_controller.button1_flag) done_options = true;
    backdrop_tick();
}

void high_scores_draw() {
    draw_backdrop();
    BITMAP* bmp = bufferz.screen1;
    const FONT* large = fe_font(BIG_LARGE_FONT);
    textout_ex(bmp, large, "TOP RACERS", 150, 5, rand() % 255, -1);
    for (int i = 1; i <= NUM_HIGH_SCORES; i++) {
        int row_y = 45 * i + 45;
        textprintf_ex(bmp, large, 75, row_y, 255, -1, "%d", high_scores[i - 1].score);
        textout_ex(bmp, large, high_scores[i - 1].name, 250, row_y, 255, -1);
    }
    fe_show(bmp);
    if (++table_frames == 2) trace_event("top_racers_shown");
}

void high_scores_exit() {
    fe_fade_out();
    done_options = false;
    bufferz.deystroy_screen();
    unload_game_data(bigpics_data);
    demo_mode = false;
    game_state = STATE_TITLE;
    timer_2 = 0;
}

const screen_steps fe_high_scores = {high_scores_enter, high_scores_tick, high_scores_draw,
                                     high_scores_exit};
