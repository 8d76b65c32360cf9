// The track map: counting and loading track files, the tile probe under a car's leading edge,
// and drawing the map into a view's tile buffer and as a mini-map.
//
// Where this knowingly goes beyond the plain file reader: a file cut short inside its header is
// rejected like a foreign one (code 2), anything but a regular file is not opened (code 1), and
// probes or drawing ranges that fall off the 150 x 150 grid read nothing outside it.
#include "engine/map_class.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/drawing_way.h"

map_class race_track;

void map_class::init_tile_stuff(const char* id) {
    MAP_ID = id;
}

int map_class::level_counter(const char* file_extension) {
    char pattern[64];
    std::snprintf(pattern, sizeof pattern, "*.%s", file_extension);

    int count = 0;
    struct al_ffblk info;
    if (al_findfirst(pattern, &info, FA_RDONLY | FA_ARCH) == 0) {
        count = 1;
        while (al_findnext(&info) == 0) count++;
        al_findclose(&info);
    }
    num_maps = count;
    return count;
}

// Opens a track file for reading, or null when it cannot be opened or is not a regular file: a
// pipe would wait for a writer for ever, and a device or a folder holds no track.
static FILE* open_track(const char* filename) {
    const int fd = open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    FILE* f = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? fdopen(fd, "rb") : nullptr;
    if (!f) close(fd);
    return f;
}

int map_class::load_map(const char* filename) {
    FILE* f = open_track(filename);
    if (!f) return 1;
    // Without an identifier to compare against, no file can be trusted.
    if (!MAP_ID) {
        std::fclose(f);
        return 2;
    }

    // Header: the identifier with its zero byte, then the version, little-endian.
    const size_t id_len = std::strlen(MAP_ID) + 1;
    char id[256];
    unsigned char ver[4];
    bool header_ok = id_len <= sizeof id && std::fread(id, 1, id_len, f) == id_len &&
                     std::fread(ver, 1, 4, f) == 4;
    if (header_ok) {
        int version = ver[0] | ver[1] << 8 | ver[2] << 16 | ver[3] << 24;
        header_ok = version == MAP_VER && std::memcmp(id, MAP_ID, id_len) == 0;
    }
    if (!header_ok) {
        std::fclose(f);
        return 2;
    }

    // The tiles, column by column, which is exactly how tile_map[x][y] lies in memory. A short
    // file fills only the cells it covers.
    unsigned char tiles[MAP_TILES * MAP_TILES];
    size_t got = std::fread(tiles, 1, sizeof tiles, f);
    std::fclose(f);
    std::memcpy(&tile_map[0][0], tiles, got);
    return 0;
}

int map_class::tile_collision(int x, int y, int width, int height, int direction) {
    // The probe sits on the edge of the box that leads for this direction of travel.
    int px, py;
    const int d = direction;
    if ((d >= 245 && d <= 255) || (d >= 0 && d <= 10)) {
        px = x + width / 2, py = y;  // top centre
    } else if (d >= 11 && d <= 32) {
        px = x + width, py = y;  // top right
    } else if (d >= 33 && d <= 74) {
        px = x + width, py = y + height / 2;  // right centre
    } else if (d >= 75 && d <= 96) {
        px = x + width, py = y + height;  // bottom right
    } else if (d >= 97 && d <= 138) {
        px = x + width / 2, py = y + height;  // bottom centre
    } else if (d >= 139 && d <= 160) {
        px = x, py = y + height;  // bottom left
    } else if (d >= 161 && d <= 202) {
        px = x, py = y + height / 2;  // left centre
    } else {
        px = x, py = y;  // top left, also for any heading outside 0..255
    }

    if (px < 0 || py < 0) return 0;
    const int tx = px / TILE_SIZE, ty = py / TILE_SIZE;
    if (tx >= MAP_TILES || ty >= MAP_TILES) return 0;
    return tile_map[tx][ty];
}

void map_class::clear_map() {
    std::memset(tile_map, 0, sizeof tile_map);
}

void map_class::draw_tile_map(DATAFILE* da_datafile, BITMAP* buffer, int rangex1, int rangey1,
                              int rangex2, int rangey2, int shift_x, int shift_y) {
    for (int x = rangex1; x < rangex2; x++) {
        // At the right and lower borders a view's range runs one past the grid.
        if (x < 0 || x >= MAP_TILES) continue;
        for (int y = rangey1; y < rangey2; y++) {
            if (y < 0 || y >= MAP_TILES) continue;
            const int t = tile_map[x][y];
            // Empty ground and checkpoint markers have no picture.
            if (t < T_ASPHALT || t > T_LAST_PICTURE) continue;
            draw_sprite(buffer, static_cast<BITMAP*>(da_datafile[t].dat),
                        (x - rangex1) * TILE_SIZE - shift_x, (y - rangey1) * TILE_SIZE - shift_y);
        }
    }
}

void map_class::fill_tile_map(DATAFILE* da_datafile, BITMAP* buffer, int rangex1, int rangey1,
                              int rangex2, int rangey2, int shift_x, int shift_y) {
    drawing->fill_tiles(*this, da_datafile, buffer, rangex1, rangey1, rangex2, rangey2, shift_x,
                        shift_y);
}

void map_class::lil_map(BITMAP* buffer, int x, int y, int tile_width, int tile_height) {
    const bool squares = tile_width > 1 || tile_height > 1;
    for (int a = 0; a < MAP_TILES; a++) {
        for (int b = 0; b < MAP_TILES; b++) {
            const int t = tile_map[a][b];
            const int px = x + a * tile_width, py = y + b * tile_height;
            if (squares) {
                // Inclusive corners: each square overlaps its right and lower neighbours.
                rectfill(buffer, px, py, px + tile_width, py + tile_height, t);
            } else if (t <= T_LAST_ON_MINI_MAP) {
                // Scenery and features let the picture underneath show through.
                putpixel(buffer, px, py, t);
            }
        }
    }
}

void map_class::lil_map_sprites(BITMAP* buffer, int x, int y, int tile_width, int tile_height,
                                int spritex, int spritey, int color) {
    // Markers line up with a mini-map of one pixel per tile, whatever their own size.
    const int px = x + spritex / TILE_SIZE, py = y + spritey / TILE_SIZE;
    if (tile_width > 1 || tile_height > 1)
        rectfill(buffer, px, py, px + tile_width, py + tile_height, color);
    else
        putpixel(buffer, px, py, color);
}
