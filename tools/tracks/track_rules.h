// The rules a track map must keep for a race to work on it: one start tile with room for the
// grid, a finish band that crosses no other road, checkpoints numbered in order and placed where
// CPU drivers can reach them, straight lines between them that stay on the track, and a world
// closed by walls so that no car can get near the map's edges.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "track_grid.h"

// Nothing a car can reach may lie this many tiles or fewer from a map edge: there the view stops
// scrolling, so a car near an edge is drawn near the screen's edge, under the HUD.
constexpr int EDGE_BAND = 8;

// Speeds in pixels per tick that bound how far a car can fly or burst through a wall, from the
// car types (race/sprite.cpp) and the ground rules: the fastest car's top speed, plus one from a
// rival's bump; a booster doubles the top speed and takes ten times the acceleration off in the
// same tick (at most 34 - 7 = 27, plus a bump); after it, the speed falls by the car's
// acceleration each tick, by 0.3 for the car that keeps it longest.
constexpr double GROUND_SPEED = 18;
constexpr double BOOST_SPEED = 28;
constexpr double SLOWEST_SPEED_LOSS = 0.3;

// Pixels a car travels in the air after a ramp taken at `speed`: the race raises it by 0.05 a
// tick to speed / 10 and lets it fall back at the same rate.
double flight_pixels(double speed);

// Where cars can get from the grid, and how: over the ground (every tile but the bumper wall),
// through a wall a single tile thick (a car can cover more than a tile between two looks at the
// ground: 28 pixels a tick after a booster, plus up to 31 from a rival's shove), or through the
// air from a ramp, landing anywhere within its flight.
struct reach_map {
    enum how : uint8_t { none, ground, through_wall, by_air };
    how cell[GRID][GRID] = {};
    // The wall cell or ramp that first let cars get to a cell, -1 when plain ground.
    int16_t cause_x[GRID][GRID], cause_y[GRID][GRID];

    bool reached(int x, int y) const { return track_grid::inside(x, y) && cell[x][y] != none; }
    static bool in_edge_band(int x, int y) {
        return x < EDGE_BAND || y < EDGE_BAND || x >= GRID - EDGE_BAND || y >= GRID - EDGE_BAND;
    }
};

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
    reach_map reach;                         // where cars can get from the grid

    bool ok() const { return faults.empty(); }
};

rule_report check_track(const track_grid& g);

// The report as track_checker prints it for `file`: a summary line, then each fault and note.
std::string report_text(const std::string& file, const rule_report& r);

// Half widths of the finish band in the two editions, in pixels.
constexpr int BAND_ARCADE = 320;
constexpr int BAND_VERSUS = 640;
