// The race's drawing pass: each human view with the track, cars, objects, mini-map, HUD,
// locator, messages and demo overlay, composed off screen and copied to the screen.
#pragma once
#include "race/race_state.h"

// The drawing pass: the sound queue served for every human view in turn, then every human view
// composed and copied to the screen.
void race_draw(race_state& rs);
// The sound queue's service for each human view in turn: the first step of the drawing pass,
// and the last of the race after the tick that ended it, whose frame is not drawn.
void serve_race_sounds(race_state& rs);
// Whether the last pass drew the split screen's track once for both views (for tests).
extern bool last_race_draw_shared;
// Composes view v into its view buffer (screen1) without copying it to the screen.
void compose_race_view(race_state& rs, int v);
