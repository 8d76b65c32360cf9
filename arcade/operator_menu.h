// The operator's settings menus: the arcade's "Soft Dip" and the two-player edition's "OPTIONS"
// are both dip_switches, a list of rows whose values are copied in from the settings on entry
// and written back on leaving. This is what their ticks share: the highlight moves, a switch row
// flips, a number row steps, every row is kept in its bounds.
#pragma once

// The rows both menus begin with, in this order.
enum common_row {
    ROW_LAPS,
    ROW_TRACK_ITEMS,
    ROW_RACERS,
    ROW_VSYNC,
    ROW_LILMAP,
    ROW_SOUND,
    ROW_MUSIC,
    COMMON_ROWS
};

enum operator_row_kind { ROW_NUMBER, ROW_SWITCH, ROW_EXIT };

struct operator_row {
    const char* text;
    operator_row_kind kind;
    int low, high;  // bounds of a number row
};

// The common rows' descriptions.
extern const operator_row common_rows[COMMON_ROWS];
// The common rows' values from the settings (switches as 0 or 1), and back into them.
void common_values_in(int* values);
void common_values_out(const int* values);

// Fills dip_switches with the rows (the last one is "Exit") at the menu's place and colours.
void build_operator_menu(const operator_row* rows, int count, int text_colour, int highlight);
// A menu opening: the highlight on the first row.
void open_operator_menu();
// The menu part of one tick (after the controller refresh): up/down move the highlight, Esc ends
// the screen (skipping this tick's change), left/right change the highlighted value once per
// repeat period, then every number is clamped; the state trace notes each change's outcome
// ("menu_value ROW VALUE", also when the bound holds the value). Returns true when button 1 is
// held on "Exit".
bool operator_menu_tick(const operator_row* rows, int count);
