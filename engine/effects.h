// Animated text (a sliding marquee and a typewriter) and the one-line keyboard text entry.
#pragma once
#include <allegro.h>

struct string_typ {
    int x = 0;
    int y = 0;
    int x_vel = 0;
    int y_vel = 0;
    int counter = 0;  // typewriter: next character
    int state = 0;    // typewriter: ticks waited
    int color = 0;
    int text_width = 0;
    int text_height = 0;
    char da_string[40] = {};
    int delay = 0;
    bool move_flag = false;  // the animation is running
};

void init_string(string_typ* string_struct, int _x, int _y, int _text_width, int _text_height,
                 const char* string, int _color);
void scrolling_marquee(DATAFILE* the_datafile, BITMAP* bmp, int da_font, string_typ* string_struct,
                       int start_x, int start_y, int end_x, int end_y);
void tech_print(DATAFILE* the_datafile, BITMAP* tmp, int da_font, string_typ* string_struct);
void deystroy_string(string_typ* string_struct);

// One step of a line editor on `words`: appends one typed character (at most max_length),
// backspace removes one; after a typed character the next `delay` calls discard input. Once a
// typed key has been dealt with and the next one would be taken, the state trace notes
// "text_key".
void get_keyboard_input(char* words, int max_length, int delay);
// Forgets a pending repeat pause (a new text entry starts fresh).
void reset_keyboard_input();

// Where get_keyboard_input reads its keys: Allegro's keyboard buffer, or a scripted source in
// tests (Allegro's keyboard cannot be installed without a display).
struct keyboard_source {
    int (*pressed)();
    int (*read)();
    void (*clear)();
};
extern keyboard_source keyboard_input_source;
