// The result screen of the two-player edition (state 5): the campaign goes on to the next track
// when both players qualified, or in a two-player game when one of them did. A player who did
// not qualify is asked to continue: player 1 whenever he failed (his YES brings both back to the
// car selection), player 2 only when he alone failed; player 2 may drop out and leave player 1
// racing alone. The CPU racers' points enter the high-score table after every race, and at the
// end of the campaign each player whose points qualify enters his name.
//
// Where it knowingly differs from a literal reading of the rules: player 2's question depends on
// his own credits (a player 2 without credits is not asked and drops out, and his credits never
// go below zero), player 1 races on when he qualified and player 2 drops out whatever player 1's
// credits, the CPU names are built apart from the name being typed, the points list is not drawn
// under a continue question, and player 2 gets a name entry of his own after player 1's.
#include <allegro.h>

#include <cstring>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/highscores.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "race/race.h"
#include "versus/versus.h"

namespace {

// Whose name is being entered at the end of the campaign: player 1, then player 2.
int name_entry_player = 0;  // 0: none yet chosen

bool two_players() {
    return num_human_players == 2;
}

bool someone_failed() {
    return continue_game || continue_game2;
}

bool player_wants_entry(int player) {
    if (player == 1) return compare_new_entry(racer_info[0].record);
    return two_players() && compare_new_entry(racer_info[1].record);
}

// Player 2 leaves the campaign; player 1 races on alone.
void player_2_drops_out() {
    continue_game2 = false;
    timer_2 = 0;
    num_human_players = 1;
}

// The continue question of player 1, who failed (player 2 may have failed too).
void player_1_question() {
    if (credits <= 0) {
        game_over = true;
        timer_2 = 0;
        return;
    }
    choose_yes_or_no(menu_controller);
    if (menu_controller.button1_flag && timer_2 > 1 && super_game_type == 1) {
        if (selection_counter == CHOICE_YES) {
            done_options = true;
            game_state = STATE_SELECTION;
            credits--;
        } else {
            credits = 0;
            game_over = true;
            timer_2 = 0;
        }
    }
    if (!done_options && timer_2 > 9) {
        game_over = true;
        timer_2 = 0;
    }
}

// The continue question of player 2, who alone failed.
void player_2_question() {
    if (credits2 <= 0) {  // nothing to continue with: not asked
        player_2_drops_out();
        return;
    }
    choose_yes_or_no(menu_controller2);
    if (menu_controller2.button1_flag && timer_2 > 1) {
        if (selection_counter == CHOICE_YES) {
            done_options = true;
            game_state = STATE_SELECTION;
            credits2--;
            continue_game2 = false;
        } else {
            credits2 = 0;
            player_2_drops_out();
        }
        return;
    }
    if (timer_2 > 9) player_2_drops_out();  // no answer: he keeps his credits
}

void campaign_over_tick() {
    if (name_entry_player == 0) {
        name_entry_player = player_wants_entry(1) ? 1 : (player_wants_entry(2) ? 2 : 3);
        name_entry_reset();
    }
    if (name_entry_player <= 2) {
        const bool first = name_entry_player == 1;
        if (!name_entry_step(first ? temp : temp2, racer_info[first ? 0 : 1].record)) return;
        settle_points(first ? 0 : 1);
        // Player 1's entry may have pushed player 2's points off the table.
        name_entry_player = first && player_wants_entry(2) ? 2 : 4;
        name_entry_reset();
        if (name_entry_player == 2) return;
    }
    const bool entered = name_entry_player == 4;
    if (entered || (menu_controller.button1_flag && timer_2 > 1) || timer_2 > 3) {
        settle_campaign();
        done_options = true;
        game_state =
            level >= race_track.num_maps && !continue_game ? STATE_ENDING : STATE_HIGH_SCORES;
        game_over = false;
    }
}

void draw_continue_question(BITMAP* bmp) {
    const FONT* large = fe_font(BIG_LARGE_FONT);
    textprintf_ex(bmp, font, 35, 450, 255, -1, "1p credits: %d", credits);
    textprintf_ex(bmp, font, 535, 450, 255, -1, "2p credits: %d", credits2);
    textout_ex(bmp, large, continue_game ? "Player 1" : "Player 2", 200, 60, rand() % 255, -1);
    draw_continue_body(bmp);
}

void draw_points(BITMAP* bmp) {
    const FONT* small = fe_font(BIG_SMALL_FONT);
    textprintf_ex(bmp, small, 150, 30, 255, -1, "Your points: %d", racer_info[0].record);
    for (int i = 1; i < num_racers && i < MAX_CARS; i++)
        textprintf_ex(bmp, small, 150, 15 * i + 50, 255, -1, "car %d points: %d", i + 1,
                      racer_info[i].record);
    draw_track_preview(bmp, small);
}

void draw_game_over(BITMAP* bmp) {
    textout_ex(bmp, fe_font(BIG_LARGE_FONT), "GAME OVER", 150, 240, rand() % 255, -1);
    if (level >= race_track.num_maps && !continue_game)
        textout_ex(bmp, fe_font(BIG_SMALL_FONT), "YOU BEAT THE GAME!", 150, 80, 255, -1);
    if (name_entry_player > 2 || (name_entry_player == 0 && !player_wants_entry(1))) return;
    const bool second = name_entry_player == 2;
    if (two_players())
        textout_ex(bmp, fe_font(BIG_LARGE_FONT), second ? "Player 2" : "Player 1", 200, 60,
                   rand() % 255, -1);
    name_entry_draw_for(bmp, second ? temp2 : temp);
}

}  // namespace

void vs_result_begin() {
    timer_2 = 0;
    std::memset(temp, 0, sizeof temp);
    std::memset(temp2, 0, sizeof temp2);
    name_entry_player = 0;
    name_entry_reset();
    const bool both_qualified = !continue_game && !continue_game2;
    const bool one_qualified = continue_game != continue_game2 && two_players();
    if (both_qualified || one_qualified)
        advance_campaign();
    else
        fe_play_music(MUSIC_NOT_QUALIFIED);
    // The CPU racers' points so far enter the table after every race, and are saved at once.
    bool entered = false;
    for (int x = num_human_players; x < num_racers && x < MAX_CARS; x++)
        entered = enter_cpu_points(x) || entered;
    if (entered) save_table();
}

void vs_result_enter() {
    result_load();
    vs_result_begin();
}

void vs_result_tick() {
    if (done_options) return;  // ticks still due after the screen has ended change nothing
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    menu_controller2.refresh_controller();
    menu_controller2.set_input_flags();
    if (key[KEY_ESC]) {
        game_state = STATE_TITLE;
        done_options = true;
    }
    if (!game_over && !done_options) {
        if (continue_game)
            player_1_question();
        else if (continue_game2)
            player_2_question();
        else if (menu_controller.button1_flag && timer_2 > 1) {
            done_options = true;
            game_state = STATE_RACE;  // the next track
        }
    }
    if (game_over && !done_options) campaign_over_tick();
    backdrop_tick();
}

void vs_result_draw() {
    draw_backdrop();
    BITMAP* bmp = bufferz.screen1;
    if (!game_over) {
        if (someone_failed())
            draw_continue_question(bmp);
        else
            draw_points(bmp);
    } else {
        draw_game_over(bmp);
    }
    draw_refused_track(bmp);
    fe_show(bmp);
}

void vs_result_exit() {
    fe_fade_out();
    continue_game = continue_game2 = false;
    refused_track[0] = '\0';
    fe_clear_screen();
    done_options = false;
    game_over = false;
    bufferz.deystroy_screen();
    fe_free_bitmap(lilmap);
    unload_game_data(bigpics_data);
}

const screen_steps vs_result = {vs_result_enter, vs_result_tick, vs_result_draw, vs_result_exit};
