// The race state (state 4): the front end's one call into the race. It has no frame loop of its
// own: it loads the race's data files, starts the track's music and runs play_game, which sets
// the next state; the music plays on into the next screen, which starts its own.
#include "arcade/fe_services.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/settings.h"
#include "race/game.h"

void race_enter() {
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");
    fe_clear_screen();
    // The demo keeps the title music; a track past the last piece races in silence.
    if (!demo_mode) fe_play_music(level + MUSIC_FIRST_TRACK - 1);
    play_game(edition->quick_races ? super_game_type : 1);
}

void race_exit() {
    // A demo's points are nobody's: a quit on the table after it enters none of them.
    if (demo_mode) settle_campaign();
    unload_game_data(data);
    unload_game_data(track_data);
}

const screen_steps fe_race = {race_enter, nullptr, nullptr, race_exit};
