// The contact sheet's pages: a flow of labelled cells on 1300 x 1700 PNG pages, and drawing text
// and 8-bit pictures into them through a palette.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <string>
#include <vector>

constexpr int PAGE_W = 1300, PAGE_H = 1700, PAD = 10;

struct page {
    std::vector<uint32_t> px = std::vector<uint32_t>(PAGE_W * PAGE_H, 0x202028);
    void put(int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < PAGE_W && y < PAGE_H) px[y * PAGE_W + x] = c;
    }
    void rect(int x0, int y0, int w, int h, uint32_t c) {
        for (int y = y0; y < y0 + h; y++)
            for (int x = x0; x < x0 + w; x++) put(x, y, c);
    }
};

// The pages of one topic ("<file>_<n>.png" in out_dir).
struct sheet {
    std::string out_dir, file;
    int page_no = 0;
    page pg;
    int x = PAD, y = PAD, row_h = 0;
    bool dirty = false;

    // Writes the page in progress, if it has anything on it, and starts a new one.
    void flush();
    // Reserves a w x h cell in the flow; returns its top-left corner.
    void place(int w, int h, int& cx, int& cy);
    void new_row() { x = PAD, y += row_h + PAD, row_h = 0; }
};

uint32_t rgb_of(const RGB& c);
// Text in a font (Allegro's built-in one when f is null), every ink pixel in colour c.
int draw_text(page& p, int x, int y, const std::string& s, uint32_t c, FONT* f = nullptr,
              int scale = 1);
// An 8-bit bitmap through a palette, index 0 over a transparency checker; remap may be null.
void draw_bitmap(page& p, int x, int y, BITMAP* bmp, const RGB* pal, int scale,
                 const unsigned char* remap = nullptr);
int scale_for(int w, int h);

// The pages: every object of the five data files by file, and the screens as the game draws them.
void show_objects(sheet& sh, DATAFILE* d, int file, DATAFILE* track, const RGB* pal);
// Runs the game's screens off screen from the game folder (the working directory); false when it
// cannot.
bool show_screens(sheet& sh);
// The same for the two-player edition's screens.
bool show_versus_screens(sheet& sh);
