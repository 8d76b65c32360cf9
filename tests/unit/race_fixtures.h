// Small tracks built in memory for the race tests and benchmarks.
#pragma once
#include <cstring>

#include "engine/map_class.h"

// A square ring of road 9 tiles wide (columns and rows 8..62) in grass, driven clockwise:
// start tile at column 13, row 40 on the left straight facing up, gates 37..41 at the corners
// (37 just ahead of the start line, never required).
inline void build_oval_track(map_class& m) {
    std::memset(m.tile_map, 12, sizeof m.tile_map);
    for (int x = 8; x <= 62; x++)
        for (int y = 8; y <= 62; y++)
            if (x <= 16 || x >= 54 || y <= 16 || y >= 54) m.tile_map[x][y] = 1;
    m.tile_map[13][40] = 20;
    m.tile_map[12][30] = 37;
    m.tile_map[12][12] = 38;
    m.tile_map[58][12] = 39;
    m.tile_map[58][58] = 40;
    m.tile_map[12][58] = 41;
}
