// The screens on the contact sheet, exactly as the player sees them: the game's own screens and
// race drawing run off screen from the game folder, each started the way the state loop starts
// it, run for some ticks with the inputs a player would give, and pictured by the frame it last
// showed.
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <memory>

#include "arcade/arcade.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/highscores.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "race/game.h"
#include "race/race_screen.h"
#include "sheet.h"
#include "versus/versus.h"

namespace {

// The menu controller keeps the raw inputs it is given (control type 0).
void hold(bool up, bool button1) {
    menu_controller.control_type = 0;
    menu_controller.GO_UP = up;
    menu_controller.BUTTON1 = button1;
}

// `ticks` passes of the screen's frame loop (fewer if the screen ends), one tick and one frame
// each.
void run_for(const screen_steps& s, int ticks) {
    // Stops as soon as done_options is set, so a screen that ends early is not drawn again.
    for (int t = 0; t < ticks && !done_options; t++) {
        presentation->next_frame(PACE_PER_TICK);
        // Runs s.tick once for each count in speed_counter, so all the ticks that next_frame
        // queued are used up before the draw.
        while (speed_counter.load() > 0) {
            s.tick();
            speed_counter.fetch_sub(1);
        }
        // A tick that ended the screen leaves the frame drawn on the previous pass as the picture.
        if (!done_options) s.draw();
    }
}

// The last frame shown, in the palette last set.
void emit(sheet& sh, const char* label) {
    int cx, cy;
    // The cell is 12 pixels taller than the game screen, to make room for the label line above the
    // frame.
    sh.place(GAME_SCREEN_W, GAME_SCREEN_H + 12, cx, cy);
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
    // Copies offscreen_frame at scale 1, with index 0 shown over the checker.
    draw_bitmap(sh.pg, cx, cy + 12, offscreen_frame, offscreen_palette, 1);
}

void title_scenes(sheet& sh) {
    // game_state and timer_2 are set before enter, the way the state loop sets them.
    game_state = STATE_TITLE;
    timer_2 = 0;
    fe_title.enter();
    // 40, 240 and then 1040 passes in total have run when the three title pictures are taken.
    run_for(fe_title, 40);
    emit(sh, "title: the first picture");
    run_for(fe_title, 200);
    emit(sh, "title: a car passing while the logo spins in");
    run_for(fe_title, 800);
    emit(sh, "title: logo and emblem at rest");
    // Button 1 leaves for the car selection, which takes the title's pictures over.
    game_state = STATE_SELECTION;
    fe_title.exit();
}

void selection_scenes(sheet& sh) {
    // The car colours and the highlighted car have to be in place before enter, which draws the
    // first frame with them.
    color_1 = 100;
    color_2 = 101;
    selection_counter = 2;
    timer_2 = 0;
    fe_selection.enter();
    run_for(fe_selection, 90);
    emit(sh, "car selection: car 2 highlighted in colours 100/101");
    // Button 1 is held for one pass and then released, like a single press.
    hold(false, true);
    run_for(fe_selection, 1);
    hold(false, false);
    run_for(fe_selection, 60);
    emit(sh, "weapons choice: weapons on highlighted");
    // Set before exit and cleared after it, so the next screen's run_for is not cut short at once.
    done_options = true;
    fe_selection.exit();
    done_options = false;
}

void soft_dip_scene(sheet& sh) {
    game_state = STATE_OPERATOR_MENU;
    fe_soft_dip.enter();
    run_for(fe_soft_dip, 5);
    emit(sh, "soft dip");
    fe_soft_dip.exit();
}

void race_scene(sheet& sh) {
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");
    level = 1;
    weapons = true;
    universal_control = static_cast<short>(edition->no_input_type);  // the CPU drives car 0
    std::unique_ptr<race_state> rs(new race_state);
    // With keep_seed set and srand(7), rand gives the same sequence on every run, so the race
    // picture repeats.
    rs->keep_seed = true;
    srand(7);
    race_setup(*rs, 1);
    // Up to 700 ticks; the loop stops early if the race is done.
    for (int t = 0; t < 700 && !rs->done; t++) {
        // The timers are driven with the tick number before each race tick.
        emulate_timers(t);
        race_tick(*rs);
    }
    race_draw(*rs);
    emit(sh, "race: track 1 after 17 seconds, weapons on");
    // The race is drawn again with the flag set, so the second picture differs from the first only
    // by the checkpoint locator.
    rs->check_point_checker[0] = true;  // as after a missed checkpoint
    race_draw(*rs);
    emit(sh, "race: the checkpoint locator beside the HUD");
    // Resources are released in the reverse of their loading order.
    race_cleanup(*rs);
    unload_game_data(data);
    unload_game_data(track_data);
}

void result_scene(sheet& sh, const char* label, bool failed, short credits_left, int points,
                  const char* typed = "") {
    // These globals set the result screen's case: continue offered or not, credits left, and the
    // points of car 0.
    continue_game = failed;
    credits = credits_left;
    level = 1;
    racer_info[0].record = points;
    game_state = STATE_RESULT;
    selection_counter = 1;
    fe_result.enter();
    run_for(fe_result, 60);
    // Written after 60 passes, and one more pass then draws the name; the default "" leaves an
    // empty name.
    std::strcpy(temp, typed);  // the name as far as the player has typed it
    run_for(fe_result, 1);
    emit(sh, label);
    done_options = true;
    fe_result.exit();
    done_options = false;
}

// Every track's preview as the result screen paints it, at twice its size.
void track_previews(sheet& sh) {
    // The previews begin on a fresh page.
    sh.flush();
    load_game_data(track_data, "track.dat");
    const RGB* pal = static_cast<const RGB*>(track_data[TRACK_PALETTE].dat);
    // One 300 by 300 8-bit bitmap is reused for every track and cleared before each preview.
    BITMAP* preview = create_bitmap_ex(8, 300, 300);
    for (int n = 1; n <= race_track.num_maps; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "track%d.map", n);
        // A map that fails to load gets no cell.
        if (race_track.load_map(name) != 0) continue;
        clear_bitmap(preview);
        paint_track_preview(preview);
        int cx, cy;
        sh.place(preview->w, preview->h + 12, cx, cy);
        draw_text(sh.pg, cx, cy, std::string("preview of ") + name, 0xe0e0e0);
        draw_bitmap(sh.pg, cx, cy + 12, preview, pal, 1);
    }
    // The last map loaded is cleared only after the loop.
    race_track.clear_map();
    destroy_bitmap(preview);
    unload_game_data(track_data);
}

void high_scores_scene(sheet& sh) {
    fe_high_scores.enter();
    run_for(fe_high_scores, 30);
    emit(sh, "TOP RACERS");
    fe_high_scores.exit();
}

// --- The two-player edition --------------------------------------------------------------

void versus_title_scene(sheet& sh) {
    game_state = STATE_TITLE;
    timer_2 = 0;
    vs_title.enter();
    run_for(vs_title, 140);
    // The mode menu is opened by setting its state directly after 140 passes; two more passes draw
    // it.
    consol.menu_on = true;
    consol.menu_handle = MODE_2P_QUICK;
    run_for(vs_title, 2);
    emit(sh, "versus title: the mode menu open on 2P Quick Race");
    vs_title.exit();
}

void versus_selection_scene(sheet& sh) {
    num_human_players = 2;
    super_game_type = 2;
    color_1 = 60;
    color_2 = 62;
    color2_1 = 160;
    color2_2 = 175;
    selection_counter = 2;
    selection_counter2 = 4;
    timer_2 = 0;
    vs_selection.enter();
    run_for(vs_selection, 60);
    emit(sh, "versus selection: two players side by side");
    // Set between the two pictures, so the second one shows player 1's pick.
    chose = true;
    run_for(vs_selection, 5);
    emit(sh, "versus selection: player 1 has picked his car");
    done_options = true;
    vs_selection.exit();
    done_options = false;
}

void versus_options_scene(sheet& sh) {
    vs_options.enter();
    // Set after enter, so the three passes draw with the highlight on entry 9.
    dip_switches.menu_handle = 9;
    run_for(vs_options, 3);
    emit(sh, "OPTIONS, highlight on Track #");
    done_options = true;
    vs_options.exit();
    done_options = false;
}

void versus_race_scene(sheet& sh) {
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");
    level = 5;
    weapons = true;
    num_human_players = 2;
    // Both players' controls are given edition->no_input_type.
    universal_control = universal_control2 = static_cast<short>(edition->no_input_type);
    std::unique_ptr<race_state> rs(new race_state);
    rs->keep_seed = true;
    srand(11);
    race_setup(*rs, 2);
    for (int t = 0; t < 1400 && !rs->done; t++) {
        emulate_timers(t);
        race_tick(*rs);
        // On the last tick only, scroll_message[0] is set, so the draws below show it.
        if (t == 1399) rs->scroll_message[0] = true;
    }
    race_draw(*rs);
    race_draw(*rs);
    emit(sh, "versus race: the split screen on track 5 after 35 seconds");
    race_cleanup(*rs);
    unload_game_data(data);
    unload_game_data(track_data);
}

void versus_result_scene(sheet& sh, const char* label, bool p1_failed, bool p2_failed) {
    continue_game = p1_failed;
    continue_game2 = p2_failed;
    num_human_players = 2;
    super_game_type = 1;
    credits = 2;
    credits2 = 1;
    level = 3;
    // Records fall by 6 per car: 40, 34, 28 and so on.
    for (int i = 0; i < MAX_CARS; i++) racer_info[i].record = 40 - 6 * i;
    game_state = STATE_RESULT;
    selection_counter = 1;
    vs_result.enter();
    run_for(vs_result, 60);
    emit(sh, label);
    done_options = true;
    vs_result.exit();
    done_options = false;
}

void ending_scene(sheet& sh) {
    fe_ending.enter();
    run_for(fe_ending, 500);
    emit(sh, "champion ending: the first lines");
    // The last line from its start: one pass to begin, then 21 passes a letter.
    selection_counter = ENDING_LINES - 1;
    title_struct.move_flag = false;
    clear_bitmap(buffer);
    // 1 + 21 * 23 = 484 passes: one to begin, then 21 a letter for 23 letters.
    run_for(fe_ending, 1 + 21 * 23);
    emit(sh, "champion ending: the last line typed");
    done_options = true;
    fe_ending.exit();
    done_options = false;
}

}  // namespace

bool show_versus_screens(sheet& sh) {
    // If this allocation fails, false is returned before any global is changed.
    BITMAP* frame = create_bitmap_ex(8, GAME_SCREEN_W, GAME_SCREEN_H);
    if (!frame) return false;
    clear_bitmap(frame);
    // From here on, frames go to offscreen_frame instead of the display.
    presentation = &offscreen_presentation;
    offscreen_frame = frame;
    edition = versus_program.rules;
    // Sound and music flags are cleared, so the screens run without playing audio.
    sound_ok = mus_ok = false;
    load_game_data(music_data, "music.dat");
    load_game_data(sound_data, "soundz.dat");
    versus_program.set_up_controls();
    prepare_front_end(versus_program);

    // Order matters: each scene leaves globals such as game_state, credits and selection_counter
    // for the next one.
    versus_title_scene(sh);
    versus_selection_scene(sh);
    versus_options_scene(sh);
    versus_race_scene(sh);
    versus_result_scene(sh, "versus result: both qualified", false, false);
    versus_result_scene(sh, "versus result: player 2 asked to continue", false, true);

    // The global pointer is reset before the bitmap it points to is freed.
    offscreen_frame = nullptr;
    destroy_bitmap(frame);
    unload_game_data(music_data);
    unload_game_data(sound_data);
    return true;
}

bool show_screens(sheet& sh) {
    BITMAP* frame = create_bitmap_ex(8, GAME_SCREEN_W, GAME_SCREEN_H);
    if (!frame) return false;
    clear_bitmap(frame);
    presentation = &offscreen_presentation;
    offscreen_frame = frame;
    edition = arcade_program.rules;
    sound_ok = mus_ok = false;
    load_game_data(music_data, "music.dat");
    load_game_data(sound_data, "soundz.dat");
    arcade_program.set_up_controls();
    prepare_front_end(arcade_program);

    // Each scene relies on the state the one before it left; track_previews runs last and flushes
    // the page before it starts.
    title_scenes(sh);
    selection_scenes(sh);
    soft_dip_scene(sh);
    race_scene(sh);
    result_scene(sh, "result: points and the next track", false, 3, 120);
    result_scene(sh, "result: CONTINUE??", true, 3, 0);
    result_scene(sh, "result: GAME OVER with the name entry", true, 0, 900, "ZOOMVALE10");
    high_scores_scene(sh);
    ending_scene(sh);
    track_previews(sh);

    offscreen_frame = nullptr;
    destroy_bitmap(frame);
    unload_game_data(music_data);
    unload_game_data(sound_data);
    return true;
}
