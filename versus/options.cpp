// "OPTIONS" (state 3 of the two-player edition): the arcade's settings plus a controller for
// each player and a track number. Opened from the mode menu it returns to the title; opened by
// the car selection of a quick race it is the race's set-up, where "Exit" starts the race on the
// chosen track (0 for a random one).
#include <allegro.h>

#include <cstdlib>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/operator_menu.h"
#include "engine/datafiles.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "versus/versus.h"

namespace {

// The common rows, then the two controllers, the track and "Exit".
enum options_row { OPT_CONTROLLER = COMMON_ROWS, OPT_CONTROLLER2, OPT_TRACK, OPT_EXIT, OPT_ROWS };

constexpr int KEYBOARD_1 = 5, KEYBOARD_2 = 6;  // the two keyboard layouts' control types

const operator_row options_rows[OPT_ROWS] = {
    common_rows[ROW_LAPS],
    common_rows[ROW_TRACK_ITEMS],
    common_rows[ROW_RACERS],
    common_rows[ROW_VSYNC],
    common_rows[ROW_LILMAP],
    common_rows[ROW_SOUND],
    common_rows[ROW_MUSIC],
    {"Controller", ROW_NUMBER, 1, KEYBOARD_2},
    {"Controller2", ROW_NUMBER, 1, KEYBOARD_2},
    {"Track #", ROW_NUMBER, 0, 20},
    {"Exit", ROW_EXIT, 0, 0},
};

bool quick_race_set_up() {
    return super_game_type == 2;
}

}  // namespace

void build_options_menu() {
    build_operator_menu(options_rows, OPT_ROWS, 15, 255);
}

void options_controller_choice(int value1, int value2, int joysticks, int& type1, int& type2) {
    type1 = joysticks >= value1 ? value1 : KEYBOARD_1;
    // Checked against the device player 1 ends up with, so that they never share one, not even
    // when five or six joysticks make the keyboard numbers look installed.
    if (joysticks >= value2 && value2 != type1)
        type2 = value2;
    else
        type2 = type1 == KEYBOARD_2 ? KEYBOARD_1 : KEYBOARD_2;
}

void options_begin() {
    int* v = dip_switches.menupar;
    open_operator_menu();
    common_values_in(v);
    v[OPT_CONTROLLER] = universal_control;
    v[OPT_CONTROLLER2] = universal_control2;
    v[OPT_TRACK] = level;
}

void options_enter() {
    fe_stop_music();
    fe_new_bitmap(buffer, GAME_SCREEN_W, GAME_SCREEN_H);
    load_game_data(bigpics_data, "bigpics.dat");
    fe_fade_in();
    fe_clear_screen();
    options_begin();
}

void options_tick() {
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    if (operator_menu_tick(options_rows, OPT_ROWS)) {
        done_options = true;
        game_state = quick_race_set_up() ? STATE_RACE : STATE_TITLE;
    }
    if (key[KEY_ESC]) game_state = STATE_TITLE;
}

void options_draw() {
    clear_bitmap(buffer);
    textout_ex(buffer, fe_font(BIG_LARGE_FONT), "OPTIONS", 125, 20, 255, -1);
    dip_switches.show_menu(bigpics_data, buffer, BIG_SMALL_FONT, dip_switches.menu_handle);
    fe_show_now(buffer);
}

void options_finish() {
    int* v = dip_switches.menupar;
    common_values_out(v);
    if (quick_race_set_up()) {
        // A random track among those there are (a folder with fewer than twenty tracks must not
        // draw one that is missing).
        const int tracks = race_track.num_maps > 0 ? race_track.num_maps : 20;
        if (v[OPT_TRACK] == 0) v[OPT_TRACK] = rand() % tracks + 1;
        level = static_cast<short>(v[OPT_TRACK]);
    }
    int type1 = 0, type2 = 0;
    options_controller_choice(v[OPT_CONTROLLER], v[OPT_CONTROLLER2], num_joysticks, type1, type2);
    universal_control = static_cast<short>(type1);
    universal_control2 = static_cast<short>(type2);
}

void options_exit() {
    options_finish();
    done_options = false;
    fe_free_bitmap(buffer);
    unload_game_data(bigpics_data);
    fe_fade_out();
}

const screen_steps vs_options = {options_enter, options_tick, options_draw, options_exit};
