// Placeholder: animated text and text entry are being written.
#include "engine/effects.h"

void init_string(string_typ*, int, int, int, int, const char*, int) {}
void scrolling_marquee(DATAFILE*, BITMAP*, int, string_typ*, int, int, int, int) {}
void tech_print(DATAFILE*, BITMAP*, int, string_typ*) {}
void deystroy_string(string_typ*) {}
void get_keyboard_input(char*, int, int) {}
void reset_keyboard_input() {}
