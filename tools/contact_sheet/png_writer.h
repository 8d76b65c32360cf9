// A tiny PNG writer (RGB, stored deflate blocks): enough for contact sheets without a library.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes w x h pixels of 0xRRGGBB; false on an I/O error.
bool write_png(const std::string& path, int w, int h, const std::vector<uint32_t>& pixels);
