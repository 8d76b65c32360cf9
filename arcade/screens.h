// The pieces of the front-end screens. Each screen is entry, one logic tick, one frame and exit;
// its state_xxx() in arcade/frontend.h runs them with run_tick_loop. Tests run the pieces
// directly: the *_begin() parts of an entry set the screen's variables without loading anything,
// and with frontend_headless set nothing fades, plays music, waits or touches the screen.
#pragma once
#include <allegro.h>

// The screen size every front-end screen is composed at.
constexpr int FE_SCREEN_W = 640;
constexpr int FE_SCREEN_H = 480;

// Presentation (arcade/presentation.cpp). With frontend_headless set these do nothing, so the
// screens' logic runs without a window, a sound driver or timers.
extern bool frontend_headless;
void fe_fade_in();  // to the palette of "bigpics.dat"
void fe_fade_out();
void fe_play_music(int piece);  // "music.dat" object, looping; only when mus_ok
void fe_stop_music();
void fe_clear_screen();
void fe_show(BITMAP* frame);      // retrace wait when vsync_on, then the frame to the screen
void fe_show_now(BITMAP* frame);  // the frame to the screen without waiting
void fe_rest(int ms);
void fe_wait_key_release(int scancode);  // spins until Allegro reports the key released
// Creates (or re-creates) a bitmap in `slot`, cleared; destroys what the slot held.
void fe_new_bitmap(BITMAP*& slot, int w, int h);
void fe_free_bitmap(BITMAP*& slot);
// A font of "bigpics.dat".
const FONT* fe_font(int index);
// Queues a sample for the front end's listener box (0, 0)-(10, 10).
void fe_queue_sound(int slot);

// Title and attract (arcade/title.cpp).
void title_enter();
void title_begin();  // the variable resets of the entry
void title_tick();
void title_draw();
void title_exit();

// Car and weapon selection (arcade/selection.cpp).
void selection_enter();
void selection_tick();
void selection_draw();
void selection_exit();
// The two colour steps of the car stage and the second-colour button, on (color_1, color_2).
void selection_colour_up();
void selection_colour_down();
void selection_second_colour();

// Soft DIP switch menu (arcade/soft_dip.cpp).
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

// Champion ending (arcade/ending.cpp).
void ending_enter();
void ending_tick();
void ending_draw();
void ending_exit();
// Sets title_struct to ending line `line`; lines past the last change nothing.
void ending_set_line(int line);
constexpr int ENDING_LINES = 10;

// High-score entry and "TOP RACERS" (arcade/high_score_screen.cpp).
void name_entry_reset();  // the next name entry starts afresh
void name_entry_tick();   // one tick of the name entry inside the result screen
void name_entry_draw(BITMAP* bmp);
bool name_entry_wanted();  // the player's points qualify for the table
void high_scores_enter();
void high_scores_tick();
void high_scores_draw();
void high_scores_exit();
