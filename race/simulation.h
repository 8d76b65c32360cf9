// Races without a window, timers or sound, from a seeded srand: set-up, logic ticks, results.
// The timer callbacks are emulated per tick (timer_1 +100 and timer_2 +1 every 40 ticks), so the
// countdown, the race clock and the end of the race behave as in the game.
//
// Whole race, e.g. a track checker ("six CPU cars, three laps, everyone finishes"):
//
//     sim_options o;
//     o.track_file = "game/track3.map";   // or map_loaded: race_track already holds the track
//     sim_result r;
//     if (simulate_race(o, r) == SIM_OK && r.all_finished) ...   // r.finish_tick[c], r.ticks
//
// Step by step (tests, benchmarks):
//
//     sim_run* run = sim_begin(o, status);     // null unless status is SIM_OK
//     while (!sim_over(*run)) sim_tick(*run);  // run->rs is the race's working set
//     sim_end(run, &r);
//
// The global settings the race reads (num_racers, num_laps, weapons, track_items, demo_mode,
// universal_control ...) are set from the options for the run and restored by sim_end, and so is
// the presentation: a run always draws off screen.
#pragma once
#include "engine/presentation.h"
#include "race/game.h"

enum sim_status {
    SIM_OK = 0,
    SIM_NO_FILE = 1,   // the track file cannot be opened
    SIM_BAD_FILE = 2,  // wrong identifier or version
    SIM_REFUSED = 3,   // the race was refused: no start tile, or checkpoints out of order
};

struct sim_options {
    const char* track_file = nullptr;  // a track map file
    bool map_loaded = false;           // or: race_track already holds the track
    int num_racers = 6;
    int num_laps = 3;
    int car_type = 2;  // player 1's car type
    bool weapons = false;
    bool track_items = true;
    bool cpu_player = true;          // the human cars are driven by the CPU (otherwise they keep
                                     // whatever raw inputs the caller sets before each tick)
    int human_players = 1;           // 2: cars 0 and 1 are humans, each with a view
    int car_type2 = 2;               // player 2's car type
    bool until_all_finished = true;  // run on after player 1's finish until every car is in
    bool countdown = true;           // false: start racing at the first tick
    int game_type = 1;               // play_game's argument
    unsigned seed = 1;
    long max_ticks = 40L * 60 * 15;  // fifteen minutes of race time
};

struct sim_result {
    int status = SIM_OK;
    long ticks = 0;             // logic ticks run, countdown included
    bool all_finished = false;  // every car finished within max_ticks
    int amt_of_check_points = 0;
    int finish_order[MAX_CARS];  // car numbers by finishing position; -1 past the finishers
    int ranking[MAX_CARS];       // finishing position of each car, 0 = not finished
    long finish_tick[MAX_CARS];  // tick of each car's finish, -1 = not finished
    int laps[MAX_CARS];          // laps driven (a finished car counts num_laps)
    int best_lap[MAX_CARS];      // best lap in hundredths (59999 = none)
    int place[MAX_CARS];         // running place when the run stopped
    int points[MAX_CARS];        // points of this race (racer_info records start at 0)
    short game_state = 0;        // what the race left for the front end
    bool continue_game = false;
};

// A headless race in progress.
struct sim_run {
    race_state* rs = nullptr;
    sim_options options;
    long tick = 0;
    long finish_tick[MAX_CARS];
    // The settings and results the run changes, put back by sim_end.
    short saved_racers = 0, saved_laps = 0, saved_car_type = 0, saved_car_type2 = 0;
    short saved_humans = 0, saved_control = 0, saved_control2 = 0, saved_game_state = 0;
    short saved_credits = 0;
    bool saved_weapons = false, saved_items = false, saved_demo = false;
    bool saved_continue = false, saved_continue2 = false;
    car_info_type saved_info[MAX_CARS];
    const presentation_ops* saved_presentation = nullptr;
};

sim_run* sim_begin(const sim_options& o, int& status);
// One logic tick with the emulated timers, then the rule part of the drawing pass (the verdict
// of each finished human view) without drawing.
void sim_tick(sim_run& run);
bool sim_over(const sim_run& run);
// Clean-up (points, empty map), the results into `result` when given, settings restored.
void sim_end(sim_run* run, sim_result* result);

// The whole race; returns the status.
int simulate_race(const sim_options& o, sim_result& result);
