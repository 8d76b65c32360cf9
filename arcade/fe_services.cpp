// The front-end screens' services (fe_services.h) on the presentation seam
// (engine/presentation.h): fades to the front-end palette, music from "music.dat", a finished
// frame to the screen, pauses, the screens' scratch bitmaps, fonts and sounds.
#include <allegro.h>

#include "arcade/fe_services.h"

#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"

namespace {

RGB* front_palette() {
    return bigpics_data ? static_cast<RGB*>(bigpics_data[BIG_PALETTE].dat) : nullptr;
}

}  // namespace

void fe_fade_in() {
    if (front_palette()) presentation->fade_in(front_palette(), fade_speed);
}

void fe_fade_out() {
    presentation->fade_out(fade_speed);
}

void fe_play_music(int piece) {
    if (!mus_ok) return;
    if (piece < 0 || piece >= datafile_object_count(music_data)) return;
    presentation->play_music(static_cast<MIDI*>(music_data[piece].dat), true);
}

void fe_stop_music() {
    presentation->stop_music();
}

void fe_clear_screen() {
    presentation->clear();
}

void fe_show(BITMAP* frame) {
    if (vsync_on) presentation->retrace();
    fe_show_now(frame);
}

void fe_show_now(BITMAP* frame) {
    presentation->show(frame, 0, 0, GAME_SCREEN_W, GAME_SCREEN_H);
}

void fe_rest(int ms) {
    presentation->rest(ms);
}

void fe_wait_key_release(int scancode) {
    presentation->wait_key_release(scancode);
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

// Where the front end files its requests, inside the box it serves.
constexpr int LISTENER_X = 1, LISTENER_Y = 1, LISTENER_BOX = 10;

void fe_queue_sound(int slot) {
    add_to_queue(&soundfx[slot], LISTENER_X, LISTENER_Y);
}

void fe_serve_sounds() {
    serve_sound_queue(0, 0, LISTENER_BOX, LISTENER_BOX);
}
