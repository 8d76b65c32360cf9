// The front-end screens' services (the fe_ calls): fades, music, frames to the screen, pauses,
// scratch bitmaps, fonts and sounds, built on the presentation seam (engine/presentation.h). Off
// screen, nothing here fades, plays music, waits or touches the screen, so the screens' logic and
// their off-screen drawing run without a window, a sound driver or timers.
#pragma once
#include <allegro.h>

void fe_fade_in();  // to the palette of "bigpics.dat"
void fe_fade_out();
void fe_play_music(int piece);  // "music.dat" object, looping; only when mus_ok
void fe_stop_music();
void fe_clear_screen();
void fe_show(BITMAP* frame);      // retrace wait when vsync_on, then the frame to the screen
void fe_show_now(BITMAP* frame);  // the frame to the screen without waiting
void fe_rest(int ms);
void fe_wait_key_release(int scancode);  // waits until the key is let go
// Creates (or re-creates) a bitmap in `slot`, cleared; destroys what the slot held.
void fe_new_bitmap(BITMAP*& slot, int w, int h);
void fe_free_bitmap(BITMAP*& slot);
// A font of "bigpics.dat".
const FONT* fe_font(int index);
// Queues a sample for the front end's listener box (0, 0)-(10, 10).
void fe_queue_sound(int slot);
// One service pass of the sound queue with that box: plays what the screen queued and drops
// what a race left at a world position.
void fe_serve_sounds();
