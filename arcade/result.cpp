// The result screen between races (state 5), which runs the arcade campaign: a qualified player
// sees his points and the next track; one who did not qualify may spend a credit to race the
// track again; without credits, or after the last track, the campaign ends with "GAME OVER" and,
// when the points are good enough, the name entry for the high-score table.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/state_trace.h"
#include "engine/tile_plan.h"
#include "engine/timers.h"
#include "race/race.h"

namespace {

// Frames drawn since "GAME OVER" came; the trace notes the second, by when the first has surely
// reached the window.
int game_over_frames = 0;

// No continue: the campaign ends with "GAME OVER" (then the name entry or the table).
void no_continue() {
    game_over = true;
    game_over_frames = 0;
    timer_2 = 0;
    trace_event("game_over");
}

void continue_question_tick() {
    const controller& c = menu_controller;
    if (credits > 0) {
        choose_yes_or_no(c);
        if (c.button1_flag && timer_2 > 1 && !done_options) {
            if (selection_counter == CHOICE_YES) {
                done_options = true;
                game_state = STATE_RACE;  // the same track again
                credits--;
            } else {
                credits = 0;
                no_continue();
            }
        }
        if (!done_options && timer_2 > 9) no_continue();
    }
    if (!done_options && credits <= 0) no_continue();
}

void campaign_over_tick() {
    if (name_entry_wanted()) {
        name_entry_tick();
        return;
    }
    if ((menu_controller.button1_flag && timer_2 > 1) || timer_2 > 3) {
        settle_campaign();
        done_options = true;
        game_state = result_beat_the_game() ? STATE_ENDING : STATE_HIGH_SCORES;
        game_over = false;
    }
}

void draw_continue_question(BITMAP* bmp) {
    textprintf_ex(bmp, font, 35, 450, 255, -1, "credits: %d", credits);
    draw_continue_body(bmp);
}

void draw_next_track(BITMAP* bmp) {
    textprintf_ex(bmp, fe_font(BIG_LARGE_FONT), 50, 80, rand() % 255, -1, "Your points: %d",
                  racer_info[0].record);
    draw_track_preview(bmp, font);
}

void draw_game_over(BITMAP* bmp) {
    textout_ex(bmp, fe_font(BIG_LARGE_FONT), "GAME OVER", 150, 10, rand() % 255, -1);
    if (result_beat_the_game())
        textout_ex(bmp, fe_font(BIG_SMALL_FONT), "YOU BEAT THE GAME!", 150, 80, 255, -1);
    if (name_entry_wanted()) name_entry_draw(bmp);
}

}  // namespace

void choose_yes_or_no(const controller& c) {
    if (c.right_flag) {
        if (selection_counter == CHOICE_YES) selection_counter = CHOICE_NO;
    } else if (c.left_flag) {
        if (selection_counter == CHOICE_NO) selection_counter = CHOICE_YES;
    }
}

void draw_continue_body(BITMAP* bmp) {
    const FONT* large = fe_font(BIG_LARGE_FONT);
    textout_ex(bmp, large, "CONTINUE??", 150, 20, rand() % 255, -1);
    textprintf_ex(bmp, large, 300, 200, 255, -1, "%d", std::abs(timer_2.load() - 10));
    textout_ex(bmp, large, "YES", 100, 350, selection_counter == CHOICE_YES ? rand() % 255 : 15,
               -1);
    textout_ex(bmp, large, "NO", 450, 350, selection_counter == CHOICE_NO ? rand() % 255 : 15, -1);
}

void paint_track_preview(BITMAP* preview) {
    // The track as the race will show it: the map's checkpoint markers (numbers past the tiles,
    // whose colours belong to other pictures) and, without track items, the items are road.
    static map_class raced;
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++)
            raced.tile_map[x][y] =
                static_cast<unsigned char>(tile_as_raced(race_track.tile_map[x][y], track_items));
    raced.lil_map(preview, 0, 0, 2, 2);
}

void draw_track_preview(BITMAP* bmp, const FONT* f) {
    if (level > race_track.num_maps) return;
    textprintf_ex(bmp, f, 250, 150, rand() % 255, -1, "Get ready for track %d", level);
    paint_track_preview(lilmap);
    blit(lilmap, bmp, 0, 0, 190, 170, lilmap->w, lilmap->h);
}

void draw_refused_track(BITMAP* bmp) {
    if (!refused_track[0]) return;
    // Left of the track preview, which fills the middle of the screen down to its foot.
    const FONT* small = fe_font(BIG_SMALL_FONT);
    textout_ex(bmp, small, refused_track, 10, 400, 255, -1);
    textout_ex(bmp, small, "cannot be raced:", 10, 418, 255, -1);
    textout_ex(bmp, small, "skipped", 10, 436, 255, -1);
}

void result_load() {
    load_game_data(bigpics_data, "bigpics.dat");
    fe_fade_in();
    setup_backdrop();
    fe_new_bitmap(lilmap, 300, 300);
    fe_clear_screen();
}

void advance_campaign() {
    if (level < race_track.num_maps) {
        level++;
        // The preview; the race loads the same file again.
        std::snprintf(level_string, sizeof level_string, "track%d.map", level);
        race_track.load_map(level_string);
    } else {
        game_over = true;
        game_state = STATE_ENDING;
    }
    fe_play_music(MUSIC_QUALIFIED);
}

bool result_beat_the_game() {
    return level >= race_track.num_maps && !continue_game;
}

void result_begin() {
    timer_2 = 0;
    game_over_frames = 0;
    std::memset(temp, 0, sizeof temp);
    name_entry_reset();
    if (!continue_game) {
        advance_campaign();
    } else {
        fe_play_music(MUSIC_NOT_QUALIFIED);
    }
}

void result_enter() {
    result_load();
    result_begin();
}

void result_tick() {
    // Ticks still due after the screen has ended change nothing: a button held into them must
    // not start another race once the campaign is over.
    if (done_options) return;
    menu_controller.refresh_controller();
    menu_controller.set_input_flags();
    if (key[KEY_ESC]) {
        game_state = STATE_SHUT_DOWN;
        done_options = true;
    }
    if (continue_game && !game_over) {
        continue_question_tick();
    } else if (!continue_game && !game_over) {
        if (menu_controller.button1_flag && timer_2 > 1) {
            done_options = true;
            game_state = STATE_RACE;  // the next track
        }
    }
    if (game_over) campaign_over_tick();
    backdrop_tick();
}

void result_draw() {
    draw_backdrop();
    BITMAP* bmp = bufferz.screen1;
    if (continue_game && !game_over && credits > 0)
        draw_continue_question(bmp);
    else if (!continue_game && !game_over)
        draw_next_track(bmp);
    if (game_over) draw_game_over(bmp);
    draw_refused_track(bmp);
    fe_show(bmp);
    if (game_over && ++game_over_frames == 2) trace_event("game_over_shown");
}

void result_exit() {
    fe_fade_out();
    continue_game = false;
    done_options = false;
    game_over = false;
    refused_track[0] = '\0';
    bufferz.deystroy_screen();
    fe_free_bitmap(lilmap);
    unload_game_data(bigpics_data);
}

const screen_steps fe_result = {result_enter, result_tick, result_draw, result_exit};
