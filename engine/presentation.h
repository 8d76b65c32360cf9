// Where the game meets the player's window: a finished frame copied to the screen, the screen
// cleared, the palette set or faded, music started and stopped, a pause, waiting for a key to be
// let go, video memory, and the wait before the next frame. The window version calls Allegro; the
// off-screen version shows nothing and lets one logic tick pass per frame, so tests, benchmarks
// and the contact sheet run every screen and the race without a window, timers or sound. This is
// the game's only "is there a window" switch.
#pragma once
#include <allegro.h>

// The graphics mode the game sets: every screen and the race's views are composed at this size.
constexpr int GAME_SCREEN_W = 640;
constexpr int GAME_SCREEN_H = 480;

// How a frame loop is paced in the window. Most loops draw once after each logic tick, so every
// frame shows something new and moving things step evenly. A screen whose texts move once per
// drawn frame (the champion ending) draws at a fixed rate instead, which sets their speed.
enum frame_pace { PACE_PER_TICK, PACE_FIXED_RATE };

struct presentation_ops {
    const char* name;
    // A finished w x h frame to the screen with its top-left corner at (x, y).
    void (*show)(BITMAP* frame, int x, int y, int w, int h);
    void (*retrace)();  // waits for the vertical retrace (callers ask only when vsync_on)
    void (*clear)();
    // Text straight onto the screen in Allegro's own font (start-up's progress lines).
    void (*print)(const char* text, int x, int y, int colour);
    void (*set_palette)(const RGB* palette);
    void (*fade_in)(const RGB* palette, int speed);
    void (*fade_out)(int speed);
    void (*play_music)(MIDI* piece, bool loop);
    void (*stop_music)();
    void (*rest)(int ms);
    void (*wait_key_release)(int scancode);
    // A bitmap in video memory, or null where there is none (then a memory bitmap is used).
    BITMAP* (*video_bitmap)(int w, int h);
    // Between two passes of a frame loop: the window version sends the frame just drawn to the
    // X server and waits for the next frame's time (engine/timers.h), the off-screen version
    // makes the next logic tick due at once.
    void (*next_frame)(frame_pace pace);
};

extern const presentation_ops window_presentation;
extern const presentation_ops offscreen_presentation;
// The one in use: the window until a test or tool switches to the off-screen version.
extern const presentation_ops* presentation;

// Off-screen only: when set, every shown frame is copied into this bitmap at its place, so a
// tool or test can look at what the player would see; the palette last set or faded to.
extern BITMAP* offscreen_frame;
extern const RGB* offscreen_palette;
// Off-screen only: the logic ticks let pass so far.
long offscreen_ticks();
