// Car and weapon selection (state 2): the player picks one of four cars, sees it spin in his own
// colours and changes them, then chooses weapons on or off on "WEAPONS SELECT". The colours are
// a palette remap (my_map) installed as Allegro's color_map; the race draws through it too.
#include <allegro.h>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/hints.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/picture_layout.h"
#include "engine/settings.h"
#include "engine/state_trace.h"
#include "engine/timers.h"

namespace {

// Object `index` of the loaded race data file (data) as a bitmap.
BITMAP* race_bitmap(int index) {
    return static_cast<BITMAP*>(data[index].dat);
}
BITMAP* big_bitmap(int index) {
    return static_cast<BITMAP*>(bigpics_data[index].dat);
}

// The weapons stage has begun and not yet taken input: its first tick that does notes it.
bool weapons_ready_due = false;

// One tick of the car stage. selection_wait counts ticks since the last step: left, right and up
// need more than 9 of them, down only more than 4. At most one of these four acts per tick, in
// that order. selection_counter stays within 1..NUM_CAR_TYPES.
void car_stage_tick() {
    const controller& c = menu_controller;
    rotate_it++;
    // The count stops at 10, which already passes every threshold below.
    if (selection_wait <= 9) selection_wait++;
    if (c.right_flag && selection_counter < NUM_CAR_TYPES && selection_wait > 9) {
        selection_counter++;
        selection_wait = 0;
        fe_queue_sound(SND_COUNTDOWN);
        trace_event("selection_car", selection_counter);
    } else if (c.left_flag && selection_counter > 1 && selection_wait > 9) {
        selection_counter--;
        selection_wait = 0;
        fe_queue_sound(SND_COUNTDOWN);
        trace_event("selection_car", selection_counter);
    } else if (c.up_flag && selection_wait > 9) {
        selection_colour_up();
        selection_wait = 0;
    } else if (c.down_flag && selection_wait > 4) {
        selection_colour_down();
        selection_wait = 0;
    }
    // The second colour steps on every tick the button is flagged, without the wait.
    if (c.button2_flag) selection_second_colour();
    // timer_2 restarts from zero here, so the weapons stage's own timer_2 > 1 wait counts from
    // this press.
    if (c.button1_flag && timer_2 > 1) {
        timer_2 = 0;
        car_type = selection_counter;
        fe_clear_screen();
        begin_weapons_stage();
        // The weapons stage starts on choice 1, weapons on.
        selection_counter = 1;
        fe_queue_sound(car_model_of(car_type).chosen_sample);
    }
}

}  // namespace

// selection_one switches selection_tick and selection_draw over to the weapons stage.
// weapons_ready_due makes the first tick that takes input record "weapons_ready" once.
void begin_weapons_stage() {
    selection_one = true;
    weapons_ready_due = true;
    trace_event("weapons_select");
}

void weapons_stage_tick(int next_state) {
    // The first two seconds after the car was chosen ignore input.
    if (timer_2 <= 1) return;
    if (weapons_ready_due) {
        weapons_ready_due = false;
        trace_event("weapons_ready");
    }
    const controller& c = menu_controller;
    // Right only moves choice 1 to 2, but the sound plays on every flagged tick, also at 2; left
    // mirrors it.
    if (c.right_flag) {
        if (selection_counter == 1) {
            selection_counter = 2;
            trace_event("weapons_choice", 2);
        }
        fe_queue_sound(SND_COUNTDOWN);
    }
    if (c.left_flag) {
        if (selection_counter == 2) {
            selection_counter = 1;
            trace_event("weapons_choice", 1);
        }
        fe_queue_sound(SND_COUNTDOWN);
    }
    // done_options ends the tick loop. run_screen serves sounds once more after the last tick, so
    // the confirmation is heard.
    if (c.button1_flag) {
        weapons = selection_counter == 1;
        fe_queue_sound(SND_WEAPONS_CONFIRMED);
        done_options = true;
        fe_clear_screen();
        game_state = next_state;
    }
}

// The global buffer is scratch: its contents are overwritten by the lit car. The angle rotate_it
// is in Allegro fixed-point units, 256 to a full turn.
void draw_spinning_car(BITMAP* bmp, int type, int x) {
    clear_bitmap(buffer);
    draw_lit_sprite(buffer, race_bitmap(car_model_of(type).picture()), 0, 0, 0);
    rotate_scaled_sprite(bmp, buffer, x, CAR_ROW_Y, itofix(rotate_it), ftofix(zoom_in));
}

void draw_car_row(BITMAP* bmp) {
    draw_sprite(bmp, big_bitmap(BIG_CAR_OVERLAY), 0, 0);
    // Cars are numbered from 1, and CAR_ROW_X is indexed the same way.
    for (int n = 1; n <= NUM_CAR_TYPES; n++) {
        if (n == selection_counter)
            draw_spinning_car(bmp, n, CAR_ROW_X[n]);
        else
            draw_sprite(bmp, race_bitmap(car_models[n].picture()), CAR_ROW_X[n], CAR_ROW_Y);
    }
    draw_selection_hint(bmp, car_stage_hint());
}

void draw_selection_hint(BITMAP* bmp, const std::string& hint) {
    const FONT* f = fe_font(BIG_SMALL_FONT);
    draw_hint(bmp, f, hint_y_in_band(f, CAR_HELP.y1 + 3, CAR_HELP.y2), hint);
}

// The colours are drawn at random every frame, so the title and the highlight flicker.
void draw_weapons_stage(BITMAP* bmp) {
    textout_ex(bmp, fe_font(BIG_LARGE_FONT), "WEAPONS SELECT", 50, 15, rand() % 255, -1);
    if (selection_counter == 1)
        rectfill(bmp, 90, 240, 311, 369, rand() % 256);
    else
        rectfill(bmp, 390, 240, 548, 360, rand() % 256);
    draw_sprite(bmp, big_bitmap(BIG_WEAPONS_ON), 100, 250);
    draw_sprite(bmp, big_bitmap(BIG_WEAPONS_OFF), 400, 250);
    draw_selection_hint(bmp, weapons_hint());
}

// The colour wraps as an unsigned char: color_1 253 becomes 2 and color_2 1; color_1 10 becomes 15
// and color_2 14.
void selection_colour_up() {
    color_1 = static_cast<unsigned char>(color_1 + 5);
    color_2 = static_cast<unsigned char>(color_1 - 1);
    build_my_map(color_1, color_2);
    trace_event("car_colours", color_1, color_2);
}

// color_1 0 jumps to 255, which gives color_2 0 by wrap. Otherwise 3 becomes 254, and color_2 is
// one above it.
void selection_colour_down() {
    color_1 = color_1 == 0 ? 255 : static_cast<unsigned char>(color_1 - 5);
    color_2 = static_cast<unsigned char>(color_1 + 1);
    build_my_map(color_1, color_2);
    trace_event("car_colours", color_1, color_2);
}

// A step that wraps to 0 is moved to 255, e.g. 251 → 0 → 255.
void selection_second_colour() {
    color_2 = static_cast<unsigned char>(color_2 + 5);
    if (color_2 == 0) color_2 = 255;
    build_my_map(color_1, color_2);
    trace_event("car_colours", color_1, color_2);
}

// The remap is rebuilt from the colours already held, so they carry over from an earlier visit.
void selection_enter() {
    // The title has left "bigpics.dat", "race.dat", buffer and bufferz in place.
    fe_play_music(MUSIC_SELECTION);
    fe_fade_in();
    build_my_map(color_1, color_2);
}

// The stage below still runs in the tick Esc is seen; if it sets game_state too, its value is the
// one that stands.
void selection_tick() {
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    if (key[KEY_ESC]) {
        game_state = STATE_SHUT_DOWN;
        done_options = true;
    }
    if (!selection_one)
        car_stage_tick();
    else
        weapons_stage_tick(STATE_RACE);
    backdrop_tick();
}

// While timer_2 is 0, right after the car was chosen, only the backdrop shows.
void selection_draw() {
    draw_backdrop();
    BITMAP* bmp = bufferz.screen1;
    if (!selection_one)
        draw_car_row(bmp);
    else if (timer_2 > 0)
        draw_weapons_stage(bmp);
    fe_show(bmp);
}

// Clearing selection_one and done_options makes the next entry start on the car stage.
void selection_exit() {
    bufferz.deystroy_screen();
    fe_free_bitmap(buffer);
    done_options = false;
    selection_one = false;
    title_two_animation = true;
    title_pics = true;
    unload_game_data(data);
    unload_game_data(bigpics_data);
    fe_fade_out();
    // color_map stays on my_map: the race draws the player's car through it.
}

// With sounds set, run_screen serves queued sounds before each frame and after the last tick.
const screen_steps fe_selection = {.enter = selection_enter,
                                   .tick = selection_tick,
                                   .draw = selection_draw,
                                   .exit = selection_exit,
                                   .sounds = true};
