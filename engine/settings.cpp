// Definitions of the global settings and campaign variables. Their initial values are written
// once, in reset_settings(), which also sets them before main() runs.
#include "engine/settings.h"

short num_laps;
bool track_items;
short num_racers;
bool vsync_on;
bool lilmap_on;
bool sound_ok;
bool mus_ok;
short universal_control;
short universal_control2;
int sound_vol;
short fade_speed;

short game_state;
short level;
short credits;
short credits2;
bool continue_game;
bool continue_game2;
bool game_over;
bool demo_mode;
short num_human_players;
short car_type;
short car_type2;
bool weapons;
unsigned char color_1, color_2;
unsigned char color2_1, color2_2;
short super_game_type;
char refused_track[24];

// Only row 0 is ever read (draw_lit_sprite at light level 0), so my_map is that row.
COLOR_MAP my_map_table;
unsigned char (&my_map)[PAL_SIZE] = my_map_table.data[0];
COLOR_MAP* old_map = nullptr;

void build_my_map(int first_colour, int second_colour) {
    for (int i = 0; i < PAL_SIZE; i++) my_map[i] = static_cast<unsigned char>(i);
    my_map[2] = my_map[3] = static_cast<unsigned char>(first_colour);
    my_map[11] = my_map[15] = static_cast<unsigned char>(second_colour);
    old_map = color_map;
    color_map = &my_map_table;
}

void reset_settings() {
    num_laps = 3;
    track_items = true;
    num_racers = 6;
    vsync_on = false;
    lilmap_on = true;
    sound_ok = true;
    mus_ok = true;
    universal_control = 0;
    universal_control2 = 0;
    sound_vol = 230;
    fade_speed = 7;
    game_state = STATE_TITLE;
    level = 1;
    credits = 3;
    credits2 = 3;
    continue_game = false;
    continue_game2 = false;
    game_over = false;
    demo_mode = false;
    num_human_players = 1;
    car_type = 2;
    car_type2 = 2;
    weapons = true;
    color_1 = 2;
    color_2 = 3;
    color2_1 = 2;
    color2_2 = 3;
    super_game_type = 0;
    refused_track[0] = '\0';
}

// Every program starts with the initial values, whether or not it calls reset_settings() itself.
[[maybe_unused]] static const bool initial_values_set = (reset_settings(), true);
