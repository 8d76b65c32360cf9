// Writes a track as a Tiled map: the .tmx text of one 150 x 150 tile layer over the game's
// tileset, and the .tsx text of that tileset with each tile's number, kind and name as
// properties. The tileset's picture is made from track.dat by track_to_tiled.
#pragma once
#include <string>

#include "tiled_format.h"
#include "track_grid.h"

// The layer encodings Tiled writes: CSV, Base64 of the 32-bit ids, and the same zlib-packed.
enum class tiled_encoding { csv, base64, base64_zlib };

// The .tmx text of a track, its tileset referred to as TILED_TILESET_FILE beside it. False with
// `error` naming the first cell that holds a number the tileset has no tile for.
bool tmx_text(const track_grid& g, tiled_encoding encoding, std::string& out, std::string& error);

// The .tsx text of the tileset, its picture TILED_TILESET_IMAGE beside it.
std::string tsx_text();

// Size of the tileset's picture in pixels: TILED_COLUMNS tiles wide, as many rows as needed.
constexpr int TILED_IMAGE_WIDTH = TILED_COLUMNS * CELL;
constexpr int TILED_IMAGE_HEIGHT = (TILED_TILE_COUNT + TILED_COLUMNS - 1) / TILED_COLUMNS * CELL;

// Standard Base64 (RFC 4648, with padding).
std::string base64_encode(const std::string& bytes);
