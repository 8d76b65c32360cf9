// What every benchmark program needs: Allegro without a display, the built game folder, and
// the marks around the measured work that let callgrind count its instructions.
#pragma once
#include <allegro.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <string>

// Instruction counts: scripts/bench.sh --instructions runs each benchmark alone under callgrind
// with collection off. Only the work between count_begin() and count_end() is counted, and the
// program prints how many passes it counted, so the script divides. Outside valgrind the marks
// cost a few instructions each.
inline long counted_passes = 0;
inline void count_begin() {
    CALLGRIND_TOGGLE_COLLECT;
}
inline void count_end() {
    CALLGRIND_TOGGLE_COLLECT;
    counted_passes++;
}
// At the end of main: the line the script reads.
inline void report_counted_passes() {
    if (RUNNING_ON_VALGRIND) std::printf("counted_passes %ld\n", counted_passes);
}

// Path of a file in the built game folder (data files, tracks).
inline std::string game_file(const std::string& name) {
    return std::string(ZV_GAME_DIR) + "/" + name;
}

// Allegro for memory bitmaps and data files only; false when it cannot start.
inline bool start_headless_allegro() {
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return false;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    return true;
}
