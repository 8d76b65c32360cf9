// The rules a track map must keep for a race to work on it: one start tile with room for the
// grid, a finish band that crosses no other road, checkpoints numbered in order and placed where
// CPU drivers can reach them, and straight lines between them that stay on the track.
#pragma once
#include <string>
#include <vector>

#include "track_grid.h"

// The CPU drivers' view of a track: the points they aim at, in driving order.
struct track_leg {
    int from_x, from_y, to_x, to_y;  // map pixels, a car's top-left corner
    std::string name;                // "gate 3 -> gate 4"
};

struct rule_report {
    std::vector<std::string> faults;  // broken rules; a track with any cannot be shipped
    std::vector<std::string> notes;   // worth knowing, not fatal

    int start_x = -1, start_y = -1;  // start tile cell (the last one in scan order)
    int checkpoints = 0;
    std::vector<std::pair<int, int>> gates;  // cell of each gate, gate 0 first
    std::vector<track_leg> legs;             // the lines CPU cars drive
    bool band_640 = false;                   // the arcade finish band crosses no other road
    bool band_1280 = false;                  // nor does the two-player band
    int min_clearance = 0;                   // pixels between the legs' car boxes and walls
    double lap_tiles = 0;                    // length of the legs of one lap, in tiles

    bool ok() const { return faults.empty(); }
};

rule_report check_track(const track_grid& g);

// Half widths of the finish band in the two editions, in pixels.
constexpr int BAND_ARCADE = 320;
constexpr int BAND_VERSUS = 640;
