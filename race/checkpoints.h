// Checkpoints, laps, lap timing and placings: the gates read out of the track at set-up, the
// finish zone at the start tile, gate passing, the running order, lap times, finishing
// positions, the verdict shown to each human player and the points of the race.
#pragma once
#include "engine/map_class.h"
#include "race/race_state.h"

// Reads the checkpoint tiles (37, 38, ... in driving order) into the gate table. Gate k belongs
// to tile 37 + k. A number missing from the map ends the gates before it; numbers that repeat
// count once; at most MAX_CHECK_POINTS gates are kept.
void find_checkpoints(race_state& rs);
// The checkpoints can be raced: numbered from the first checkpoint tile on without a gap, each
// number on one tile only, at least one and at most MAX_CHECK_POINTS of them.
bool checkpoints_in_order(const map_class& m);
// Sets the finish box around the start tile at column c, row r.
void set_finish_zone(race_state& rs, int c, int r);
// Gate passing for car z (the human gate, or the CPU square and aim).
void pass_checkpoints(race_state& rs, int z);
// Nudges the places of cars z and a one step toward the order laps, gates, nearness.
void update_places(race_state& rs, int z, int a);
void clamp_place(race_state& rs, int z);
// Registers car z's finish once it has driven num_laps laps.
void finish_car(race_state& rs, int z);
// Counts a lap when car z, past its last gate, is in the finish zone.
void cross_lap_line(race_state& rs, int z);
// Next target of car z: the next gate's corner, or the finish box centre after the last gate.
void next_target(const race_state& rs, int z, int& tx, int& ty);
// Chooses the result message of view v's car (which has finished), sets the front-end flags
// and ends the race once the message has stood long enough; returns the message.
const char* race_result(race_state& rs, int v);
// Versus, before the points: the cars that have not finished get the remaining positions in
// random order.
void rank_unfinished_cars(race_state& rs);
// Adds car z's points for its finishing position to its record and clears the position.
void award_points(race_state& rs, int z);
