// Car handling: how controller flags, the ground under a car, jumps, spins and bumps change its
// speed, heading and velocity, one logic tick at a time.
#pragma once
#include "race/game.h"

// Step 1 of the car update: move, wrap the heading, refresh the controller, run the cooldown,
// bounce off the map edge.
void car_begin_tick(race_state& rs, int i);
// The ground block (only while z is exactly 1.0): CPU input, tile probe and effect, over-speed,
// steering, pedals and item use, velocity from heading.
void car_ground_block(race_state& rs, int i);
// What tile `tile` does to car i.
void apply_tile_effect(race_state& rs, int i, int tile);
// Jump and spin-out.
void car_jump_and_spin(race_state& rs, int i);
// Collisions with every other car, each pair followed by the place comparison.
void car_collisions(race_state& rs, int i);
// Picks the car's animation frame from its speed and steering.
void animate_car(race_state& rs, int i);
