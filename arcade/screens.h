// The front-end screens both programs share, and their pieces: entry, one logic tick, one frame
// and exit, gathered into one screen_steps record per screen. Tests run the pieces directly: the
// *_begin() parts of an entry set the screen's variables without loading anything, and with the
// off-screen presentation nothing fades, plays music, waits or touches the screen.
#pragma once
#include <allegro.h>

#include <string>

#include "arcade/state_loop.h"
#include "engine/controller.h"

// The shared screens, as each program's screen table lists them (arcade/state_loop.h).
extern const screen_steps fe_title;        // title and attract
extern const screen_steps fe_selection;    // car and weapon selection
extern const screen_steps fe_soft_dip;     // the operator's "Soft Dip" menu
extern const screen_steps fe_race;         // the race
extern const screen_steps fe_result;       // result screen and the campaign
extern const screen_steps fe_high_scores;  // "TOP RACERS"
extern const screen_steps fe_ending;       // champion ending
extern const screen_steps fe_shut_down;    // shut-down

// Title and attract (arcade/title.cpp).
void title_enter();
void title_begin();  // the variable resets of the entry
void title_load();   // the pictures, cars, palette and background of the entry
void title_tick();
void title_draw();
void title_exit();
// The title's rules, in the order its tick applies them; the two-player title reuses them.
bool title_esc_tick();           // Esc: shut-down; true when it fired
void title_picture_tick();       // the first picture gives way after three seconds
bool title_demo_tick();          // 30 idle seconds start the demo; true when it fired
void title_animation_tick();     // the passing cars, the spinning logo, the dropping emblem
void title_operator_key_tick();  // F2: the operator menu
// The first or the second picture, with the animation or the resting logo and emblem over the
// second when `animation`.
void draw_title_scene(BITMAP* bmp, bool first_picture, bool animation);
void draw_title_credit_line(BITMAP* bmp);
// The key hint on the title's dark band, under both pictures.
void draw_title_hint(BITMAP* bmp, const std::string& hint);

// Car and weapon selection (arcade/selection.cpp).
void selection_enter();
void selection_tick();
void selection_draw();
void selection_exit();
// The two colour steps of the car stage and the second-colour button, on (color_1, color_2).
void selection_colour_up();
void selection_colour_down();
void selection_second_colour();
// The car is chosen (both cars, with two players): "WEAPONS SELECT" follows.
void begin_weapons_stage();
// The weapons stage (two seconds of patience, then left/right and button 1), which ends the
// screen with `next_state`; its frame.
void weapons_stage_tick(int next_state);
void draw_weapons_stage(BITMAP* bmp);
// The car of `type` recoloured through color_map, spinning at rotate_it and scaled by zoom_in
// with its corner at (x, the car row).
void draw_spinning_car(BITMAP* bmp, int type, int x);
// The car stage of one player: the overlay, the highlighted car spinning in its place in the row
// and the other three plain, and the keys on the overlay's help band.
void draw_car_row(BITMAP* bmp);
// A help line with the keys where the car stage has its help band, in both stages.
void draw_selection_hint(BITMAP* bmp, const std::string& hint);

// Race state (arcade/race_entry.cpp): the data files, the track's music and play_game.
void race_enter();
void race_exit();

// Soft DIP switch menu (arcade/soft_dip.cpp), built at start-up.
void build_dip_switches();
void dip_enter();
void dip_begin();  // highlight and values from the settings
void dip_tick();
void dip_draw();
void dip_finish();  // writes the values back into the settings
void dip_exit();
// The control type the "Controller" value turns into, given the installed joysticks.
int dip_controller_choice(int value, int joysticks);

// Result screen and campaign (arcade/result.cpp).
void result_enter();
void result_begin();  // the campaign decisions of the entry
void result_tick();
void result_draw();
void result_exit();
// The last track of the campaign has been won.
bool result_beat_the_game();
// The pieces the two-player result screen shares: the pictures, background and preview bitmap
// of the entry; the next track (or the end of a won campaign) with its preview and music; YES
// and NO on selection_counter by left and right; "CONTINUE??" with its countdown and YES/NO;
// "Get ready for track %d" in font `f` with the preview.
constexpr int CHOICE_YES = 1, CHOICE_NO = 2;  // selection_counter on the continue question
void result_load();
void advance_campaign();
void choose_yes_or_no(const controller& c);
void draw_continue_body(BITMAP* bmp);
void draw_track_preview(BITMAP* bmp, const FONT* f);
// The preview of race_track's map, two pixels a tile, into a 300 x 300 bitmap: every tile in
// its own colour, as the race will show it.
void paint_track_preview(BITMAP* preview);
// A track the race refused to run on: its file named, and that the campaign skipped it.
void draw_refused_track(BITMAP* bmp);

// Champion ending (arcade/ending.cpp).
void ending_enter();
void ending_tick();
void ending_draw();
void ending_exit();
// Sets title_struct to ending line `line`; lines past the last change nothing.
void ending_set_line(int line);
// The letter step of a typed line of the ending in font `f`: 32 pixels, or less for a line that
// would otherwise run off the screen.
int ending_letter_step(const FONT* f, const char* line);
constexpr int ENDING_LINES = 10;

// High-score entry and "TOP RACERS" (arcade/high_score_screen.cpp).
void name_entry_reset();  // the next name entry starts afresh
void name_entry_tick();   // one tick of the name entry inside the result screen
void name_entry_draw(BITMAP* bmp);
// One tick of a name entry into `name` for `points`: typing, and on Enter (once it is let go)
// the entry into the table; true when it was entered. The first tick after name_entry_reset
// forgets the keys typed before.
bool name_entry_step(char* name, int points);
void name_entry_draw_for(BITMAP* bmp, const char* name);
bool name_entry_wanted();  // the player's points qualify for the table
void high_scores_enter();
void high_scores_tick();
void high_scores_draw();
void high_scores_exit();

// Shut-down (arcade/shut_down.cpp).
void shut_down();

// The campaign's points and the high-score table (arcade/campaign_points.cpp).
void forget_settled_points();   // a new campaign: no points of it are in the table yet
void settle_points(int racer);  // the racer's points so far are in the table, or had their chance
void settle_campaign();         // the campaign is over: none of its points go in again
// "Cpu %d" with the racer's points, when they are new and qualify; true when entered.
bool enter_cpu_points(int racer);
// Shut-down: "Player 1" and the CPU racers, for the points not yet settled.
void enter_unsettled_points();
void save_table();  // the table to its file, at once

// The tiled background that scrolls diagonally behind several screens (arcade/backdrop.cpp).
void setup_backdrop();  // bufferz as the title sets it up
void backdrop_tick();   // the per-tick scroll step
void draw_backdrop();   // tiles into bufferz.screen2, window into bufferz.screen1
