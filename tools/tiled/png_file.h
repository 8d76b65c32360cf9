// PNG files through libpng: the tileset picture written in the game's palette, and pictures
// read back as RGBA (tmxrasterizer's renders, the tileset) for comparisons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An 8-bit picture of w x h palette indices with its 256-colour palette (r, g, b, 0..255 each).
bool write_indexed_png(const std::string& path, int w, int h, const uint8_t* pixels,
                       const uint8_t palette[256 * 3], std::string& error);

// Any PNG as 8-bit RGBA, row by row.
bool read_rgba_png(const std::string& path, int& w, int& h, std::vector<uint8_t>& rgba,
                   std::string& error);
