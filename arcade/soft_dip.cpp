// The soft DIP switch menu (state 3), the operator's settings screen opened with F2 on the
// title. Values are copied in from the settings on entry and written back on leaving; nothing is
// kept on disk.
#include <allegro.h>

#include "arcade/frontend.h"
#include "arcade/presentation.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/timers.h"

namespace {

enum dip_row {
    DIP_LAPS,
    DIP_TRACK_ITEMS,
    DIP_RACERS,
    DIP_VSYNC,
    DIP_LILMAP,
    DIP_SOUND,
    DIP_MUSIC,
    DIP_CONTROLLER,
    DIP_EXIT,
    DIP_ROWS
};

const char* const dip_texts[DIP_ROWS] = {
    "Number of laps", "Track items", "Number or Racers", "Vsync", "Lilmap on",
    "Sound",          "Music",       "Controller",       "Exit",
};

constexpr int REPEAT = 10;  // ticks between two changes while a key is held

bool is_switch(int row) {
    return row == DIP_TRACK_ITEMS || row == DIP_VSYNC || row == DIP_LILMAP || row == DIP_SOUND ||
           row == DIP_MUSIC;
}

// Left (-1) or right (+1) on the highlighted row: a switch flips, a number steps.
void change_value(int step) {
    menu_class& m = dip_switches;
    int row = m.menu_handle;
    if (row == m.num_menu_headers - 1 || m.wait_flag) return;
    if (is_switch(row)) {
        m.toggle(row);
    } else {
        m.wait_flag = true;
        m.menupar[row] += step;
    }
}

}  // namespace

void build_dip_switches() {
    dip_switches.init_menu(DIP_ROWS, DIP_ROWS - 1);
    for (const char* text : dip_texts) dip_switches.fill_menu_options(text);
    dip_switches.set_menu_positions(50, 100, 25, 100, 10);
    dip_switches.menu_on = true;
    dip_switches.menu_handle = 0;
}

int dip_controller_choice(int value, int joysticks) {
    int type = value > 1 && joysticks > 0 ? value : 1;
    // The keyboard layouts and the first joystick are taken as chosen; joystick 1 needs one.
    if (value <= 3) type = value;
    return type;
}

void dip_begin() {
    int* v = dip_switches.menupar;
    dip_switches.menu_handle = 0;
    v[DIP_LAPS] = num_laps;
    v[DIP_TRACK_ITEMS] = track_items;
    v[DIP_RACERS] = num_racers;
    v[DIP_VSYNC] = vsync_on;
    v[DIP_LILMAP] = lilmap_on;
    v[DIP_SOUND] = sound_ok;
    v[DIP_MUSIC] = mus_ok;
    v[DIP_CONTROLLER] = universal_control;
}

void dip_enter() {
    fe_stop_music();
    fe_new_bitmap(buffer, GAME_SCREEN_W, GAME_SCREEN_H);
    load_game_data(bigpics_data, "bigpics.dat");
    fe_fade_in();
    fe_clear_screen();
    dip_begin();
}

void dip_tick() {
    menu_class& m = dip_switches;
    const controller& c = menu_controller;
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    m.menu_on = true;
    m.set_menu_delay(REPEAT);
    if (c.up_flag)
        m.menu_up();
    else if (c.down_flag)
        m.menu_down();
    if (key[KEY_ESC])
        done_options = true;
    else if (c.left_flag)
        change_value(-1);
    else if (c.right_flag)
        change_value(+1);
    if (c.button1_flag && m.menu_handle == m.num_menu_headers - 1) {
        done_options = true;
        game_state = STATE_TITLE;
    }
    m.set_boundries(DIP_LAPS, 2, 10);
    m.set_boundries(DIP_RACERS, 2, 6);
    m.set_boundries(DIP_CONTROLLER, 1, 4);
}

void dip_draw() {
    clear_bitmap(buffer);
    textout_ex(buffer, fe_font(BIG_LARGE_FONT), "Soft Dip", 125, 20, 15, -1);
    dip_switches.show_menu(bigpics_data, buffer, -1, dip_switches.menu_handle);
    fe_show_now(buffer);
}

void dip_finish() {
    const int* v = dip_switches.menupar;
    num_laps = static_cast<short>(v[DIP_LAPS]);
    track_items = v[DIP_TRACK_ITEMS] != 0;
    num_racers = static_cast<short>(v[DIP_RACERS]);
    vsync_on = v[DIP_VSYNC] != 0;
    lilmap_on = v[DIP_LILMAP] != 0;
    sound_ok = v[DIP_SOUND] != 0;
    mus_ok = v[DIP_MUSIC] != 0;
    universal_control = static_cast<short>(dip_controller_choice(v[DIP_CONTROLLER], num_joysticks));
}

void dip_exit() {
    dip_finish();
    done_options = false;
    fe_free_bitmap(buffer);
    unload_game_data(bigpics_data);
    fe_fade_out();
    // "Exit" and Esc both lead back to the title.
    game_state = STATE_TITLE;
}

const screen_steps fe_soft_dip = {dip_enter, dip_tick, dip_draw, dip_exit};
