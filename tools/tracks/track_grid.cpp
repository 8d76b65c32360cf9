// Track map files as the game reads them: "racer2", a zero byte, version 1 little-endian, then
// the tiles column by column.
#include "track_grid.h"

#include <cstdio>
#include <cstring>

namespace {
// Its size counts the closing zero, so sizeof map_id covers the 7-byte header of name and zero
// byte.
const char map_id[] = "racer2";
}

// The tests run in order: 35, and 37 and up, are settled before the rough ranges, and anything
// left, such as 13 or 36, is track.
ground ground_of(int tile) {
    if (tile == 0) return ground::none;
    if (tile == 35) return ground::wall;
    if (tile >= 37) return ground::marker;
    if ((tile >= 10 && tile <= 12) || (tile >= 14 && tile <= 19)) return ground::rough;
    return ground::track;
}

bool write_map_file(const std::string& path, const track_grid& g) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const unsigned char version[4] = {1, 0, 0, 0};
    // The && chain skips the writes after a short one; the file is still closed, and a failed
    // close also returns false.
    bool ok = std::fwrite(map_id, 1, sizeof map_id, f) == sizeof map_id &&
              std::fwrite(version, 1, 4, f) == 4 &&
              std::fwrite(&g.t[0][0], 1, GRID * GRID, f) == GRID * GRID;
    return std::fclose(f) == 0 && ok;
}

std::string read_map_file(const std::string& path, track_grid& g) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return "cannot be opened";
    // One byte more than a valid file, so that a longer file shows up as n > MAP_FILE_SIZE.
    unsigned char bytes[MAP_FILE_SIZE + 1];
    size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::fclose(f);

    if (n < sizeof map_id || std::memcmp(bytes, map_id, sizeof map_id) != 0)
        return "does not begin with \"racer2\" and a zero byte";
    if (n < 11) return "ends inside the header";
    const int version = bytes[7] | bytes[8] << 8 | bytes[9] << 16 | bytes[10] << 24;
    if (version != 1) return "has version " + std::to_string(version) + ", not 1";
    // Copies up to GRID * GRID tiles, fewer for a short file, before the length checks, so a
    // truncated file still fills the grid's first columns.
    std::memcpy(&g.t[0][0], bytes + 11, n - 11 > GRID * GRID ? GRID * GRID : n - 11);
    if (n < MAP_FILE_SIZE)
        return "is " + std::to_string(n) + " bytes long, not " + std::to_string(MAP_FILE_SIZE);
    if (n > MAP_FILE_SIZE) return "has bytes after the last tile";
    return "";
}
