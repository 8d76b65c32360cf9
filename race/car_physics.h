// Car handling: how controller flags, the ground under a car, jumps, spins and bumps change its
// speed, heading and velocity, one logic tick at a time.
#pragma once
#include "race/race_state.h"

// The start of the car update: move, wrap the heading, refresh the controller, run the
// cooldown, bounce off the map edge.
void car_begin_tick(race_state& rs, int i);
// The ground block (only while z is exactly 1.0): CPU input, tile probe and effect, over-speed,
// steering, pedals and item use, velocity from heading.
void car_ground_block(race_state& rs, int i);
// The tile under car i's leading edge (behind it while reversing).
int car_tile(const player& car);
// What tile `tile` does to car i.
void apply_tile_effect(race_state& rs, int i, int tile);
// Steering and pedals from car i's controller flags.
void car_steering(race_state& rs, int i);
void car_pedals(race_state& rs, int i);
// Heading and speed into whole-pixel velocity: grip below a third of the speed limit, else the
// skid model that follows the heading by at most 1 pixel per tick on each axis.
void car_velocity(player& car);
// Jump and spin-out.
void car_jump_and_spin(race_state& rs, int i);
// Collisions with every other car, each pair followed by the place comparison.
void car_collisions(race_state& rs, int i);
// Picks the car's animation frame from its speed and steering.
void animate_car(race_state& rs, int i);
