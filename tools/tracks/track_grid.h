// A track as the tools see it: the 150 x 150 tile grid (column first, like the game's tile_map),
// what each tile number means for driving, and reading and writing the track map file.
#pragma once
#include <cstdint>
#include <string>

constexpr int GRID = 150;  // columns and rows
constexpr int CELL = 32;   // pixels per tile
constexpr int MAP_FILE_SIZE = 7 + 4 + GRID * GRID;

struct track_grid {
    uint8_t t[GRID][GRID] = {};  // t[x][y]

    uint8_t at(int x, int y) const { return inside(x, y) ? t[x][y] : 0; }
    static bool inside(int x, int y) { return x >= 0 && y >= 0 && x < GRID && y < GRID; }
};

// How a tile drives, coarsely, for the rules a track must keep.
enum class ground {
    none,   // 0: outside the world
    wall,   // 35: bumper wall
    rough,  // 10..12, 14..19: grass, sand, mud, gravel, bushes, rocks
    track,  // 1..9, 13, 20..34, 36: surfaces a race is meant to run on
    marker  // 37 and up: checkpoint markers (plain asphalt once the race starts)
};
ground ground_of(int tile);
inline bool is_track(int tile) {
    ground g = ground_of(tile);
    return g == ground::track || g == ground::marker;
}
inline bool is_ramp(int tile) {
    return tile >= 21 && tile <= 24;
}

// Writes the 22511-byte track map file; false on an I/O error.
bool write_map_file(const std::string& path, const track_grid& g);

// Reads a track map file. Returns "" when it is well formed, else what is wrong with it (the
// grid then holds whatever could be read).
std::string read_map_file(const std::string& path, track_grid& g);
