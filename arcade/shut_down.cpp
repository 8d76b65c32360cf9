// Shut-down (state 8): the points of an unfinished campaign enter the high-score table, the table
// is saved, and the state loop ends.
#include <allegro.h>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"

void shut_down() {
    enter_unsettled_points();
    save_table();
    fe_stop_music();
    unload_game_data(music_data);
    unload_game_data(sound_data);
    unload_game_data(bigpics_data);
    allegro_exit();
    exit_prog = true;
}

const screen_steps fe_shut_down = {shut_down, nullptr, nullptr, nullptr};
