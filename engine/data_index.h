// What every object of the five game data files is: the index of each object the game uses, the
// length of each run of frames, and one description per car type. The game addresses objects by
// these numbers only, and the build-time tools that write the files use the same header, so
// nothing here may need Allegro.
#pragma once

#include "engine/tile_plan.h"

// "bigpics.dat"
enum bigpics_index {
    BIG_PALETTE = 0,
    BIG_BACKGROUND_TILE = 1,  // 130 x 50, tiled behind the front-end screens
    BIG_CAR_OVERLAY = 2,      // full screen, drawn masked on the car selection
    BIG_SMALL_FONT = 3,
    BIG_TITLE_1 = 4,  // full screen
    BIG_WEAPONS_OFF = 5,
    BIG_LARGE_FONT = 6,
    BIG_SPARE = 7,    // not used by the game
    BIG_TITLE_2 = 8,  // full screen
    BIG_LOGO = 9,
    BIG_EMBLEM = 10,
    BIG_WEAPONS_ON = 11,
    BIG_COUNT = 12
};

// "track.dat": object 0 is the race palette, objects 1..36 are the tiles of the same number.
enum track_index {
    TRACK_PALETTE = 0,
    TRACK_FIRST_TILE = T_ASPHALT,
    TRACK_LAST_TILE = T_LAST_PICTURE,
    TRACK_LOCATOR_ARROW = T_ARROW_UP,  // the booster arrow is also the checkpoint locator
    TRACK_COUNT = T_LAST_PICTURE + 1
};

// "race.dat"
enum race_index {
    RACE_MINE = 0,
    RACE_BULLET_1 = 1,
    RACE_BULLET_2 = 2,          // also the gun icon
    RACE_CAR1_FIRST = 3,        // 3..14 car type 1
    RACE_CAR3_FIRST = 15,       // 15..26 car type 3
    RACE_DUST_FIRST = 27,       // 27..34
    RACE_EXPLOSION_FIRST = 35,  // 35..40
    RACE_PLACE_1 = 41,
    RACE_PLACE_5 = 42,
    RACE_FORCEFIELD_FIRST = 43,  // 43..47; 43 is also the shield icon
    RACE_PLACE_4 = 48,
    RACE_HUD_FONT = 49,
    RACE_MESSAGE_FONT = 50,
    RACE_ITEM_FRAME = 51,
    RACE_MISSILE_FIRST = 52,  // 52..54; 54 is also the missile icon
    RACE_BOMB = 55,
    RACE_PLACE_2 = 56,
    RACE_PLACE_6 = 57,
    RACE_SMOKE_FIRST = 58,  // 58..65
    RACE_CAR2_FIRST = 66,   // 66..77 car type 2
    RACE_PLACE_3 = 78,
    RACE_CAR4_FIRST = 79,  // 79..82 car type 4
    RACE_ITEM_BOX = 83,
    RACE_COUNT = 84
};

// Lengths of the runs of frames.
constexpr int RACE_DUST_FRAMES = 8;
constexpr int RACE_EXPLOSION_FRAMES = 6;
constexpr int RACE_FORCEFIELD_FRAMES = 5;
constexpr int RACE_MISSILE_FRAMES = 3;
constexpr int RACE_SMOKE_FRAMES = 8;
// The place badges, by place 1..6.
constexpr int RACE_PLACE_ICON[7] = {-1,           RACE_PLACE_1, RACE_PLACE_2, RACE_PLACE_3,
                                    RACE_PLACE_4, RACE_PLACE_5, RACE_PLACE_6};

// "music.dat": object level + 2 is the music of track `level`.
enum music_index {
    MUSIC_NOT_QUALIFIED = 0,  // after a failed race, and the champion ending
    MUSIC_SELECTION = 1,
    MUSIC_QUALIFIED = 2,
    MUSIC_FIRST_TRACK = 3,  // track 1; track n is n + 2
    MUSIC_TITLE = 23,
    MUSIC_COUNT = 24
};

// "soundz.dat": sample i is played by sound slot i.
enum sound_index {
    SND_ENGINE_1 = 0,  // engine loop of car type 1
    SND_CHOSE_CAR_1 = 1,
    SND_WEAPONS_CONFIRMED = 2,
    SND_ENGINE_3 = 3,
    SND_CHOSE_CAR_3 = 4,
    SND_HIT = 5,
    SND_CRASH = 6,
    SND_SHIELD = 7,  // force fields meet, a shield stops a shot, a bomb is kicked
    SND_JUMP = 8,
    SND_COUNTDOWN = 9,  // also: selection moved
    SND_START = 10,
    SND_PICKUP = 11,  // item picked up, shield raised
    SND_GUN = 12,
    SND_OIL = 13,
    SND_WATER = 14,
    SND_ENGINE_2 = 15,
    SND_CHOSE_CAR_2 = 16,
    SND_ENGINE_4 = 17,
    SND_CHOSE_CAR_4 = 18,
    SND_BOOSTER = 19,
    SND_ARCADE_COUNT = 20,  // ravix_arcade plays 0..19
    SND_EXPLOSION = 20,     // 20..27: the further samples ravix_versus loads
    SND_HORN = 21,
    SND_SCREECH = 22,
    SND_LAP_BELL = 23,
    SND_FANFARE = 24,
    SND_ROCKET = 25,
    SND_HEAVY_CRASH = 26,
    SND_ALARM = 27,
    SND_COUNT = 28
};

// One car type: its name, its frames in "race.dat" and its samples in "soundz.dat". Each run of
// four frames is played from entry 0 to entry 3; entry 3, the first object of the run, is also
// the frame of a car standing still, and the straight one is the car's picture in the front end.
struct car_model {
    const char* name;
    int straight[4], right[4], left[4];
    int engine_sample;  // looping while the player's car races
    int chosen_sample;  // played when the car is picked
    constexpr int picture() const { return straight[3]; }
};

constexpr int NUM_CAR_TYPES = 4;
// Indexed by car type 1..4; entry 0 repeats type 1 for out-of-range types.
constexpr car_model car_models[NUM_CAR_TYPES + 1] = {
    {"coupe", {6, 5, 4, 3}, {10, 9, 8, 7}, {14, 13, 12, 11}, SND_ENGINE_1, SND_CHOSE_CAR_1},
    {"coupe", {6, 5, 4, 3}, {10, 9, 8, 7}, {14, 13, 12, 11}, SND_ENGINE_1, SND_CHOSE_CAR_1},
    {"sprint", {69, 68, 67, 66}, {73, 72, 71, 70}, {77, 76, 75, 74}, SND_ENGINE_2, SND_CHOSE_CAR_2},
    {"dragster",
     {18, 17, 16, 15},
     {22, 21, 20, 19},
     {26, 25, 24, 23},
     SND_ENGINE_3,
     SND_CHOSE_CAR_3},
    // The truck has one run of frames for every steering.
    {"truck", {82, 81, 80, 79}, {82, 81, 80, 79}, {82, 81, 80, 79}, SND_ENGINE_4, SND_CHOSE_CAR_4},
};

constexpr const car_model& car_model_of(int type) {
    return (type >= 1 && type <= NUM_CAR_TYPES) ? car_models[type] : car_models[0];
}

static_assert(car_models[1].picture() == RACE_CAR1_FIRST &&
                  car_models[2].picture() == RACE_CAR2_FIRST &&
                  car_models[3].picture() == RACE_CAR3_FIRST &&
                  car_models[4].picture() == RACE_CAR4_FIRST,
              "each car's picture is the first object of its frames");
