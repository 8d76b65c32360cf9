// The soft DIP switch menu (state 3), the operator's settings screen opened with F2 on the
// title. Values are copied in from the settings on entry and written back on leaving; nothing is
// kept on disk.
#include <allegro.h>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/operator_menu.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/timers.h"

namespace {

// The common rows, then the controller and "Exit".
enum dip_row { DIP_CONTROLLER = COMMON_ROWS, DIP_EXIT, DIP_ROWS };

const operator_row dip_rows[DIP_ROWS] = {
    common_rows[ROW_LAPS],  common_rows[ROW_TRACK_ITEMS],     common_rows[ROW_RACERS],
    common_rows[ROW_VSYNC], common_rows[ROW_LILMAP],          common_rows[ROW_SOUND],
    common_rows[ROW_MUSIC], {"Controller", ROW_NUMBER, 1, 4}, {"Exit", ROW_EXIT, 0, 0},
};

}  // namespace

void build_dip_switches() {
    build_operator_menu(dip_rows, DIP_ROWS, 10, 100);
}

int dip_controller_choice(int value, int joysticks) {
    int type = value > 1 && joysticks > 0 ? value : 1;
    // The keyboard layouts and the first joystick are taken as chosen; joystick 1 needs one.
    if (value <= 3) type = value;
    return type;
}

void dip_begin() {
    int* v = dip_switches.menupar;
    open_operator_menu();
    common_values_in(v);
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
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    if (operator_menu_tick(dip_rows, DIP_ROWS)) {
        done_options = true;
        game_state = STATE_TITLE;
    }
}

void dip_draw() {
    clear_bitmap(buffer);
    textout_ex(buffer, fe_font(BIG_LARGE_FONT), "Soft Dip", 125, 20, 15, -1);
    dip_switches.show_menu(bigpics_data, buffer, -1, dip_switches.menu_handle);
    fe_show_now(buffer);
}

void dip_finish() {
    const int* v = dip_switches.menupar;
    common_values_out(v);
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
