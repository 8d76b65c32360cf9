// The front end's key hints, named from player 1's controller (arcade/hints.h).
#include "arcade/hints.h"

#include "arcade/frontend.h"
#include "engine/controller.h"
#include "engine/presentation.h"

namespace {

// Every hint takes its key names from player 1's current control type, so a change of controller
// changes the hint text too.
const char* name(controller_input in) {
    return input_name(menu_controller.control_type, in);
}

// "LEFT/RIGHT", "A/D", "UP/DOWN".
std::string pair(controller_input a, controller_input b) {
    return std::string(name(a)) + "/" + name(b);
}

}  // namespace

std::string button1_keys(const char* also) {
    const std::string b1 = name(INPUT_BUTTON1);
    // With `also` given, that key comes first and button 1 second, joined by " OR ". With null,
    // the result is button 1's name alone.
    return also ? std::string(also) + " OR " + b1 : b1;
}

std::string start_hint(const FONT* f, const char* also) {
    const std::string hint = button1_keys(also) + " TO START";
    const std::string pressed = "PRESS " + hint;
    // The full text must leave 40 pixels of the screen's width free. Otherwise the shorter hint
    // without "PRESS " is returned, even if that one does not fit either.
    return text_length(f, pressed.c_str()) <= GAME_SCREEN_W - 40 ? pressed : hint;
}

std::string car_stage_hint() {
    return pair(INPUT_LEFT, INPUT_RIGHT) + " CAR  " + pair(INPUT_UP, INPUT_DOWN) + " COLOUR  " +
           name(INPUT_BUTTON2) + " STRIPES  " + name(INPUT_BUTTON1) + " GO";
}

std::string weapons_hint() {
    return pair(INPUT_LEFT, INPUT_RIGHT) + " CHOOSE  " + name(INPUT_BUTTON1) + " GO";
}

// The hint is centred on GAME_SCREEN_W, not on bmp's width. A text wider than the screen gets a
// negative x.
void draw_hint(BITMAP* bmp, const FONT* f, int y, const std::string& text) {
    // The title draws into a buffer wider than the screen.
    const int x = (GAME_SCREEN_W - text_length(f, text.c_str())) / 2;
    textout_ex(bmp, f, text.c_str(), x, y, 255, -1);
}

int hint_y_in_band(const FONT* f, int y1, int y2) {
    // For example, a band from 100 to 119 is 20 rows; with a font 8 high, the top is 100 + 12 / 2
    // = 106. An odd leftover row goes below the text.
    return y1 + (y2 - y1 + 1 - text_height(f)) / 2;
}
