// The rule sets of the two editions.
#include "engine/edition.h"

#include <allegro.h>

const edition_rules arcade_edition = {
    .name = "ravix_arcade",
    .control_types =
        {
            {input_source::keep, 0},       // 0
            {input_source::keyboard1, 0},  // 1 arrows
            {input_source::keyboard2, 0},  // 2 letters
            {input_source::joystick, 0},   // 3
            {input_source::joystick, 1},   // 4
            {input_source::none, 0},       // 5 CPU
            {input_source::keep, 0},       // 6
            {input_source::keep, 0},       // 7
            {input_source::keep, 0},       // 8
        },
    .no_input_type = 5,
    .keyboard = {{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_A, KEY_S},
                 {KEY_W, KEY_S, KEY_A, KEY_D, KEY_F, KEY_G}},
    .num_sound_slots = 20,
    .sound_slot_users = 1,
    .sound_counts_instances = false,
    .finish_half_width = 320,
    .points = {0, 10, 7, 4, 0, 0, 0},
    .random_cpu_gate_margin = false,
    .lap_times_in_ms = false,
    .finish_on_crossing = false,
    .finished_humans_autopilot = false,
    .end_timer_at_all_but_one = false,
    .rank_unfinished_cars = false,
    .objects_before_cars = false,
    .field_best_lap_hud = false,
    .escape_state = STATE_SHUT_DOWN,
    .max_human_players = 1,
    .quick_races = false,
    .sound_follows_driver = false,
};

const edition_rules versus_edition = {
    .name = "ravix_versus",
    .control_types =
        {
            {input_source::keep, 0},       // 0
            {input_source::joystick, 0},   // 1
            {input_source::joystick, 1},   // 2
            {input_source::joystick, 2},   // 3
            {input_source::joystick, 3},   // 4
            {input_source::keyboard1, 0},  // 5 arrows
            {input_source::keyboard2, 0},  // 6 letters
            {input_source::none, 0},       // 7 CPU
            {input_source::none, 0},       // 8
        },
    .no_input_type = 7,
    // Two players share one keyboard here, so the arrow-key layout must not take the letter
    // layout's A and S (its left and down) for its buttons: the right-hand Ctrl and Shift, beside
    // the arrows, are modifier keys that any keyboard reports together with letters.
    .keyboard = {{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_RCONTROL, KEY_RSHIFT},
                 {KEY_W, KEY_S, KEY_A, KEY_D, KEY_F, KEY_G}},
    .num_sound_slots = 28,
    .sound_slot_users = 3,
    .sound_counts_instances = true,
    .finish_half_width = 640,
    .points = {0, 10, 7, 4, 2, 1, 0},
    .random_cpu_gate_margin = true,
    .lap_times_in_ms = true,
    .finish_on_crossing = true,
    .finished_humans_autopilot = true,
    .end_timer_at_all_but_one = true,
    .rank_unfinished_cars = true,
    .objects_before_cars = true,
    .field_best_lap_hud = true,
    .escape_state = STATE_TITLE,
    .max_human_players = 2,
    .quick_races = true,
    .sound_follows_driver = true,
};

const edition_rules* edition = &arcade_edition;
