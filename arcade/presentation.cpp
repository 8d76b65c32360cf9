// What the front-end screens show and play, kept apart from their logic: fades, music, the copy
// of a finished frame to the screen, pauses. A headless run (tests, the attract soak) switches
// all of it off and keeps the logic and the off-screen drawing.
#include <allegro.h>

#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"

bool frontend_headless = false;

namespace {

RGB* front_palette() {
    return bigpics_data ? static_cast<RGB*>(bigpics_data[BIG_PALETTE].dat) : nullptr;
}

int datafile_size(const DATAFILE* d) {
    int n = 0;
    while (d && d[n].type != DAT_END) n++;
    return n;
}

}  // namespace

void fe_fade_in() {
    if (frontend_headless || !front_palette()) return;
    fade_in(front_palette(), fade_speed);
}

void fe_fade_out() {
    if (frontend_headless) return;
    fade_out(fade_speed);
}

void fe_play_music(int piece) {
    if (frontend_headless || !mus_ok) return;
    if (piece < 0 || piece >= datafile_size(music_data)) return;
    play_midi(static_cast<MIDI*>(music_data[piece].dat), TRUE);
}

void fe_stop_music() {
    if (frontend_headless) return;
    stop_midi();
}

void fe_clear_screen() {
    if (frontend_headless || !screen) return;
    clear_bitmap(screen);
}

void fe_show(BITMAP* frame) {
    if (frontend_headless || !screen) return;
    if (vsync_on) vsync();
    blit(frame, screen, 0, 0, 0, 0, FE_SCREEN_W, FE_SCREEN_H);
}

void fe_show_now(BITMAP* frame) {
    if (frontend_headless || !screen) return;
    blit(frame, screen, 0, 0, 0, 0, FE_SCREEN_W, FE_SCREEN_H);
}

void fe_rest(int ms) {
    if (frontend_headless) return;
    rest(ms);
}

void fe_wait_key_release(int scancode) {
    // Allegro's keyboard handler clears the entry in the background; nothing does headless.
    if (frontend_headless) return;
    while (key[scancode]) rest(1);
}

void fe_new_bitmap(BITMAP*& slot, int w, int h) {
    fe_free_bitmap(slot);
    slot = create_bitmap(w, h);
    if (slot) clear_bitmap(slot);
}

void fe_free_bitmap(BITMAP*& slot) {
    if (slot) destroy_bitmap(slot);
    slot = nullptr;
}

const FONT* fe_font(int index) {
    if (!bigpics_data || index < 0) return font;
    return static_cast<FONT*>(bigpics_data[index].dat);
}

void fe_queue_sound(int slot) {
    add_to_queue(&soundfx[slot], 1, 1);
}
