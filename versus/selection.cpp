// Car and weapon selection of the two-player edition (state 2), for one or two players. With two,
// both choose side by side with their own controllers and colours, sharing one repeat counter;
// a player's car disappears once he has picked it, and when both have picked, player 1 chooses
// weapons for the race. Then the race follows (arcade campaign) or the options screen, where a
// quick race's track is chosen.
#include <allegro.h>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/settings.h"
#include "engine/state_trace.h"
#include "engine/timers.h"
#include "versus/versus.h"

namespace {

// Where each player's car spins in a two-player selection.
constexpr int P1_CAR_X = 129, P2_CAR_X = 545;

bool two_players() {
    return num_human_players == 2;
}

// One player's picks: his controller, highlighted car and colours.
struct picker {
    const controller& input;
    short& counter;
    unsigned char& first;
    unsigned char& second;
};

// The four highlight and first-colour rules; only the first that holds is applied.
void move_and_colour(const picker& p) {
    const controller& c = p.input;
    if (c.right_flag && p.counter < NUM_CAR_TYPES && selection_wait > 9) {
        p.counter++;
        selection_wait = 0;
        fe_queue_sound(SND_COUNTDOWN);
    } else if (c.left_flag && p.counter > 1 && selection_wait > 9) {
        p.counter--;
        selection_wait = 0;
        fe_queue_sound(SND_COUNTDOWN);
    } else if (c.up_flag && selection_wait > 9) {
        p.first = colour_step_up(p.first);
        selection_wait = 0;
    } else if (c.down_flag && selection_wait > 4) {
        p.first = colour_step_down(p.first);
        selection_wait = 0;
    }
    if (c.button2_flag) p.second = colour_step_up(p.second);
}

void car_stage_tick() {
    if (two_players() && chose && chose2) {
        begin_weapons_stage();  // weapons from the next tick
    }
    rotate_it++;
    move_and_colour({menu_controller, selection_counter, color_1, color_2});
    if (menu_controller.button1_flag && timer_2 > 1) {
        timer_2 = 0;
        car_type = selection_counter;
        fe_clear_screen();
        trace_event("car_chosen_1");
        if (two_players()) {
            chose = true;
        } else {
            begin_weapons_stage();
        }
        fe_queue_sound(car_model_of(car_type).chosen_sample);
        selection_counter = 1;
    }
    if (!two_players()) return;
    move_and_colour({menu_controller2, selection_counter2, color2_1, color2_2});
    if (menu_controller2.button1_flag && timer_2 > 1) {
        trace_event("car_chosen_2");
        chose2 = true;
        car_type2 = selection_counter2;
        fe_queue_sound(car_model_of(car_type2).chosen_sample);
    }
}

void draw_two_player_cars(BITMAP* bmp) {
    const FONT* large = fe_font(BIG_LARGE_FONT);
    build_my_map(color_1, color_2);
    if (!chose) draw_spinning_car(bmp, selection_counter, P1_CAR_X);
    build_my_map(color2_1, color2_2);
    if (!chose2) draw_spinning_car(bmp, selection_counter2, P2_CAR_X);
    textout_ex(bmp, large, "1P", 50, 105, 255, -1);
    textout_ex(bmp, large, "2P", 450, 105, 255, -1);
}

}  // namespace

unsigned char colour_step_up(unsigned char c) {
    return c == 255 ? 1 : static_cast<unsigned char>(c + 1);
}

unsigned char colour_step_down(unsigned char c) {
    return c <= 1 ? 255 : static_cast<unsigned char>(c - 1);
}

void vs_selection_enter() {
    load_game_data(bigpics_data, "bigpics.dat");
    load_game_data(data, "race.dat");
    setup_backdrop();
    fe_new_bitmap(buffer, 32, 32);
    fe_play_music(MUSIC_SELECTION);
    fe_fade_in();
    build_my_map(color_1, color_2);
}

void vs_selection_tick() {
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    menu_controller2.refresh_controller();
    menu_controller2.set_input_flags();
    if (key[KEY_ESC]) {
        game_state = STATE_TITLE;
        done_options = true;
    }
    // The car stage may end in this tick; the weapons stage starts with the next one.
    const bool weapons_stage = selection_one;
    if (!weapons_stage) car_stage_tick();
    if (selection_wait < 10) selection_wait++;
    // The weapons stage is player 1's; a quick race's track is chosen on the options screen.
    if (weapons_stage) weapons_stage_tick(super_game_type == 2 ? STATE_OPERATOR_MENU : STATE_RACE);
    backdrop_tick();
}

void vs_selection_draw() {
    draw_backdrop();
    BITMAP* bmp = bufferz.screen1;
    if (!selection_one) {
        if (two_players()) {
            draw_two_player_cars(bmp);
        } else {
            build_my_map(color_1, color_2);
            draw_car_row(bmp);
        }
    } else if (timer_2 > 0) {
        draw_weapons_stage(bmp);
    }
    fe_show(bmp);
}

void vs_selection_exit() {
    bufferz.deystroy_screen();
    fe_free_bitmap(buffer);
    done_options = false;
    selection_one = false;
    chose = chose2 = false;
    title_two_animation = true;
    title_pics = true;
    unload_game_data(data);
    unload_game_data(bigpics_data);
    fe_fade_out();
}

const screen_steps vs_selection = {.enter = vs_selection_enter,
                                   .tick = vs_selection_tick,
                                   .draw = vs_selection_draw,
                                   .exit = vs_selection_exit,
                                   .sounds = true};
