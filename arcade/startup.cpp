// Start-up, the state loop, the race state and shut-down of ravix_arcade: brings Allegro and the
// game's resources up in a fixed order, then runs one screen routine at a time as game_state
// says until shut-down sets exit_prog.
#include <allegro.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "arcade/frontend.h"
#include "engine/datafiles.h"
#include "engine/highscores.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/timers.h"
#include "race/game.h"
#include "race/race.h"

namespace {

const char* const TRACK_ID = "racer2";
const char* const SCORES_FILE = "scores.scr";

// Number of objects in a loaded data file.
int datafile_count(const DATAFILE* d) {
    int n = 0;
    while (d && d[n].type != DAT_END) n++;
    return n;
}

void prepare_track_data() {
    textout_ex(screen, font, "doing tile map stuff", 100, 100, rand() % 255, -1);
    race_track.init_tile_stuff(TRACK_ID);
    textout_ex(screen, font, "finished doing tile map stuff", 100, 200, rand() % 255, -1);
    race_track.level_counter("map");
    textout_ex(screen, font, "finished counting levels", 100, 300, rand() % 255, -1);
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

}  // namespace

int arcade_startup() {
    if (!start_allegro()) {
        // Without a system driver (no display, no console) every later call would crash.
        std::fprintf(stderr, "Unable to start Allegro\n%s\n",
                     allegro_error[0] ? allegro_error : std::strerror(errno));
        return -1;
    }
    install_timer();
    install_keyboard();

    // Every data file must load before any graphics mode is set; the first missing one ends the
    // program with its message. Only the ones every screen needs stay loaded.
    load_game_data(bigpics_data, "bigpics.dat");
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");
    load_game_data(music_data, "music.dat");
    load_game_data(sound_data, "soundz.dat");
    unload_game_data(data);
    unload_game_data(track_data);

    if (set_gfx_mode(GFX_AUTODETECT, 640, 480, 0, 0) != 0) {
        allegro_message("Unable initialize graphics module\n%s\n", allegro_error);
        return -1;
    }
    set_window_title("Zoomvale II");
    if (set_display_switch_mode(SWITCH_BACKGROUND) != 0)
        set_display_switch_mode(SWITCH_BACKAMNESIA);

    if (install_sound(DIGI_AUTODETECT, MIDI_AUTODETECT, nullptr) != 0)
        std::printf("Error setting up Sound, so the game will be silent!\n%s\n", allegro_error);
    if (install_joystick(JOY_TYPE_AUTODETECT) != 0)
        std::printf("Error setting up Joysrick, use keyboard\n%s\n", allegro_error);

    menu_controller.init_controller(num_joysticks);
    set_default_control_types(menu_controller, nullptr);

    clear(screen);
    set_palette(static_cast<RGB*>(bigpics_data[BIG_PALETTE].dat));
    srand(static_cast<unsigned>(time(nullptr)));
    install_timers();

    prepare_track_data();
    build_dip_switches();
    if (!load_highscores(SCORES_FILE)) create_highscores();
    init_sound_slots();
    init_string(&title_struct, 0, 1, 32, 32, "abcd", 15);
    set_transparent_text();
    return 0;
}

void run_state_loop() {
    while (!exit_prog) {
        switch (game_state) {
            case 1:
                state_title();
                break;
            case 2:
                state_selection();
                break;
            case 3:
                state_soft_dip();
                break;
            case 4:
                state_race();
                break;
            case 5:
                state_result();
                break;
            case 6:
                state_high_scores();
                break;
            case 7:
                state_ending();
                break;
            case 8:
                state_shut_down();
                break;
            default:
                break;
        }
    }
}

void state_race() {
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");
    clear(screen);
    // A track numbered past the last piece of music races in silence rather than reading past
    // the end of music.dat.
    int piece = level + MUSIC_FIRST_TRACK - 1;
    if (!demo_mode && mus_ok && piece >= 0 && piece < datafile_count(music_data))
        play_midi(static_cast<MIDI*>(music_data[piece].dat), TRUE);
    play_game(1);
    unload_game_data(data);
    unload_game_data(track_data);
}

void state_shut_down() {
    // Points of an unfinished campaign enter the table before it is saved.
    if (compare_new_entry(racer_info[0].record))
        update_highscores("Player 1", racer_info[0].record);
    for (int x = num_human_players; x < num_racers && x < MAX_CARS; x++) {
        std::snprintf(temp, sizeof temp, "Cpu %d", x);
        if (compare_new_entry(racer_info[x].record)) update_highscores(temp, racer_info[x].record);
    }
    save_highscores(SCORES_FILE);
    stop_midi();
    unload_game_data(music_data);
    unload_game_data(sound_data);
    unload_game_data(bigpics_data);
    allegro_exit();
    exit_prog = true;
}
