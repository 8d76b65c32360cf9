// The two editions' rules in one place. ravix_arcade and ravix_versus share every module; where
// their rules differ, the code asks this record instead of testing which program it is. Each
// program's table (arcade/state_loop.h) names its record, and `edition` points at it before
// anything else runs; tests switch it freely.
#pragma once
#include "engine/game_states.h"

// Where a controller's raw inputs come from.
enum class input_source { keep, keyboard1, keyboard2, joystick, none };

struct control_binding {
    input_source source;
    int joystick;  // Allegro joystick number for input_source::joystick
};

// A keyboard layout: the Allegro scancodes of the six inputs.
struct key_layout {
    int up, down, left, right, button1, button2;
};

constexpr int NUM_CONTROL_TYPES = 9;  // control types 0..8; any other value behaves as 0

struct edition_rules {
    const char* name;

    // Controllers: control type -> source, and the type CPU-driven cars get.
    control_binding control_types[NUM_CONTROL_TYPES];
    int no_input_type;  // 5 arcade, 7 versus
    // The first (arrow-key) and second (letter) keyboard layouts.
    key_layout keyboard[2];

    // Sound queue.
    int num_sound_slots;          // 20 arcade, 28 versus
    int sound_slot_users;         // 1 arcade, 3 versus
    bool sound_counts_instances;  // versus: a slot lets several instances start before busy

    // Race rules.
    int finish_half_width;           // finish box half width: 320 arcade, 640 versus
    int points[7];                   // points by finishing ranking 0..6 (0 = none)
    bool random_cpu_gate_margin;     // versus: CPU gate margin 32 * (rand() % 10 + 4)
    bool lap_times_in_ms;            // versus: lap times via millisecond totals, field best lap
    bool finish_on_crossing;         // versus: the finish counts in the tick of the crossing
    bool finished_humans_autopilot;  // versus: a finished human car is driven by the CPU
    bool end_timer_at_all_but_one;   // versus: timer_2 restarts when all but one have finished
    bool rank_unfinished_cars;       // versus: unfinished cars get the remaining rankings
    bool objects_before_cars;        // versus: each slot draws its object before its car
    bool field_best_lap_hud;         // versus: "Your Best lap time" and the field's best lap
    short escape_state;     // game_state after Esc in a race: shut-down arcade, title versus
    int max_human_players;  // 1 arcade; 2 versus, whose demo shows 1 or 2 views at random
    bool quick_races;       // versus: GAME_TYPE 2 is a quick race (F2/F3 autopilot)

    // Start-up.
    bool sound_follows_driver;  // versus: sound and music on exactly when a sound driver starts
};

extern const edition_rules arcade_edition;
extern const edition_rules versus_edition;
extern const edition_rules* edition;
