// What every benchmark program needs: Allegro without a display, and the built game folder.
#pragma once
#include <allegro.h>

#include <string>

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
