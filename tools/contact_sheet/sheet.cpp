// The contact sheet's page flow and drawing helpers.
#include "sheet.h"

#include <algorithm>
#include <cstdio>

#include "png_writer.h"

void sheet::flush() {
    if (!dirty) return;
    char name[256];
    std::snprintf(name, sizeof name, "%s/%s_%d.png", out_dir.c_str(), file.c_str(), page_no++);
    // A failed write is reported, but the page is discarded and reset all the same.
    if (!write_png(name, PAGE_W, PAGE_H, pg.px))
        std::fprintf(stderr, "cannot write %s\n", name);
    else
        std::printf("%s\n", name);
    pg = page();
    x = PAD, y = PAD, row_h = 0;
    dirty = false;
}
void sheet::place(int w, int h, int& cx, int& cy) {
    // First wrap to a new row, then flush if the cell would run past the bottom; a cell wider than
    // the page still starts at PAD.
    if (x + w > PAGE_W - PAD) x = PAD, y += row_h + PAD, row_h = 0;
    if (y + h > PAGE_H - PAD) flush();
    cx = x, cy = y;
    x += w + PAD;
    row_h = std::max(row_h, h);
    dirty = true;
}

uint32_t rgb_of(const RGB& c) {
    // Scales 6-bit channels to 8 bits: 63 becomes 255, 32 becomes 129.
    auto s = [](int v) { return static_cast<uint32_t>(v * 255 / 63); };
    return (s(c.r) << 16) | (s(c.g) << 8) | s(c.b);
}

int draw_text(page& p, int x, int y, const std::string& s, uint32_t c, FONT* f, int scale) {
    if (!f) f = font;
    int w = text_length(f, s.c_str()), h = text_height(f);
    // An empty string or a zero-size font returns width 0 without drawing.
    if (w <= 0 || h <= 0) return 0;
    BITMAP* b = create_bitmap_ex(8, w, h);
    clear_to_color(b, 0);
    // Ink in index 1 over background 0 (the -1 leaves it unpainted), so any nonzero pixel counts
    // as ink.
    textout_ex(b, f, s.c_str(), 0, 0, 1, -1);
    for (int yy = 0; yy < h * scale; yy++)
        for (int xx = 0; xx < w * scale; xx++)
            if (b->line[yy / scale][xx / scale]) p.put(x + xx, y + yy, c);
    destroy_bitmap(b);
    return w * scale;
}

void draw_bitmap(page& p, int x, int y, BITMAP* bmp, const RGB* pal, int scale,
                 const unsigned char* remap) {
    for (int yy = 0; yy < bmp->h * scale; yy++)
        for (int xx = 0; xx < bmp->w * scale; xx++) {
            int v = bmp->line[yy / scale][xx / scale];
            if (remap && v) v = remap[v];
            // Index 0 shows an 8-pixel checker in two greys instead of a palette colour.
            uint32_t c = v ? rgb_of(pal[v]) : ((((xx / 8) + (yy / 8)) & 1) ? 0x505058 : 0x3c3c44);
            p.put(x + xx, y + yy, c);
        }
}

int scale_for(int w, int h) {
    int m = std::max(w, h);
    // Larger side 32 gives scale 4, 64 gives 3, 200 gives 2 and 300 gives 1.
    return m <= 40 ? 4 : (m <= 70 ? 3 : (m <= 250 ? 2 : 1));
}
