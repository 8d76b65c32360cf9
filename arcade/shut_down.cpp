// Shut-down (state 8): the points of an unfinished campaign enter the high-score table, the table
// is saved, and the state loop ends.
#include <allegro.h>

#include <cstdio>

#include "arcade/fe_services.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/highscores.h"
#include "engine/settings.h"
#include "race/race.h"

void shut_down() {
    if (compare_new_entry(racer_info[0].record))
        update_highscores("Player 1", racer_info[0].record);
    // With two human players the second one's points are not entered here.
    for (int x = num_human_players; x < num_racers && x < MAX_CARS; x++) {
        std::snprintf(temp, sizeof temp, "Cpu %d", x);
        if (compare_new_entry(racer_info[x].record)) update_highscores(temp, racer_info[x].record);
    }
    save_highscores(SCORES_FILE);
    fe_stop_music();
    unload_game_data(music_data);
    unload_game_data(sound_data);
    unload_game_data(bigpics_data);
    allegro_exit();
    exit_prog = true;
}

const screen_steps fe_shut_down = {shut_down, nullptr, nullptr, nullptr};
