// Track sources: a text file that paints the 150 x 150 tile grid with ground, roads drawn along a
// centre line, hand-drawn patches and numbered checkpoints. data/tracks/README.md describes the
// language; compile_track turns a source into the grid the game loads.
#pragma once
#include <string>
#include <vector>

#include "track_grid.h"

struct compiled_track {
    std::string name;  // from the "name" line
    track_grid grid;
    std::vector<std::string> errors;  // "line N: what is wrong"
};

// Paints the track described by `text`. False (with errors) when the source cannot be understood;
// whether the track keeps the race rules is track_rules' business.
bool compile_track(const std::string& text, compiled_track& out);

// Tile number for a name of the tile plan ("asphalt", "ramp_up") or a number 0..36; -1 if neither.
int tile_by_name(const std::string& word);
// The tile plan's name of tile 0..36; "" for any other number.
const char* tile_name(int tile);

// A track map file (.map) as the game reads it, or a track source (.trk) compiled. False with
// what is wrong in `error` ("the file ...", "line N: ...") when it cannot be read or compiled.
bool load_track_file(const std::string& path, track_grid& g, std::string& error);
