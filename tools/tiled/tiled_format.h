// What a track looks like as a Tiled map: the one tileset every exported track uses, how a
// tile number becomes a Tiled tile id and back, and the kind of ground each tile is, shown to
// modders as a tile property. Shared by the exporter, the importer and the tests.
#pragma once
#include <string>

#include "engine/tile_plan.h"

// Tiled numbers the tiles of a map's first tileset from 1 (0 is an empty cell), so with the
// tileset's first id at 1 a cell's id is the game's tile number itself: tile t is the tileset's
// picture t - 1. Tiles 1..36 are the track.dat pictures; after them come the checkpoint markers,
// as many as the race rules allow.
constexpr int TILED_CHECKPOINTS = 70;
constexpr int TILED_LAST_TILE = T_FIRST_CHECKPOINT + TILED_CHECKPOINTS - 1;  // 106
constexpr int TILED_TILE_COUNT = TILED_LAST_TILE;                            // ids 0..105
constexpr int TILED_COLUMNS = 12;  // 36 tiles in three rows, then the markers

// The tileset's name and files, beside every exported map.
constexpr const char* TILED_TILESET_NAME = "zoomvale";
constexpr const char* TILED_TILESET_FILE = "zoomvale.tsx";
constexpr const char* TILED_TILESET_IMAGE = "zoomvale.png";

// The name the exporter gives the tile layer (the importer takes any name).
constexpr const char* TILED_LAYER_NAME = "track";

// Tiled keeps a tile's flips and rotation in the top bits of its id; the game has none.
constexpr unsigned TILED_FLIP_BITS = 0xf0000000u;

// How a tile drives, in the words a modder reads in Tiled: "road", "slow ground", "ramp",
// "booster", "oil", "water", "bumper", "glue", "start", "checkpoint", "scenery"; "" for 0 and
// numbers past the last checkpoint marker.
const char* tiled_tile_kind(int tile);

// A tile's name as the track language writes it ("asphalt", "ramp_up"), "checkpoint N" for a
// marker, "" where tiled_tile_kind gives "".
std::string tiled_tile_name(int tile);
