// The data file globals.
#include "engine/datafiles.h"

DATAFILE* bigpics_data = nullptr;
DATAFILE* track_data = nullptr;
DATAFILE* data = nullptr;
DATAFILE* music_data = nullptr;
DATAFILE* sound_data = nullptr;

DATAFILE* load_game_datafile(const char* name) { return load_datafile(name); }
