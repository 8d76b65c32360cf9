// The five game data files: their globals and loading them. The index of every object is in
// engine/data_index.h.
#pragma once
#include <allegro.h>

#include "engine/data_index.h"

extern DATAFILE* bigpics_data;  // "bigpics.dat": front-end pictures, palette, fonts
extern DATAFILE* track_data;    // "track.dat": race palette and the 36 track tiles
extern DATAFILE* data;          // "race.dat": cars, effects, icons, race fonts
extern DATAFILE* music_data;    // "music.dat": MIDI pieces
extern DATAFILE* sound_data;    // "soundz.dat": samples

// Loads data file `name` into `slot`, releasing what the slot held before. The file's structure
// is checked before Allegro reads it, and the loaded objects against what the game uses of them.
// The game cannot go on without its data: when the file is missing, damaged or not what the game
// needs, this prints why on standard error, shows the file's error message and ends the program
// with exit code -1, at start-up and in every later state alike.
void load_game_data(DATAFILE*& slot, const char* name);
// The number of objects in a loaded data file (0 for none).
int datafile_object_count(const DATAFILE* d);
// Releases the data file in `slot` (if any) and empties the slot.
void unload_game_data(DATAFILE*& slot);
// The message shown when `name` cannot be loaded ("Error loading race.dat\n", ...).
const char* data_error_message(const char* name);
// Checks loaded file `name` against what the game uses of it: enough objects, the kind of each
// one it addresses, and the sizes it relies on (full-screen pictures, 32 x 32 tiles and car
// frames, fonts with every printable character, samples that play, music that plays). Returns
// nullptr when the file will do, else what is wrong, with the object in `index`.
const char* check_game_data(const DATAFILE* d, const char* name, int* index);
