// Tile numbers of the track tile set and the groups the car handling sorts them into, shared by
// the game and the build-time tools (track compiler, art). No Allegro here, so the tools can use
// it. The table with pictures and behaviour is docs/tile_plan.md.
#pragma once

enum tile_number {
    T_EMPTY = 0,
    T_ASPHALT = 1,
    T_KERB_V = 2,
    T_KERB_H = 3,
    T_LINE_V = 4,
    T_LINE_H = 5,
    T_CONCRETE = 6,
    T_COBBLES = 7,
    T_DARK_ASPHALT = 8,
    T_CHEQUER = 9,
    T_GRASS = 10,
    T_GRASS_DARK = 11,
    T_GRASS_FLOWERS = 12,
    T_DIRT = 13,
    T_SAND = 14,
    T_SAND_RIPPLED = 15,
    T_MUD = 16,
    T_GRAVEL = 17,
    T_BUSHES = 18,
    T_ROCKS = 19,
    T_START = 20,
    T_RAMP_UP = 21,
    T_RAMP_RIGHT = 22,
    T_RAMP_DOWN = 23,
    T_RAMP_LEFT = 24,
    T_ARROW_UP = 25,
    T_ARROW_RIGHT = 26,
    T_ARROW_DOWN = 27,
    T_ARROW_LEFT = 28,
    T_CHEVRON_UP = 29,
    T_CHEVRON_RIGHT = 30,
    T_CHEVRON_DOWN = 31,
    T_CHEVRON_LEFT = 32,
    T_OIL = 33,
    T_WATER = 34,
    T_BUMPER = 35,
    T_GLUE = 36,
    T_FIRST_CHECKPOINT = 37
};

// The last tile with a picture (track.dat object t draws tile t).
constexpr int T_LAST_PICTURE = T_GLUE;
// Tiles up to this one are plotted on the race's mini-map; higher ones leave it see-through.
constexpr int T_LAST_ON_MINI_MAP = T_GRAVEL;
// The last tile items may be dropped onto (plain road, kerbs and lined road).
constexpr int T_LAST_DROP_TARGET = T_LINE_H;

// The handling groups, in the order the car handling tests them.
constexpr bool tile_is_road(int t) {  // full grip: tile 0 and 1..9
    return t <= T_CHEQUER;
}
constexpr bool tile_is_verge(int t) {  // grass and dirt: slower
    return t >= T_GRASS && t <= T_DIRT;
}
constexpr bool tile_is_rough(int t) {  // sand, mud, gravel: much slower, throws dust
    return t >= T_SAND && t <= T_GRAVEL;
}
constexpr bool tile_is_ramp(int t) {
    return t >= T_RAMP_UP && t <= T_RAMP_LEFT;
}
constexpr bool tile_is_booster(int t) {
    return t >= T_ARROW_UP && t <= T_CHEVRON_LEFT;
}
constexpr bool tile_is_checkpoint(int t) {
    return t >= T_FIRST_CHECKPOINT;
}
// Without track items every tile past the start tile becomes plain road.
constexpr bool tile_is_track_item(int t) {
    return t > T_START && t <= T_LAST_PICTURE;
}
// The tile a race shows where the map holds `t`: checkpoint markers become plain road at its
// set-up, and so do the track items when they are switched off.
constexpr int tile_as_raced(int t, bool track_items) {
    return tile_is_checkpoint(t) || (!track_items && tile_is_track_item(t)) ? T_ASPHALT : t;
}
