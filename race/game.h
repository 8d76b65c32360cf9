// One race from set-up to clean-up. play_game creates the working set, runs the tick loop
// (due logic ticks, then one drawing pass) until the race is over, and frees everything again.
// Set-up, one logic tick, the drawing pass and clean-up are separate so that tests and the
// headless simulation can run ticks without a window.
#pragma once
#include "race/race_state.h"

// Runs one race (called from the front end's race state).
void play_game(int GAME_TYPE);

// Each race set-up reseeds rand() from the clock. Tests that run whole screens switch that off
// and seed rand() themselves, so that their races come out the same on every run.
extern bool race_seeds_from_clock;

// The pieces of play_game.
void race_setup(race_state& rs, int game_type);
void race_tick(race_state& rs);
void race_cleanup(race_state& rs);

// A car placed on the grid (its type set) gets its type's handling and a standing start: no
// speed, heading up, no laps, no best lap.
void prepare_car(player& c);
// The car update of car i, in the order of the logic tick.
void car_update(race_state& rs, int i);
// The start countdown's step for car i: holds the car, beeps, and ends the countdown once
// timer_2 has passed 1.
void countdown_step(race_state& rs, int i);
// Lets view z follow its car (adjust, then push the camera by the car's velocity).
void follow_car(race_state& rs, int z);
