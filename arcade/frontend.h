// The front end of ravix_arcade: start-up, the state loop and the screens it runs, and the
// working variables the screens share. Each state is one routine: entry actions, its own tick
// loop (engine/timers.h), exit actions; it leaves by setting game_state.
#pragma once
#include <allegro.h>

#include "engine/controller.h"
#include "engine/effects.h"
#include "engine/menu_class.h"
#include "race/screen_class.h"

// Front-end working variables.
extern bool done_options;  // the current screen is finished
extern bool exit_prog;     // ends the state loop
extern bool title_pics, title_two_animation;
extern unsigned char rotate_it;
extern float zoom_in, car_z;
extern int car_y;
extern short car_sender, drop_it, speed;
extern bool selection_one;
extern short selection_counter;
extern short selection_wait;  // repeat counter of the car selection (not "wait": POSIX has one)
extern int scroll_x, scroll_y;
extern char temp[80];
extern char level_string[24];

extern BITMAP* buffer;        // scratch bitmap, sized by each screen
extern BITMAP* lilmap;        // track preview of the result screen
extern screen_class bufferz;  // the view that scrolls the tiled backgrounds
extern menu_class dip_switches;
extern controller menu_controller;
extern string_typ title_struct;

// Start-up steps up to the state loop; returns 0, or the exit code when the program must end.
int arcade_startup();
// Runs states until exit_prog is set.
void run_state_loop();

// The states, by game_state number.
void state_title();        // 1
void state_selection();    // 2
void state_soft_dip();     // 3
void state_race();         // 4
void state_result();       // 5
void state_high_scores();  // 6
void state_ending();       // 7
void state_shut_down();    // 8

// Builds the soft DIP switch menu (start-up).
void build_dip_switches();

// The tiled background that scrolls diagonally behind several screens.
void setup_backdrop();  // bufferz as the title sets it up
void backdrop_tick();   // the per-tick scroll step
void draw_backdrop();   // tiles into bufferz.screen2, window into bufferz.screen1
