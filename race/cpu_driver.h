// CPU drivers: aim at the next checkpoint, throttle or brake by the heading error, steer the
// short way, and now and then fire the held item.
#pragma once
#include "race/race_state.h"

// The CPU gate test with its margin, then the aim (inside the checkpoint step).
void cpu_gates_and_aim(race_state& rs, int i);
// Sets the controller flags of a CPU car (first step of the ground block).
void cpu_input(race_state& rs, int i);
