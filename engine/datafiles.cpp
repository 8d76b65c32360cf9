// The data file globals, and loading them with the game's error messages.
#include "engine/datafiles.h"

#include <cstdlib>
#include <cstring>

DATAFILE* bigpics_data = nullptr;
DATAFILE* track_data = nullptr;
DATAFILE* data = nullptr;
DATAFILE* music_data = nullptr;
DATAFILE* sound_data = nullptr;

const char* data_error_message(const char* name) {
    if (std::strcmp(name, "bigpics.dat") == 0) return "Error loading Bigpics.dat\n";
    if (std::strcmp(name, "track.dat") == 0) return "Error loading track.dat\n";
    if (std::strcmp(name, "race.dat") == 0) return "Error loading race.dat\n";
    if (std::strcmp(name, "music.dat") == 0) return "Error loading music.dat\n";
    if (std::strcmp(name, "soundz.dat") == 0) return "Error loading sound.dat\n";
    return "Error loading data\n";
}

void load_game_data(DATAFILE*& slot, const char* name) {
    unload_game_data(slot);
    slot = load_datafile(name);
    if (!slot) {
        allegro_message("%s", data_error_message(name));
        std::exit(-1);
    }
}

int datafile_object_count(const DATAFILE* d) {
    int n = 0;
    while (d && d[n].type != DAT_END) n++;
    return n;
}

void unload_game_data(DATAFILE*& slot) {
    if (slot) unload_datafile(slot);
    slot = nullptr;
}
