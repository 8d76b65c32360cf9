// The track: a 150 x 150 grid of tile numbers (column first), the track file format, the count
// of track files, the tile probe under a car's leading edge, and drawing the map into a view
// and as a mini-map.
#pragma once
#include <allegro.h>

#include "engine/tile_plan.h"

constexpr int MAP_TILES = 150;    // columns and rows
constexpr int TILE_SIZE = 32;     // pixels per tile
constexpr int MAP_PIXELS = 4800;  // MAP_TILES * TILE_SIZE
constexpr int MAP_VER = 1;        // the only accepted file version

struct map_class {
    const char* MAP_ID = nullptr;                       // identifier every track file begins with
    unsigned char tile_map[MAP_TILES][MAP_TILES] = {};  // tile_map[x][y]
    int num_maps = 0;                                   // track files found at start-up

    void init_tile_stuff(const char* id);
    // Counts the files of the working directory ending in "." + extension; sets num_maps.
    int level_counter(const char* file_extension);
    // 0 read, 1 cannot open (or not a regular file), 2 wrong identifier or version (map unchanged
    // on 1 and 2).
    int load_map(const char* filename);
    // The tile under the probe point of the box for a movement in `direction`; 0 off the map.
    int tile_collision(int x, int y, int width, int height, int direction);
    // Sets every cell to 0 (after every race).
    void clear_map();

    // Draws tiles 1..36 of columns rangex1..rangex2-1 and rows rangey1..rangey2-1 into `buffer`,
    // the first at (-shift_x, -shift_y), with objects of `da_datafile`.
    void draw_tile_map(DATAFILE* da_datafile, BITMAP* buffer, int rangex1, int rangey1, int rangex2,
                       int rangey2, int shift_x = 0, int shift_y = 0);
    // `buffer` cleared to colour 0 and then draw_tile_map, in the drawing way in force
    // (drawing_way.h: the fast way copies opaque tiles as rows). A shift of 0..TILE_SIZE-1 each
    // way draws the range that much up and left (a view's offset within its first tile).
    void fill_tile_map(DATAFILE* da_datafile, BITMAP* buffer, int rangex1, int rangey1, int rangex2,
                       int rangey2, int shift_x = 0, int shift_y = 0);
    // The whole map small, colour = tile number.
    void lil_map(BITMAP* buffer, int x, int y, int tile_width, int tile_height);
    // A car's marker on a mini-map drawn at one pixel per tile.
    void lil_map_sprites(BITMAP* buffer, int x, int y, int tile_width, int tile_height, int spritex,
                         int spritey, int color);
};

extern map_class race_track;
