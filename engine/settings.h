// The game's global settings and campaign variables, all in one place. The operator menus change
// the settings, the front-end screens run the campaign, and the race reads both and writes its
// outcome back here. They live in memory only; every start begins with these initial values.
#pragma once
#include <allegro.h>

#include "engine/game_states.h"

// Operator settings (soft DIP switch menu / options screen).
extern short num_laps;            // 3; the menu keeps it in 2..10
extern bool track_items;          // true: ramps, boosters and hazards stay on the track
extern short num_racers;          // 6; cars in a race, humans included, 2..6
extern bool vsync_on;             // false
extern bool lilmap_on;            // true: the race shows its mini-map
extern bool sound_ok;             // true: sound effects are played
extern bool mus_ok;               // true: music is played
extern short universal_control;   // control type of player 1, set at start-up
extern short universal_control2;  // versus: control type of player 2
extern int sound_vol;             // 230
extern short fade_speed;          // 7

// Campaign and race choice.
extern short game_state;                  // current front-end state (front_end_state)
extern short level;                       // current track number (file "track%d.map")
extern short credits;                     // continues left
extern short credits2;                    // versus: player 2's continues
extern bool continue_game;                // the race's verdict: true when player 1 did not qualify
extern bool continue_game2;               // versus: the same for player 2
extern bool game_over;                    // the campaign has ended
extern bool demo_mode;                    // the race being started is the attract demo
extern short num_human_players;           // 1 (versus: 1 or 2)
extern short car_type;                    // player 1's car, 1..4
extern short car_type2;                   // versus: player 2's car
extern bool weapons;                      // weapons and items are on
extern unsigned char color_1, color_2;    // player 1's car colours (palette indices), 2 and 3
extern unsigned char color2_1, color2_2;  // versus: player 2's car colours, 2 and 3
extern short super_game_type;             // versus: 0 none chosen, 1 arcade campaign, 2 quick race
extern char refused_track[24];  // the track file the last race refused to run on, or empty

// Colour remap for drawing a car in its two colours: entries 2 and 3 -> first colour, 11 and
// 15 -> second colour, every other entry itself. Installed as row 0 of Allegro's color_map.
extern COLOR_MAP my_map_table;
extern unsigned char (&my_map)[PAL_SIZE];
extern COLOR_MAP* old_map;  // Allegro's color_map as it was before my_map was installed

// Fills my_map for the given colours and makes it Allegro's current color_map (saving the
// previous pointer in old_map).
void build_my_map(int first_colour, int second_colour);

// Puts every setting and campaign variable back to its initial value. Runs once before main();
// tests call it to start each case afresh.
void reset_settings();
