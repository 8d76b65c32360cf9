// The race's working set: one record that play_game creates and frees, holding the cars, their
// controllers, the two views, the object pool, the checkpoint table and the race's own flags.
// Every race module works on it; the race loop itself is race/game.h.
#pragma once
#include "engine/controller.h"
#include "engine/edition.h"
#include "engine/effects.h"
#include "engine/settings.h"
#include "race/race.h"
#include "race/screen_class.h"
#include "race/sprite.h"

// The race's whole working set.
struct race_state {
    int game_type = 1;  // play_game's GAME_TYPE (versus: 1 arcade, 2 quick race)

    controller player_controller[MAX_CARS];
    screen_class player_screen[2];
    sprite obj[POOL_SIZE];
    player car[MAX_CARS];
    // The lap and result messages, one per view: a marquee shared by two views would step twice
    // a frame.
    string_typ string_struct[2];

    check_pt_type check_point[MAX_CHECK_POINTS];
    int amt_of_check_points = 0;
    // Checkpoint locator and lap-message flag, one per human player (arcade uses entry 0).
    int check_point_finder[2] = {};
    int check_point_arrow[2] = {};
    bool check_point_checker[2] = {};
    bool scroll_message[2] = {};
    // Versus: the field's best lap and the car that drove it.
    int best_lap_minutes = 9, best_lap_seconds = 59, best_lap_decimal = 99;
    int best_lap_car = 0;

    int finish_line_x1 = 0, finish_line_x2 = 0, finish_line_y1 = 0, finish_line_y2 = 0;
    bool raceable = false;  // the map has a start tile and its checkpoints in order
    int winner = 1;
    bool done = false;
    bool intro = true;
    int demo_counter = 0;
    int engine_sound = 0;
    char level_string[24] = {};

    bool engine_on = false;  // the engine loop sample is playing

    // Pause (P, outside the demo): no logic tick runs, and timer_1 and timer_2 are held at the
    // values they had when the race paused, so every clock and count resumes where it stood.
    bool paused = false;
    bool pause_key_down = false;  // P was down at the last tick: one press toggles once
    int held_timer_1 = 0, held_timer_2 = 0;

    // For races run from a seeded srand (tests, the track checker, benchmarks); see
    // race/simulation.h.
    bool keep_seed = false;            // set-up does not reseed rand() from the clock
    const char* track_file = nullptr;  // load this file instead of track<level>.map
    bool map_loaded = false;           // race_track already holds the track: load nothing
};

// The cars of the race: num_racers kept inside the car table, so a corrupt setting never makes a
// car number past it.
inline int racers() {
    return num_racers < 0 ? 0 : (num_racers > MAX_CARS ? MAX_CARS : num_racers);
}

// True when car i is driven by the CPU (its controller has the no-input type).
inline bool is_cpu_car(const race_state& rs, int i) {
    return rs.player_controller[i].control_type == edition->no_input_type;
}
