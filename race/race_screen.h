// The race's drawing pass: each human view with the track, cars, objects, mini-map, HUD,
// locator, messages and demo overlay, composed off screen and copied to the screen.
#pragma once
#include "race/game.h"

// Composes view v into its view buffer (screen1) without copying it to the screen.
void compose_race_view(race_state& rs, int v);
