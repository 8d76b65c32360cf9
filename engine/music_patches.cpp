// Finding and checking the synthesiser's instrument file, and loading its instruments once.
#include "engine/music_patches.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/datafile_check.h"

namespace {

constexpr const char* PATCHES_FILE = "patches.dat";

// Where the synthesiser will look for its instruments: the [sound] patches setting, else
// "patches.dat" in the program's folder.
std::string patches_path() {
    const char* set = get_config_string("sound", "patches", nullptr);
    if (set && set[0]) return set;
    char program[4096], path[4096];
    get_executable_name(program, sizeof program);
    replace_filename(path, program, PATCHES_FILE, sizeof path);
    return path;
}

bool is_data_file(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot != std::string::npos && strcasecmp(path.c_str() + dot, ".dat") == 0;
}

}  // namespace

int music_driver_for_patches() {
    const std::string path = patches_path();
    // A configuration file of patches is the synthesiser's own business.
    if (!is_data_file(path)) return MIDI_AUTODETECT;
    datafile_report report;
    const datafile_fault fault = check_datafile(path.c_str(), &report);
    if (fault == DATAFILE_SOUND || report.missing) return MIDI_AUTODETECT;
    if (fault == DATAFILE_UNREADABLE)
        std::fprintf(stderr, "%s: %s: the game plays without music\n", PATCHES_FILE, report.what);
    else
        std::fprintf(stderr, "%s: %s at byte %ld: the game plays without music\n", PATCHES_FILE,
                     report.what, report.offset);
    return MIDI_NONE;
}

void load_all_patches() {
    if (midi_driver && midi_driver->id != MIDI_NONE) load_midi_patches();
}
