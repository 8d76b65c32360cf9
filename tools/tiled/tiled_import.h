// Reads a Tiled map back into a track grid: one orthogonal 150 x 150 tile layer of 32-pixel
// tiles, over the game's tileset only, its data as CSV, Base64 or zlib-packed Base64. Anything
// the game cannot use is refused with what was found and what was expected, naming the layer
// and the cell.
#pragma once
#include <string>
#include <vector>

#include "track_grid.h"

// Base64 (whitespace between characters allowed) into `bytes`; "" when well formed, else what
// is wrong.
std::string base64_decode(const std::string& text, std::string& bytes);

// False with `errors` when the text is not such a map; the grid is then left unfinished.
bool read_tmx(const std::string& text, track_grid& g, std::vector<std::string>& errors);
