// The window and off-screen versions of the presentation seam.
#include "engine/presentation.h"

#include <xalleg.h>

#include "engine/timers.h"

BITMAP* offscreen_frame = nullptr;
const RGB* offscreen_palette = nullptr;

namespace {

// --- The window: Allegro's screen, palette, MIDI player and timers ---------------------------

// Nothing has been put on the screen since it was cleared (a new mode starts cleared too): a
// fade-in would only fade black into black, so it sets the palette at once instead.
bool screen_black = true;

void window_show(BITMAP* frame, int x, int y, int w, int h) {
    if (screen) blit(frame, screen, 0, 0, x, y, w, h);
    screen_black = false;
}

void window_print(const char* text, int x, int y, int colour) {
    if (screen) textout_ex(screen, font, text, x, y, colour, -1);
    screen_black = false;
}

void window_retrace() {
    vsync();
}

void window_clear() {
    if (screen) clear_bitmap(screen);
    screen_black = true;
}

void window_set_palette(const RGB* palette) {
    set_palette(palette);
}

void window_fade_in(const RGB* palette, int speed) {
    if (screen_black)
        set_palette(palette);
    else
        fade_in(palette, speed);
}

void window_fade_out(int speed) {
    fade_out(speed);
}

void window_play_music(MIDI* piece, bool loop) {
    play_midi(piece, loop ? TRUE : FALSE);
}

void window_stop_music() {
    stop_midi();
}

void window_rest(int ms) {
    rest(ms);
}

void window_wait_key_release(int scancode) {
    // Allegro's keyboard handler clears the entry in the background.
    while (key[scancode]) {
        if (keyboard_needs_poll()) poll_keyboard();
        rest(1);
    }
}

// Allegro hands its X output to the server from its background thread, every 10 ms: a frame
// waited up to that long in the output buffer, so frames reached the screen on that grid, not on
// the 40 Hz tick. The call that thread makes (send everything, wait until the server has it,
// read the input it sent) runs here right after the frame is copied. Without an X display it
// does nothing.
void window_next_frame(frame_pace pace) {
    if (gfx_driver) _xwin_handle_input();
    wait_next_frame(pace);
}

BITMAP* window_video_bitmap(int w, int h) {
    if (!gfx_driver) return nullptr;  // create_video_bitmap crashes before a mode is set
    BITMAP* bmp = create_video_bitmap(w, h);
    // Some drivers hand out the visible screen itself as the first video bitmap: drawing into it
    // would show half-drawn frames.
    if (bmp && screen && is_same_bitmap(bmp, screen)) {
        destroy_bitmap(bmp);
        return nullptr;
    }
    return bmp;
}

// --- Off screen: nothing shown, one tick per frame ------------------------------------------

long offscreen_tick = 0;

void offscreen_show(BITMAP* frame, int x, int y, int w, int h) {
    if (offscreen_frame) blit(frame, offscreen_frame, 0, 0, x, y, w, h);
}

void offscreen_clear() {
    if (offscreen_frame) clear_bitmap(offscreen_frame);
}

void offscreen_print(const char* text, int x, int y, int colour) {
    if (offscreen_frame) textout_ex(offscreen_frame, font, text, x, y, colour, -1);
}

void offscreen_set_palette(const RGB* palette) {
    offscreen_palette = palette;
}

void offscreen_fade_in(const RGB* palette, int) {
    offscreen_palette = palette;
}

void nothing() {}
void nothing_int(int) {}
void no_music(MIDI*, bool) {}

BITMAP* no_video_bitmap(int, int) {
    return nullptr;
}

}  // namespace

long offscreen_ticks() {
    return offscreen_tick;
}

namespace {

void offscreen_next_frame(frame_pace) {
    emulate_timers(offscreen_tick++);
    speed_counter.fetch_add(1);
}

}  // namespace

const presentation_ops window_presentation = {
    .name = "window",
    .show = window_show,
    .retrace = window_retrace,
    .clear = window_clear,
    .print = window_print,
    .set_palette = window_set_palette,
    .fade_in = window_fade_in,
    .fade_out = window_fade_out,
    .play_music = window_play_music,
    .stop_music = window_stop_music,
    .rest = window_rest,
    .wait_key_release = window_wait_key_release,
    .video_bitmap = window_video_bitmap,
    .next_frame = window_next_frame,
};

const presentation_ops offscreen_presentation = {
    .name = "off-screen",
    .show = offscreen_show,
    .retrace = nothing,
    .clear = offscreen_clear,
    .print = offscreen_print,
    .set_palette = offscreen_set_palette,
    .fade_in = offscreen_fade_in,
    .fade_out = nothing_int,
    .play_music = no_music,
    .stop_music = nothing,
    .rest = nothing_int,
    .wait_key_release = nothing_int,
    .video_bitmap = no_video_bitmap,
    .next_frame = offscreen_next_frame,
};

const presentation_ops* presentation = &window_presentation;
