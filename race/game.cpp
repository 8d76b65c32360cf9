// Placeholder: the race loop is being written.
#include "race/game.h"

#include "engine/settings.h"


void play_game(int) { game_state = 8; }
void race_setup(race_state&, int) {}
void race_tick(race_state&) {}
void race_cleanup(race_state&) {}
bool is_cpu_car(const race_state&, int) { return true; }
