// Animated text (a sliding marquee and a typewriter) and the one-line keyboard text entry.
// Every call is one step; the caller decides how often to step (per drawn frame or per tick).
#include "engine/effects.h"

#include <cstring>

#include "engine/drawing_way.h"
#include "engine/state_trace.h"

namespace {

const FONT* font_of(DATAFILE* the_datafile, int da_font) {
    if (da_font < 0 || the_datafile == nullptr) return font;
    return static_cast<const FONT*>(the_datafile[da_font].dat);
}

int keyboard_pressed() {
    return keypressed();
}
int keyboard_read() {
    return readkey();
}
void keyboard_clear() {
    clear_keybuf();
}

// Calls left in the repeat pause after a typed character.
int key_delay = 0;

}  // namespace

keyboard_source keyboard_input_source = {keyboard_pressed, keyboard_read, keyboard_clear};

void init_string(string_typ* string_struct, int _x, int _y, int _text_width, int _text_height,
                 const char* string, int _color) {
    string_struct->x = _x;
    string_struct->y = _y;
    string_struct->text_width = _text_width;
    string_struct->text_height = _text_height;
    string_struct->color = _color;
    string_struct->x_vel = 0;
    string_struct->y_vel = 0;
    string_struct->state = 1;
    string_struct->delay = 5;
    std::strncpy(string_struct->da_string, string, sizeof string_struct->da_string - 1);
    string_struct->da_string[sizeof string_struct->da_string - 1] = '\0';
    string_struct->move_flag = false;
}

void scrolling_marquee(DATAFILE* the_datafile, BITMAP* bmp, int da_font, string_typ* string_struct,
                       int start_x, int start_y, int end_x, int end_y) {
    string_typ& s = *string_struct;
    if (!s.move_flag) {
        s.x = start_x;
        s.y = start_y;
        s.move_flag = true;
    } else {
        if (s.x < end_x) s.x += s.x_vel;
        if (s.y < end_y) s.y += s.y_vel;
        // Arrived: the next call starts over from the start point.
        if (s.x >= end_x && s.y >= end_y) s.move_flag = false;
    }
    draw_text(bmp, font_of(the_datafile, da_font), s.da_string, s.x, s.y, s.color, _textmode);
}

void tech_print(DATAFILE* the_datafile, BITMAP* tmp, int da_font, string_typ* string_struct) {
    string_typ& s = *string_struct;
    if (!s.move_flag) {
        s.move_flag = true;
        s.counter = 0;
        s.state = 0;
        return;
    }
    if (s.counter < static_cast<int>(std::strlen(s.da_string))) {
        if (s.state >= s.delay) {
            // The caller keeps the bitmap, so the characters accumulate one by one.
            char one[2] = {s.da_string[s.counter], '\0'};
            textout_ex(tmp, font_of(the_datafile, da_font), one,
                       s.x + (s.counter % 80) * s.text_width, s.y + (s.counter / 80) * s.text_width,
                       s.color, _textmode);
            s.counter++;
            s.state = 0;
        } else {
            s.state++;
        }
    } else {
        s.move_flag = false;
    }
}

void deystroy_string(string_typ* string_struct) {
    string_typ& s = *string_struct;
    s.x = s.y = 0;
    s.text_width = s.text_height = 0;
    s.color = 0;
    s.x_vel = s.y_vel = 0;
    s.state = 0;
    s.delay = 0;
    s.da_string[0] = '\0';
    s.move_flag = false;
}

void get_keyboard_input(char* words, int max_length, int delay) {
    // A held key would repeat into the text: discard what arrives during the pause.
    if (delay > 0 && key_delay > 0) {
        keyboard_input_source.clear();
        key_delay--;
        // For window tests: a key that arrives from now on is taken.
        if (key_delay == 0) trace_event("text_key");
    }
    if (!keyboard_input_source.pressed()) return;

    int length = static_cast<int>(std::strlen(words));
    int key = keyboard_input_source.read() & 0xff;
    if (key == 8) {
        if (length > 0) words[length - 1] = '\0';
        trace_event("text_key");
        return;
    }
    if (key == 10 || key == 13 || key == 27) return;
    if (length < max_length) {
        words[length] = static_cast<char>(key);
        words[length + 1] = '\0';
    }
    if (delay > 0)
        key_delay = delay;
    else
        trace_event("text_key");
}

void reset_keyboard_input() {
    key_delay = 0;
}
