// Fuzzes the data file check: any bytes are checked without reading outside them, and a file the
// check accepts must load in Allegro's loader with the objects the check counted, and go through
// the game's own check of every data file without a fault. Built with clang's libFuzzer under
// AddressSanitizer and UndefinedBehaviorSanitizer; Allegro runs without a display.
#include <allegro.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "engine/datafile_check.h"
#include "engine/datafiles.h"
#include "engine/edition.h"

namespace {

// The data file each accepted input is written to; removed when the fuzzer exits.
struct scratch_file {
    std::string path = "fuzz_datafile_" + std::to_string(getpid()) + ".dat";
    ~scratch_file() { remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) __builtin_trap();
    set_color_depth(8);
    edition = &arcade_edition;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    datafile_report report;
    if (check_datafile_bytes(bytes, size, &report) != DATAFILE_SOUND) return 0;

    static const scratch_file scratch;
    FILE* f = fopen(scratch.path.c_str(), "wb");
    if (!f) return 0;
    fwrite(bytes, 1, size, f);
    fclose(f);

    DATAFILE* d = load_datafile(scratch.path.c_str());
    if (!d) __builtin_trap();  // accepted, yet Allegro refused it
    if (datafile_object_count(d) != report.objects) __builtin_trap();
    for (const char* name : {"bigpics.dat", "track.dat", "race.dat", "music.dat", "soundz.dat"}) {
        int index;
        check_game_data(d, name, &index);
    }
    unload_datafile(d);
    return 0;
}
