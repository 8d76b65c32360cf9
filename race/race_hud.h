// What a race view shows over its field: the mini-map and its markers, the checkpoint locator,
// the place and held item, the HUD lines, the lap and result messages, the demo's lines, and the
// "PAUSED" box.
#pragma once
#include <allegro.h>

#include "race/race_state.h"

// View v's overlays over its view buffer (screen1), which already shows the field.
void draw_overlays(race_state& rs, int v);
// The word "PAUSED" in a dark box over the middle of a view that keeps its last picture.
void draw_paused(BITMAP* view);
// Restarts the generator of the cosmetic colours (marker flicker, message colours), so a test
// can draw the same frame twice.
void restart_cosmetic_rand(unsigned seed);
