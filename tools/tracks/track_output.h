// The end every way of making a track shares (the source compiler, the Tiled importer): its
// two pictures, drawn even when the track breaks a rule so that it can be looked at, and the
// track map file, written only when it keeps every rule.
#pragma once
#include <string>

#include "track_grid.h"
#include "track_rules.h"

struct track_outputs {
    std::string map;      // the track map file
    std::string picture;  // the tiles, 4 pixels a tile ("" for none)
    std::string plan;     // the tiles and what the rules see, 6 pixels a tile ("" for none)
};

// The outputs named on a command line: MAP [--picture P.png] [--plan P.png] from argv[first].
track_outputs output_arguments(int argc, char** argv, int first);

// A whole file as text; false when it cannot be read.
bool read_text_file(const std::string& path, std::string& text);

// Draws the pictures and writes the map if `report` has no fault. False when the map was not
// written (a fault, or an I/O error, reported on stderr).
bool write_track_outputs(const track_grid& g, const rule_report& report, const track_outputs& out);
