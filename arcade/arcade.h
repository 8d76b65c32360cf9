// The arcade edition as a program: its screen table, start-up hooks and edition rules.
#pragma once
#include "arcade/state_loop.h"

extern const front_end_program arcade_program;
