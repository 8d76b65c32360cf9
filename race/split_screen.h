// The split screen's shared buffer. When the two players are near each other their views show
// much of the same ground, and each would draw the same tiles, cars and objects; then the field
// is drawn once into one buffer over both views' tile ranges and each view copies its part.
#pragma once
#include "race/race_state.h"

// Composes the field of both views of the split screen (into their view buffers) through one
// shared buffer; false, having changed nothing, when that would not give each view exactly the
// pixels of its own pass, or would not save work.
bool compose_shared_track(race_state& rs);
