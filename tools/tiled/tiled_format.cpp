// Tile kinds and names as a modder sees them in Tiled's tileset.
#include "tiled_format.h"

#include "track_source.h"

const char* tiled_tile_kind(int tile) {
    // Checkpoints are tested first. The rest depends on the order of the tile numbers: up to
    // T_CHEQUER is road, up to T_GRAVEL slow ground, and up to T_ROCKS scenery. After start,
    // ramps, boosters, oil, water and bumper, every remaining tile falls to glue.
    if (tile < T_ASPHALT || tile > TILED_LAST_TILE) return "";
    if (tile_is_checkpoint(tile)) return "checkpoint";
    if (tile <= T_CHEQUER) return "road";
    if (tile <= T_GRAVEL) return "slow ground";
    if (tile <= T_ROCKS) return "scenery";
    if (tile == T_START) return "start";
    if (tile_is_ramp(tile)) return "ramp";
    if (tile_is_booster(tile)) return "booster";
    switch (tile) {
        case T_OIL:
            return "oil";
        case T_WATER:
            return "water";
        case T_BUMPER:
            return "bumper";
        default:
            return "glue";
    }
}

std::string tiled_tile_name(int tile) {
    if (tile < T_ASPHALT || tile > TILED_LAST_TILE) return "";
    // Markers are numbered from 0: tile T_FIRST_CHECKPOINT is "checkpoint 0", and the name's
    // number is the tile number less T_FIRST_CHECKPOINT.
    if (tile_is_checkpoint(tile)) return "checkpoint " + std::to_string(tile - T_FIRST_CHECKPOINT);
    return tile_name(tile);
}
