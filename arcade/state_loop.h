// The spine of both programs: a screen is four steps, a program is a table of screens by state
// plus its start-up hooks and edition rules, and the state loop runs the screen of game_state
// until shut-down. Each edition states its program once (arcade/arcade.h, versus/versus.h), from
// the shared screens (arcade/screens.h) and those it changes, and its main() runs it.
#pragma once
#include "engine/edition.h"
#include "engine/game_states.h"
#include "engine/presentation.h"

// One screen of the front end. A screen with a frame loop runs enter, then tick and draw in the
// game's tick loop until done_options is set, then exit; a screen without a tick (the race,
// whose loop is play_game's own, and shut-down) does its work in enter. The next state is
// whatever game_state holds when exit returns.
struct screen_steps {
    void (*enter)() = nullptr;
    void (*tick)() = nullptr;
    void (*draw)() = nullptr;
    void (*exit)() = nullptr;
    frame_pace pace = PACE_PER_TICK;  // how the window paces its frames (engine/presentation.h)
    // The screen asks for samples: the state loop serves the sound queue before each frame and
    // once more after the tick that ended the screen, whose frame is never drawn.
    bool sounds = false;
};

// A program's screens, one per state.
struct screen_table {
    const screen_steps *title, *selection, *operator_menu, *race, *result, *high_scores, *ending,
        *shut_down;
};

// Everything in which the two programs differ.
struct front_end_program {
    const edition_rules* rules;
    screen_table screens;
    // Start-up: the control types of the menu controllers (after the joysticks are counted), and
    // the program's menus.
    void (*set_up_controls)();
    void (*build_menus)();
};

// The screen of `state`, or null for a value that runs nothing (0, or past shut-down).
const screen_steps* screen_of(const screen_table& table, int state);
// Runs one screen through its steps.
void run_screen(const screen_steps& s);
// Runs screens as game_state says until exit_prog is set.
void run_state_loop(const screen_table& table);
// Start-up steps up to the state loop; returns 0, or the exit code when the program must end.
int front_end_startup(const front_end_program& program);
// The start-up steps after the system is up (the window, timers, sound and joysticks): the track
// count, the program's menus, the high-score table, the sound slots. Headless runs start here.
void prepare_front_end(const front_end_program& program);
// The whole program: the edition, start-up, the state loop; returns main's exit code.
int run_program(const front_end_program& program);
