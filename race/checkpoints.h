// Checkpoints, laps, lap times, running places, finishing and points.
#pragma once
#include "race/game.h"

void find_checkpoints(race_state& rs);
// Sets the finish box around the start tile at column c, row r.
void set_finish_zone(race_state& rs, int c, int r);
void pass_checkpoints(race_state& rs, int z);
void update_places(race_state& rs, int z, int a);
void clamp_place(race_state& rs, int z);
void finish_car(race_state& rs, int z);
void cross_lap_line(race_state& rs, int z);
// Next target of car z: the next gate's corner, or the finish box centre after the last gate.
void next_target(const race_state& rs, int z, int& tx, int& ty);
// Chooses the result message of view v's car and sets the front-end flags; returns the text.
const char* race_result(race_state& rs, int v);
void award_points(race_state& rs, int z);
