// The title and attract screen (state 1): the first picture, then the second with cars passing
// and the logo spinning into place, the emblem dropping in, and the credit line. Button 1 starts
// a game, F2 opens the soft DIP switch menu, Esc quits, and 30 idle seconds start the demo race.
// Entering the title also starts a fresh campaign.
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
#include "race/race.h"

namespace {

const char* const CREDIT_LINE = "www.zoomvale-racing.example/ravix";

BITMAP* big_picture(int index) {
    return static_cast<BITMAP*>(bigpics_data[index].dat);
}

}  // namespace

void title_begin() {
    color_1 = 2;
    color_2 = 3;
    menu_controller.control_type = universal_control;
    demo_mode = false;
    title_two_animation = true;
    title_pics = true;
    level = 1;
    credits = 3;
    refused_track[0] = '\0';
    rotate_it = 0;
    zoom_in = -3.0f;
    drop_it = 0;
    speed = 30;
    for (int i = 0; i < MAX_CARS; i++) racer_info[i].record = 0;
    forget_settled_points();
    // timer_2 runs on from the previous screen; car_sender is kept so the first title after
    // start-up shows no car on its first pass.
    timer_1 = 0;
    car_z = 7.0f;
    car_y = 360;
}

void title_load() {
    load_game_data(bigpics_data, "bigpics.dat");
    load_game_data(data, "race.dat");
    fe_fade_in();
    setup_backdrop();
}

void title_enter() {
    title_begin();
    title_load();
    fe_new_bitmap(buffer, 32, 32);
    fe_play_music(MUSIC_TITLE);
    fe_clear_screen();
}

bool title_esc_tick() {
    if (!key[KEY_ESC]) return false;
    game_state = STATE_SHUT_DOWN;
    done_options = true;
    return true;
}

void title_picture_tick() {
    if (timer_2 > 2 && title_pics) {
        trace_event("title_second_picture");
        fe_fade_out();
        fe_fade_in();
        title_pics = false;
    }
}

bool title_demo_tick() {
    if (timer_2 <= 29) return false;
    demo_mode = true;
    done_options = true;
    game_state = STATE_RACE;
    return true;
}

void title_animation_tick() {
    if (title_two_animation) {
        rotate_it += 16;
        zoom_in = static_cast<float>(zoom_in + 0.005);
        car_y -= 2;
        if (car_z > 0) {
            car_z = static_cast<float>(car_z - 0.07);
        } else {
            car_z = 7.0f;
            car_y = 360;
            car_sender++;
        }
        if (zoom_in >= 1.0) title_two_animation = false;
    }
    if (!title_two_animation && speed > -24) {
        speed--;
        drop_it += speed;
    }
}

void title_operator_key_tick() {
    if (key[KEY_F2]) {
        done_options = true;
        game_state = STATE_OPERATOR_MENU;
    }
}

void title_tick() {
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    title_esc_tick();
    title_picture_tick();
    title_demo_tick();
    title_animation_tick();
    if (menu_controller.button1_flag) {
        timer_2 = 0;
        fe_clear_screen();
        done_options = true;
        game_state = STATE_SELECTION;
    }
    title_operator_key_tick();
}

void draw_title_scene(BITMAP* bmp, bool first_picture, bool animation) {
    BITMAP* picture = big_picture(first_picture ? BIG_TITLE_1 : BIG_TITLE_2);
    blit(picture, bmp, 0, 0, 0, 0, picture->w, picture->h);
    if (!animation || first_picture) return;
    if (title_two_animation) {
        // car_sender 1..4 sends the cars in type order.
        if (car_sender >= 1 && car_sender <= NUM_CAR_TYPES)
            rotate_scaled_sprite(bmp,
                                 static_cast<BITMAP*>(data[car_models[car_sender].picture()].dat),
                                 330, car_y, itofix(245), ftofix(car_z));
        rotate_scaled_sprite(bmp, big_picture(BIG_LOGO), 150, 90, itofix(rotate_it),
                             ftofix(zoom_in));
    } else {
        draw_sprite(bmp, big_picture(BIG_LOGO), 145, 95);
        draw_sprite(bmp, big_picture(BIG_EMBLEM), 50, drop_it);
    }
}

void draw_title_credit_line(BITMAP* bmp) {
    textout_ex(bmp, fe_font(BIG_SMALL_FONT), CREDIT_LINE, 150, 450, 15, -1);
}

void draw_title_hint(BITMAP* bmp, const std::string& hint) {
    draw_hint(bmp, fe_font(BIG_LARGE_FONT), TITLE_HINT_Y, hint);
}

void title_draw() {
    BITMAP* bmp = bufferz.screen2;
    acquire_bitmap(bmp);
    bufferz.clear_buffers();
    draw_title_scene(bmp, title_pics, true);
    draw_title_hint(bmp, start_hint(fe_font(BIG_LARGE_FONT)));
    draw_title_credit_line(bmp);
    fe_show(bmp);
    release_bitmap(bmp);
}

void title_exit() {
    fe_fade_out();
    done_options = false;
    fe_clear_screen();
    // The car selection starts its own animation from these.
    car_sender = 1;
    zoom_in = 2.0f;
    speed = 100;
    // The selection takes the pictures, cars and bitmaps over; every other screen loads its own.
    if (game_state != STATE_SELECTION) {
        unload_game_data(bigpics_data);
        unload_game_data(data);
        fe_free_bitmap(buffer);
        bufferz.deystroy_screen();
    }
}

const screen_steps fe_title = {title_enter, title_tick, title_draw, title_exit};
