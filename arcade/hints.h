// The key hints of the front-end screens. The two editions share their pictures but not their
// keys, and the operator may change the controller, so the pictures carry no key names: each
// hint is built here from player 1's controller in the running edition and printed by the screen.
#pragma once
#include <allegro.h>

#include <string>

// Player 1's button 1 ("A"), with another key that works as well first ("ENTER OR RIGHT CTRL").
std::string button1_keys(const char* also = nullptr);
// The title's: "PRESS A TO START", or without "PRESS" where that would not fit the screen in `f`.
std::string start_hint(const FONT* f, const char* also = nullptr);
// The car selection's help line ("LEFT/RIGHT CAR  UP/DOWN COLOUR  S STRIPES  A GO") and the
// weapons choice's ("LEFT/RIGHT CHOOSE  A GO").
std::string car_stage_hint();
std::string weapons_hint();
// A hint centred across the screen with its top at y, in white.
void draw_hint(BITMAP* bmp, const FONT* f, int y, const std::string& text);
// The top of a one-line hint in `f` centred in the height of a band from y1 to y2.
int hint_y_in_band(const FONT* f, int y1, int y2);
