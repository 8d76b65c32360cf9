// Start-up, the state loop and the program around them, shared by both editions: Allegro and
// the game's resources come up in a fixed order, then one screen at a time runs as game_state
// says until shut-down sets exit_prog.
#include "arcade/state_loop.h"

#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "engine/datafiles.h"
#include "engine/frame_log.h"
#include "engine/highscores.h"
#include "engine/map_class.h"
#include "engine/message_box.h"
#include "engine/music_patches.h"
#include "engine/presentation.h"
#include "engine/quit_signals.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/state_trace.h"
#include "engine/timers.h"

namespace {

const char* const TRACK_ID = "racer2";

void prepare_track_data() {
    presentation->print("doing tile map stuff", 100, 100, rand() % 255);
    race_track.init_tile_stuff(TRACK_ID);
    presentation->print("finished doing tile map stuff", 100, 200, rand() % 255);
    race_track.level_counter("map");
    presentation->print("finished counting levels", 100, 300, rand() % 255);
}

// The X11 system driver now and then fails to come up when another client has just left the
// display; a second attempt a moment later succeeds.
bool start_allegro() {
    for (int attempt = 0; attempt < 3; attempt++) {
        if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) == 0) return true;
        allegro_exit();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

void set_transparent_text() {
    // The screens print with transparent backgrounds; keep the library's global mode in step.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    text_mode(-1);
#pragma GCC diagnostic pop
}

void start_sound() {
    // Music, the engine and a burst of effects can start in the same frame (more so after a
    // stall, when several ticks' requests are served at once); at the library's default share
    // per voice that sum clipped. One step down leaves 6 dB of headroom.
    set_volume_per_voice(2);
    const bool ok = install_sound(DIGI_AUTODETECT, music_driver_for_patches(), nullptr) == 0;
    if (!ok)
        std::printf("Error setting up Sound, so the game will be silent!\n%s\n", allegro_error);
    else
        load_all_patches();
    if (edition->sound_follows_driver) {
        sound_ok = mus_ok = ok;
        sound_vol = ok ? 230 : 0;
    }
}

}  // namespace

const screen_steps* screen_of(const screen_table& t, int state) {
    switch (state) {
        case STATE_TITLE:
            return t.title;
        case STATE_SELECTION:
            return t.selection;
        case STATE_OPERATOR_MENU:
            return t.operator_menu;
        case STATE_RACE:
            return t.race;
        case STATE_RESULT:
            return t.result;
        case STATE_HIGH_SCORES:
            return t.high_scores;
        case STATE_ENDING:
            return t.ending;
        case STATE_SHUT_DOWN:
            return t.shut_down;
        default:
            return nullptr;
    }
}

void run_screen(const screen_steps& s) {
    if (s.enter) s.enter();
    if (s.tick) {
        auto frame = [&s] {
            if (s.sounds) fe_serve_sounds();
            s.draw();
        };
        run_tick_loop(done_options, s.tick, frame, state_name(game_state), s.pace);
        // What the last tick asked to hear (the weapons choice's confirmation) is played
        // although its frame is not drawn.
        if (s.sounds) fe_serve_sounds();
    }
    if (s.exit) s.exit();
}

void run_state_loop(const screen_table& table) {
    while (!exit_prog) {
        // A quit signal ends the screen that was running; shut-down follows as after Esc.
        if (quit_requested()) game_state = STATE_SHUT_DOWN;
        const screen_steps* s = screen_of(table, game_state);
        if (!s) continue;
        trace_state(game_state);
        run_screen(*s);
    }
}

int front_end_startup(const front_end_program& program) {
    note_ignored_quit_signals();
    if (!start_allegro()) {
        // Without a system driver (no display, no console) every later call would crash.
        std::fprintf(stderr, "Unable to start Allegro\n%s\n",
                     allegro_error[0] ? allegro_error : std::strerror(errno));
        return -1;
    }
    install_timer();
    install_keyboard();
    // Already here, so that a quit signal while a start-up error box is up closes the box and
    // ends the program with that error; again at the end.
    install_quit_signals();
    frame_log_step("allegro");

    // Every data file must load before any graphics mode is set; the first missing one ends the
    // program with its message. Only the ones every screen needs stay loaded.
    load_game_data(bigpics_data, "bigpics.dat");
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");
    load_game_data(music_data, "music.dat");
    load_game_data(sound_data, "soundz.dat");
    unload_game_data(data);
    unload_game_data(track_data);
    frame_log_step("data_files");

    if (set_gfx_mode(GFX_AUTODETECT, GAME_SCREEN_W, GAME_SCREEN_H, 0, 0) != 0) {
        char text[512];
        std::snprintf(text, sizeof text, "Unable initialize graphics module\n%s\n", allegro_error);
        show_message_box(text);
        return -1;
    }
    set_window_title("Zoomvale II");
    // The window's close button quits as Esc on the title does, from every screen.
    set_close_button_callback(request_quit);
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0)
        set_display_switch_mode(SWITCH_BACKAMNESIA);
    frame_log_step("window");

    start_sound();
    frame_log_step("sound");
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0)
        std::printf("Error setting up Joysrick, use keyboard\n%s\n", allegro_error);

    menu_controller.init_controller(num_joysticks);
    program.set_up_controls();

    presentation->clear();
    presentation->set_palette(static_cast<RGB*>(bigpics_data[BIG_PALETTE].dat));
    srand(static_cast<unsigned>(time(nullptr)));
    install_timers();
    prepare_front_end(program);
    // Last, so that no driver installed above puts its own handlers back.
    install_quit_signals();
    frame_log_step("ready");
    return 0;
}

void prepare_front_end(const front_end_program& program) {
    prepare_track_data();
    program.build_menus();
    remove_stale_table_copies(high_score_file);
    if (!load_highscores(high_score_file)) create_highscores();
    init_sound_slots();
    init_string(&title_struct, 0, 1, 32, 32, "abcd", 15);
    set_transparent_text();
}

int run_program(const front_end_program& program) {
    edition = program.rules;
    int code = front_end_startup(program);
    if (code != 0) return code;
    run_state_loop(program.screens);
    return 0;
}
