// Placeholder: the race's drawing pass is being written.
#include "race/race_screen.h"

void compose_race_view(race_state&, int) {}
void race_draw(race_state&) {}
