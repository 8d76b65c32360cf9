// A data file of the built game folder, loaded for one test and unloaded when it ends.
#pragma once
#include <allegro.h>

#include <string>

#include "engine/datafiles.h"
#include "tests/support/fixtures.h"

struct game_datafile {
    DATAFILE* d = nullptr;
    explicit game_datafile(const std::string& name) : d(load_datafile(game_path(name).c_str())) {}
    ~game_datafile() {
        if (d) unload_datafile(d);
    }
    game_datafile(const game_datafile&) = delete;
    game_datafile& operator=(const game_datafile&) = delete;
    int count() const { return datafile_object_count(d); }
    BITMAP* bmp(int i) const { return static_cast<BITMAP*>(d[i].dat); }
};
