// The front end's working variables, shared by the screens of both editions: every global the
// screens hand to one another, in one place. The settings and campaign variables the race also
// reads are in engine/settings.h.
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
