// Placeholder: weapons and items are being written.
#include "race/weapons.h"

void place_track_items(race_state&) {}
void pick_item(race_state&, int) {}
void use_item(race_state&, int) {}
void update_objects(race_state&) {}
