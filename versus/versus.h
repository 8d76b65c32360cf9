// ravix_versus, the two-player edition: its program (screen table, start-up hooks, edition
// rules), its own screens, and the working variables it adds to the shared front end: player 2's
// menu controller, highlight and pick, and the mode menu.
#pragma once
#include "arcade/state_loop.h"
#include "engine/controller.h"
#include "engine/menu_class.h"

extern const front_end_program versus_program;

extern controller menu_controller2;  // player 2's input in the selection and the result screen
extern short selection_counter2;     // player 2's highlighted car, 1..4
extern bool chose, chose2;           // two-player selection: player 1 / player 2 has picked
extern menu_class consol;            // the mode menu on the title
extern char temp2[80];               // player 2's name entry

// The mode menu's rows, in order.
enum mode_row {
    MODE_1P_ARCADE,
    MODE_1P_QUICK,
    MODE_2P_ARCADE,
    MODE_2P_QUICK,
    MODE_OPTIONS,
    MODE_EXIT,
    MODE_ROWS
};

// The screens it changes.
extern const screen_steps vs_title;      // the title with the mode menu
extern const screen_steps vs_selection;  // car selection for one or two players
extern const screen_steps vs_options;    // "OPTIONS", also the set-up of a quick race
extern const screen_steps vs_race;       // the race, as the arcade's but with its game type
extern const screen_steps vs_result;     // continues per player

// Start-up: the options menu (dip_switches) and the mode menu.
void build_versus_menus();
void build_options_menu();

// Title (versus/title.cpp).
void vs_title_enter();
void vs_title_begin();  // the variable resets of the entry
void vs_title_tick();
void vs_title_draw();
void vs_title_exit();
// Applies mode menu row `row`: mode, player count and next state.
void apply_mode_row(int row);

// Options (versus/options.cpp).
void options_enter();
void options_begin();  // highlight and values from the settings
void options_tick();
void options_draw();
void options_finish();  // writes the values back into the settings
void options_exit();
// Player 1's and player 2's control types from the "Controller" values, given the installed
// joysticks: a joystick that is not there gives the player's own keyboard layout, and player 2
// never shares player 1's device.
void options_controller_choice(int value1, int value2, int joysticks, int& type1, int& type2);

// Car selection (versus/selection.cpp).
void vs_selection_enter();
void vs_selection_tick();
void vs_selection_draw();
void vs_selection_exit();
// The colour steps of the two-player edition on one player's colours: up and button 2 count up,
// down counts down, and colour 0 is skipped both ways.
unsigned char colour_step_up(unsigned char c);
unsigned char colour_step_down(unsigned char c);

// Result screen (versus/result.cpp).
void vs_result_enter();
void vs_result_begin();  // the campaign decisions of the entry
void vs_result_tick();
void vs_result_draw();
void vs_result_exit();
