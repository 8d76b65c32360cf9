// The settings menus' shared rules (arcade/operator_menu.h).
#include "arcade/operator_menu.h"

#include <allegro.h>

#include "arcade/frontend.h"
#include "engine/settings.h"
#include "engine/state_trace.h"

namespace {

constexpr int REPEAT = 10;  // ticks between two changes while a key is held

// Left (-1) or right (+1) on the highlighted row: a switch flips, a number steps. False when
// the row did not change (the "Exit" row, or within the repeat period).
bool change_value(const operator_row* rows, int step) {
    menu_class& m = dip_switches;
    const int row = m.menu_handle;
    // A number steps only while wait_flag is clear, and stepping sets it. A switch toggles without
    // touching the flag.
    if (rows[row].kind == ROW_EXIT || m.wait_flag) return false;
    if (rows[row].kind == ROW_SWITCH) {
        m.toggle(row);
    } else {
        m.wait_flag = true;
        // The value may pass its bound here. operator_menu_tick clamps it afterwards, so laps at
        // 10 stepped right become 11 and are then held at 10.
        m.menupar[row] += step;
    }
    return true;
}

}  // namespace

// The order must follow common_row, because common_values_in and common_values_out index the
// values by those enum members.
const operator_row common_rows[COMMON_ROWS] = {
    {"Number of laps", ROW_NUMBER, 2, 10},
    {"Track items", ROW_SWITCH, 0, 1},
    {"Number or Racers", ROW_NUMBER, 2, 6},
    {"Vsync", ROW_SWITCH, 0, 1},
    {"Lilmap on", ROW_SWITCH, 0, 1},
    {"Sound", ROW_SWITCH, 0, 1},
    {"Music", ROW_SWITCH, 0, 1},
};

void common_values_in(int* v) {
    v[ROW_LAPS] = num_laps;
    v[ROW_TRACK_ITEMS] = track_items;
    v[ROW_RACERS] = num_racers;
    v[ROW_VSYNC] = vsync_on;
    v[ROW_LILMAP] = lilmap_on;
    v[ROW_SOUND] = sound_ok;
    v[ROW_MUSIC] = mus_ok;
}

void common_values_out(const int* v) {
    num_laps = static_cast<short>(v[ROW_LAPS]);
    // Any non-zero value reads as on.
    track_items = v[ROW_TRACK_ITEMS] != 0;
    num_racers = static_cast<short>(v[ROW_RACERS]);
    vsync_on = v[ROW_VSYNC] != 0;
    lilmap_on = v[ROW_LILMAP] != 0;
    sound_ok = v[ROW_SOUND] != 0;
    mus_ok = v[ROW_MUSIC] != 0;
}

void build_operator_menu(const operator_row* rows, int count, int text_colour, int highlight) {
    dip_switches.init_menu(count, count - 1);
    for (int r = 0; r < count; r++) dip_switches.fill_menu_options(rows[r].text);
    dip_switches.set_menu_positions(50, 100, 25, highlight, text_colour);
    dip_switches.menu_on = true;
    dip_switches.menu_handle = 0;
}

void open_operator_menu() {
    dip_switches.menu_handle = 0;
    trace_menu_row(0);
}

bool operator_menu_tick(const operator_row* rows, int count) {
    menu_class& m = dip_switches;
    const controller& c = menu_controller;
    // Both are set on every tick, so the menu is shown and the repeat period applies however the
    // menu was built.
    m.menu_on = true;
    m.set_menu_delay(REPEAT);
    if (c.up_flag)
        m.menu_up();
    else if (c.down_flag)
        m.menu_down();
    bool changed = false;
    // Esc takes precedence over left and right, so a tick that ends the screen changes no value.
    // Up and down have still moved the highlight.
    if (key[KEY_ESC])
        done_options = true;
    else if (c.left_flag)
        changed = change_value(rows, -1);
    else if (c.right_flag)
        changed = change_value(rows, +1);
    // This is read after this tick's move, so a highlight that has just reached "Exit" counts.
    const bool on_exit = c.button1_flag && rows[m.menu_handle].kind == ROW_EXIT;
    // Clamping every number row after the change means the trace below records the value that was
    // actually kept.
    for (int r = 0; r < count; r++)
        if (rows[r].kind == ROW_NUMBER) m.set_boundries(r, rows[r].low, rows[r].high);
    if (changed) trace_event("menu_value", m.menu_handle, m.menupar[m.menu_handle]);
    return on_exit;
}
