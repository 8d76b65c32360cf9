// The title of the two-player edition: the arcade title's pictures, animation, credit line and
// attract timing, with the mode menu in place of starting a game. Button 1 or Enter opens the
// menu; held on a row, it applies that row every tick and ends the title once the menu has been
// open for two seconds. While the menu is open only the second picture and the menu are drawn.
#include <allegro.h>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/hints.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/settings.h"
#include "engine/state_trace.h"
#include "engine/timers.h"
#include "versus/versus.h"

namespace {

constexpr int MENU_REPEAT = 10;  // ticks between two moves of the highlight

struct mode_choice {
    int players;    // 0: unchanged
    int game_type;  // super_game_type; 0: unchanged
    int next_state;
};

const mode_choice modes[MODE_ROWS] = {
    {1, 1, STATE_SELECTION}, {1, 2, STATE_SELECTION},     {2, 1, STATE_SELECTION},
    {2, 2, STATE_SELECTION}, {0, 0, STATE_OPERATOR_MENU}, {0, 0, STATE_SHUT_DOWN},
};

}  // namespace

void apply_mode_row(int row) {
    if (row < 0 || row >= MODE_ROWS) return;
    const mode_choice& m = modes[row];
    if (m.players) num_human_players = static_cast<short>(m.players);
    if (m.game_type) super_game_type = static_cast<short>(m.game_type);
    game_state = static_cast<short>(m.next_state);
}

void vs_title_begin() {
    title_begin();
    // Player 2's menus follow his controller as the options screen last set it.
    menu_controller2.control_type = universal_control2;
    super_game_type = 0;
    credits2 = 3;
}

void vs_title_enter() {
    vs_title_begin();
    title_load();
    fe_play_music(MUSIC_TITLE);
    fe_clear_screen();
}

void vs_title_tick() {
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    title_esc_tick();
    if (menu_controller.button1_flag || key[KEY_ENTER]) {
        if (!consol.menu_on) {
            consol.menu_on = true;
            timer_2 = 0;
            trace_event("mode_menu");
            trace_menu_row(consol.menu_handle);
        } else {
            apply_mode_row(consol.menu_handle);
            if (timer_2 > 1) {
                fe_clear_screen();
                done_options = true;
            }
        }
    }
    if (consol.menu_on) {
        consol.set_menu_delay(MENU_REPEAT);
        if (menu_controller.up_flag)
            consol.menu_up();
        else if (menu_controller.down_flag)
            consol.menu_down();
    } else {
        title_picture_tick();
    }
    if (title_demo_tick()) num_human_players = 1;
    title_animation_tick();
    title_operator_key_tick();
}

void vs_title_draw() {
    BITMAP* bmp = bufferz.screen2;
    acquire_bitmap(bmp);
    bufferz.clear_buffers();
    // Enter opens the menu and starts a mode as player 1's button 1 does.
    if (consol.menu_on) {
        draw_title_scene(bmp, false, false);
        consol.show_menu(bigpics_data, bmp, BIG_SMALL_FONT, consol.menu_handle);
        draw_title_hint(bmp, "HOLD " + button1_keys("ENTER"));
    } else {
        draw_title_scene(bmp, title_pics, true);
        draw_title_hint(bmp, start_hint(fe_font(BIG_LARGE_FONT), "ENTER"));
    }
    draw_title_credit_line(bmp);
    fe_show(bmp);
    release_bitmap(bmp);
}

void vs_title_exit() {
    // Every next state loads its own data.
    unload_game_data(data);
    unload_game_data(bigpics_data);
    fe_fade_out();
    fe_clear_screen();
    car_sender = 1;
    zoom_in = 2.0f;
    speed = 100;
    timer_2 = 0;
    bufferz.deystroy_screen();
    consol.menu_on = false;
    done_options = false;
}

const screen_steps vs_title = {vs_title_enter, vs_title_tick, vs_title_draw, vs_title_exit};
