// The runs of non-zero pixels of an 8-bit memory bitmap, row by row: what the fast way keeps of a
// glyph or a picture to draw it again as row copies. Empty stretches are skipped eight bytes at a
// time, as the scratch bitmaps these are taken from are mostly empty.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <cstring>

// Calls run(y, from, to) for every run of non-zero pixels of the w x h top-left corner of `b`,
// row by row and left to right; `to` is excluded.
template <typename run_step>
void for_each_pixel_run(const BITMAP* b, int w, int h, run_step run) {
    for (int y = 0; y < h; y++) {
        const uint8_t* line = b->line[y];
        int x = 0;
        while (x < w) {
            // Eight clear pixels at a time.
            while (x + 8 <= w) {
                uint64_t eight;
                std::memcpy(&eight, line + x, 8);
                if (eight) break;
                x += 8;
            }
            while (x < w && !line[x]) x++;
            if (x >= w) break;
            int end = x + 1;
            while (end < w && line[end]) end++;
            run(y, x, end);
            x = end;
        }
    }
}
