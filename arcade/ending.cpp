// The champion ending (state 7): after the last track is won, ten lines slide across the screen
// or type themselves out, one after another, until the player presses Enter. The text moves
// once per drawn frame, so its pace follows the frame rate: the window draws it at a fixed 60
// frames a second, where every other screen draws once per logic tick.
#include <allegro.h>

#include <cstring>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/timers.h"

namespace {

struct ending_line {
    const char* text;
    int x_vel;  // a sliding line when non-zero
    int delay;  // a typed line: frames between letters, minus one
};

const ending_line lines[ENDING_LINES] = {
    {"Congratulations!", 1, 0},      {"You are the Champ!", 1, 0},
    {"The world Tournament", 0, 8},  {"is comming soon", 0, 8},
    {"So be ready to", 0, 8},        {"defend you title", 0, 8},
    {"Because there are", 0, 8},     {"many racers like you!", 0, 15},
    {"All over the world!!", 0, 20}, {"Press Enter to continue", 0, 20},
};

constexpr int LAST_SLIDING_LINE = 1;
constexpr int ENTER_FROM_LINE = 9;  // Enter counts once "All over the world!!" has been shown

// The typed lines start at x 10 and give each letter a 32-pixel cell.
constexpr int TYPED_X = 10;
constexpr int LETTER_CELL = 32;

}  // namespace

int ending_letter_step(const FONT* f, const char* line) {
    // A line too long for the screen at 32 pixels a letter ("Press Enter to continue" needs
    // 746) closes its letters up until its last letter ends at the screen's edge.
    const int letters = static_cast<int>(std::strlen(line));
    if (letters < 2) return LETTER_CELL;
    const char last[2] = {line[letters - 1], '\0'};
    const int room = GAME_SCREEN_W - TYPED_X - text_length(f, last);
    return room >= (letters - 1) * LETTER_CELL ? LETTER_CELL : room / (letters - 1);
}

void ending_set_line(int line) {
    if (line < 0 || line >= ENDING_LINES) return;
    const ending_line& l = lines[line];
    std::strncpy(title_struct.da_string, l.text, sizeof title_struct.da_string - 1);
    title_struct.da_string[sizeof title_struct.da_string - 1] = '\0';
    if (l.x_vel) {
        title_struct.x_vel = l.x_vel;
    } else {
        title_struct.delay = l.delay;
        title_struct.text_width = ending_letter_step(fe_font(BIG_LARGE_FONT), l.text);
    }
}

void ending_enter() {
    fe_play_music(MUSIC_NOT_QUALIFIED);
    load_game_data(bigpics_data, "bigpics.dat");
    fe_new_bitmap(buffer, GAME_SCREEN_W, GAME_SCREEN_H);
    fe_fade_in();
    selection_counter = 0;  // the line number
    fe_clear_screen();
}

void ending_tick() {
    ending_set_line(selection_counter);
    if ((key[KEY_ENTER] && selection_counter >= ENTER_FROM_LINE) || key[KEY_ESC])
        done_options = true;
}

void ending_draw() {
    DATAFILE* d = bigpics_data;
    if (selection_counter <= LAST_SLIDING_LINE) {
        clear_bitmap(buffer);
        scrolling_marquee(d, buffer, BIG_LARGE_FONT, &title_struct, -200, 200, GAME_SCREEN_W, 200);
    } else {
        title_struct.x = TYPED_X;
        title_struct.y = 200;
        tech_print(d, buffer, BIG_LARGE_FONT, &title_struct);
    }
    if (!title_struct.move_flag) {
        clear_bitmap(buffer);
        fe_rest(800);
        selection_counter++;
    }
    fe_show(buffer);
}

void ending_exit() {
    fe_fade_out();
    title_struct.text_width = LETTER_CELL;
    unload_game_data(bigpics_data);
    fe_free_bitmap(buffer);
    game_state = STATE_HIGH_SCORES;
    done_options = false;
    selection_counter = 1;
    game_over = false;
}

// Its lines move once per drawn frame: the window draws them at a fixed rate.
const screen_steps fe_ending = {ending_enter, ending_tick, ending_draw, ending_exit,
                                PACE_FIXED_RATE};
