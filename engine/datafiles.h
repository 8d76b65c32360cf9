// The five game data files: their globals and the index of every object the game uses. The files
// are made at build time by tools/; the game addresses objects by these numbers only.
#pragma once
#include <allegro.h>

extern DATAFILE* bigpics_data;  // "bigpics.dat": front-end pictures, palette, fonts
extern DATAFILE* track_data;    // "track.dat": race palette and the 36 track tiles
extern DATAFILE* data;          // "race.dat": cars, effects, icons, race fonts
extern DATAFILE* music_data;    // "music.dat": MIDI pieces
extern DATAFILE* sound_data;    // "soundz.dat": samples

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
    TRACK_FIRST_TILE = 1,
    TRACK_LAST_TILE = 36,
    TRACK_LOCATOR_ARROW = 25,  // also the checkpoint locator
    TRACK_COUNT = 37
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
    SND_COUNT = 28  // 0..19 used by ravix_arcade, 0..27 by ravix_versus
};

// Loads data file `name` into `slot`, releasing what the slot held before. The game cannot go on
// without its data: when the file cannot be loaded this shows the file's error message and ends
// the program with exit code -1.
void load_game_data(DATAFILE*& slot, const char* name);
// Releases the data file in `slot` (if any) and empties the slot.
void unload_game_data(DATAFILE*& slot);
// The message shown when `name` cannot be loaded ("Error loading race.dat\n", ...).
const char* data_error_message(const char* name);
