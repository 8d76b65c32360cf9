// Pictures of a track for people: the tile grid in the tile plan's colours, optionally with what
// the rules see drawn over it (gates and their numbers, the lines CPU cars drive, the grid and
// the finish bands). Written as PNG files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "track_grid.h"
#include "track_rules.h"

struct rgb_image {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // w * h * 3

    rgb_image(int width, int height) : w(width), h(height), px(width * height * 3, 0) {}
    void set(int x, int y, uint32_t rgb);
};

// `scale` pixels per tile. With `plan`, the rule report is drawn over the tiles.
rgb_image track_picture(const track_grid& g, int scale, const rule_report* plan);

// Draws a path of map-pixel points (a car's top-left corners) onto a picture drawn at `scale`.
void draw_path(rgb_image& img, int scale, const std::vector<std::pair<int, int>>& path,
               uint32_t rgb);

// A plain, uncompressed-deflate PNG; false on an I/O error.
bool write_png(const std::string& path, const rgb_image& img);
