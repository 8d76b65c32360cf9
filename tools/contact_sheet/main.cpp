// zv_contact_sheet: renders every object of the five game data files into PNG pages, so the
// art and the sounds can be judged by eye: pictures in the game's palette (race.dat in the race
// palette of track.dat), fonts as sample text, samples as waveforms with peak and RMS, MIDI
// pieces as a summary. A missing file is reported and skipped.
//   zv_contact_sheet GAME_DIR OUT_DIR
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "png_writer.h"

namespace {

const int PAGE_W = 1300, PAGE_H = 1700, PAD = 10;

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

struct sheet {
    std::string out_dir, file;
    int page_no = 0;
    page pg;
    int x = PAD, y = PAD, row_h = 0;
    bool dirty = false;

    void flush() {
        if (!dirty) return;
        char name[256];
        std::snprintf(name, sizeof name, "%s/%s_%d.png", out_dir.c_str(), file.c_str(), page_no++);
        if (!write_png(name, PAGE_W, PAGE_H, pg.px))
            std::fprintf(stderr, "cannot write %s\n", name);
        else
            std::printf("%s\n", name);
        pg = page();
        x = PAD, y = PAD, row_h = 0;
        dirty = false;
    }
    // Reserves a w x h cell in the flow; returns its top-left corner.
    void place(int w, int h, int& cx, int& cy) {
        if (x + w > PAGE_W - PAD) x = PAD, y += row_h + PAD, row_h = 0;
        if (y + h > PAGE_H - PAD) flush();
        cx = x, cy = y;
        x += w + PAD;
        row_h = std::max(row_h, h);
        dirty = true;
    }
    void new_row() { x = PAD, y += row_h + PAD, row_h = 0; }
};

uint32_t rgb_of(const RGB& c) {
    auto s = [](int v) { return static_cast<uint32_t>(v * 255 / 63); };
    return (s(c.r) << 16) | (s(c.g) << 8) | s(c.b);
}

// Text in a font (Allegro's built-in one when f is null), every ink pixel in colour c.
int draw_text(page& p, int x, int y, const std::string& s, uint32_t c, FONT* f = nullptr,
              int scale = 1) {
    if (!f) f = font;
    int w = text_length(f, s.c_str()), h = text_height(f);
    if (w <= 0 || h <= 0) return 0;
    BITMAP* b = create_bitmap_ex(8, w, h);
    clear_to_color(b, 0);
    textout_ex(b, f, s.c_str(), 0, 0, 1, -1);
    for (int yy = 0; yy < h * scale; yy++)
        for (int xx = 0; xx < w * scale; xx++)
            if (b->line[yy / scale][xx / scale]) p.put(x + xx, y + yy, c);
    destroy_bitmap(b);
    return w * scale;
}

// An 8-bit bitmap through a palette, index 0 over a transparency checker; remap may be null.
void draw_bitmap(page& p, int x, int y, BITMAP* bmp, const RGB* pal, int scale,
                 const unsigned char* remap = nullptr) {
    for (int yy = 0; yy < bmp->h * scale; yy++)
        for (int xx = 0; xx < bmp->w * scale; xx++) {
            int v = bmp->line[yy / scale][xx / scale];
            if (remap && v) v = remap[v];
            uint32_t c = v ? rgb_of(pal[v]) : ((((xx / 8) + (yy / 8)) & 1) ? 0x505058 : 0x3c3c44);
            p.put(x + xx, y + yy, c);
        }
}

int scale_for(int w, int h) {
    int m = std::max(w, h);
    return m <= 40 ? 4 : (m <= 70 ? 3 : (m <= 250 ? 2 : 1));
}

const char* type_name(int t) {
    switch (t) {
        case DAT_PALETTE:
            return "PAL";
        case DAT_BITMAP:
            return "BMP";
        case DAT_FONT:
            return "FONT";
        case DAT_SAMPLE:
            return "SAMP";
        case DAT_MIDI:
            return "MIDI";
        default:
            return "?";
    }
}

void show_bitmap(sheet& sh, int i, BITMAP* b, const RGB* pal) {
    int s = scale_for(b->w, b->h);
    char label[64];
    std::snprintf(label, sizeof label, "%d  %dx%d", i, b->w, b->h);
    int w = std::max(b->w * s, 8 * static_cast<int>(std::string(label).size())), h = b->h * s + 12;
    int cx, cy;
    sh.place(w, h, cx, cy);
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
    draw_bitmap(sh.pg, cx, cy + 12, b, pal, s);
}

void show_palette(sheet& sh, int i, const RGB* pal) {
    int cx, cy;
    sh.place(16 * 26 + 4, 16 * 26 + 14, cx, cy);
    draw_text(sh.pg, cx, cy, std::to_string(i) + "  palette", 0xe0e0e0);
    for (int k = 0; k < 256; k++) {
        int x = cx + (k % 16) * 26, y = cy + 14 + (k / 16) * 26;
        sh.pg.rect(x, y, 24, 24, rgb_of(pal[k]));
        draw_text(sh.pg, x + 1, y + 1, std::to_string(k),
                  (pal[k].r + pal[k].g + pal[k].b > 90) ? 0 : 0xffffff);
    }
}

void show_font(sheet& sh, int i, FONT* f) {
    std::vector<std::string> lines = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz",
                                      "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                                      "Laps 1/3  1' 23' 45''  FINAL LAP!!  TOP RACERS"};
    int lh = text_height(f);
    int w = 0;
    for (auto& l : lines) w = std::max(w, text_length(f, l.c_str()));
    // narrowest glyph, to catch empty ones
    int narrow = 1000, wide = 0;
    for (int c = 32; c <= 126; c++) {
        char s[2] = {static_cast<char>(c), 0};
        narrow = std::min(narrow, text_length(f, s));
        wide = std::max(wide, text_length(f, s));
    }
    int cx, cy;
    sh.new_row();
    sh.place(std::min(PAGE_W - 2 * PAD, std::max(w, 400)), 14 + lh * 4 + 4, cx, cy);
    char label[96];
    std::snprintf(label, sizeof label, "%d  font, height %d, glyph widths %d..%d", i, lh, narrow,
                  wide);
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
    const uint32_t colours[4] = {0xffffff, 0xffe060, 0x80d0ff, 0xff8080};
    for (size_t k = 0; k < lines.size(); k++)
        draw_text(sh.pg, cx, cy + 14 + static_cast<int>(k) * lh, lines[k], colours[k], f);
    sh.new_row();
}

void show_sample(sheet& sh, int i, SAMPLE* s) {
    const int W = 620, H = 90;
    int cx, cy;
    sh.place(W, H + 14, cx, cy);
    int ch = s->stereo ? 2 : 1;
    long n = static_cast<long>(s->len);
    double peak = 0, sum = 0;
    auto val = [&](long k) -> double {
        if (s->bits == 8) return (static_cast<const unsigned char*>(s->data)[k * ch] - 128) / 128.0;
        return (static_cast<const unsigned short*>(s->data)[k * ch] - 32768) / 32768.0;
    };
    for (long k = 0; k < n; k++) {
        double v = val(k);
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    double rms = n ? std::sqrt(sum / n) : 0;
    auto db = [](double v) { return v > 0 ? 20 * std::log10(v) : -99.0; };
    char label[160];
    std::snprintf(label, sizeof label, "%d  %d-bit %s %d Hz  %.2f s  peak %.1f dBFS  RMS %.1f dBFS",
                  i, s->bits, s->stereo ? "stereo" : "mono", s->freq,
                  n / static_cast<double>(s->freq), db(peak), db(rms));
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
    sh.pg.rect(cx, cy + 14, W, H, 0x101018);
    sh.pg.rect(cx, cy + 14 + H / 2, W, 1, 0x404050);
    for (int x = 0; x < W && n > 0; x++) {
        long a = n * x / W, b = std::max(a + 1, n * (x + 1) / W);
        double lo = 0, hi = 0;
        for (long k = a; k < b && k < n; k++) lo = std::min(lo, val(k)), hi = std::max(hi, val(k));
        int y0 = cy + 14 + static_cast<int>((1 - hi) * (H - 1) / 2);
        int y1 = cy + 14 + static_cast<int>((1 - lo) * (H - 1) / 2);
        for (int y = y0; y <= y1; y++) sh.pg.put(cx + x, y, 0x60e0a0);
    }
}

// Reads a variable-length quantity.
unsigned long vlq(const unsigned char*& p, const unsigned char* end) {
    unsigned long v = 0;
    while (p < end) {
        unsigned char b = *p++;
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) break;
    }
    return v;
}

void show_midi(sheet& sh, int i, MIDI* m) {
    std::map<unsigned long, unsigned long> tempos;  // tick -> microseconds per quarter
    unsigned long last_tick = 0;
    int tracks = 0, notes = 0;
    std::vector<int> channels(16, 0);
    for (int t = 0; t < MIDI_TRACKS; t++) {
        if (!m->track[t].data || m->track[t].len <= 0) continue;
        tracks++;
        const unsigned char* p = m->track[t].data;
        const unsigned char* end = p + m->track[t].len;
        unsigned long tick = 0;
        unsigned char status = 0;
        while (p < end) {
            tick += vlq(p, end);
            if (p >= end) break;
            unsigned char b = *p;
            if (b & 0x80) status = b, p++;
            if (status == 0xff) {
                if (p >= end) break;
                unsigned char type = *p++;
                unsigned long len = vlq(p, end);
                if (type == 0x51 && len == 3 && p + 3 <= end)
                    tempos[tick] = (p[0] << 16) | (p[1] << 8) | p[2];
                p += len;
                if (type == 0x2f) break;
            } else if (status == 0xf0 || status == 0xf7) {
                p += vlq(p, end);
            } else {
                int hi = status & 0xf0;
                int data = (hi == 0xc0 || hi == 0xd0) ? 1 : 2;
                if (hi == 0x90 && p + 1 < end && p[1] > 0) notes++, channels[status & 15]++;
                p += data;
            }
        }
        last_tick = std::max(last_tick, tick);
    }
    double secs = 0;
    unsigned long at = 0, us = 500000;
    for (auto& [tick, tempo] : tempos) {
        if (tick > last_tick) break;
        secs += (tick - at) * us / 1e6 / m->divisions;
        at = tick, us = tempo;
    }
    secs += (last_tick - at) * us / 1e6 / std::max(1, m->divisions);
    std::string used;
    for (int c = 0; c < 16; c++)
        if (channels[c]) used += (used.empty() ? "" : ",") + std::to_string(c + 1);
    char label[200];
    std::snprintf(label, sizeof label,
                  "%d  MIDI: %d tracks, %d ticks/quarter, %lu ticks, %.1f s, %d notes, channels %s",
                  i, tracks, m->divisions, last_tick, secs, notes, used.c_str());
    int cx, cy;
    sh.place(PAGE_W - 2 * PAD, 14, cx, cy);
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
}

// Tiles side by side in small layouts, and each tile repeated 3 x 3, to judge the seams.
void show_track_samples(sheet& sh, DATAFILE* d, const RGB* pal) {
    auto tile = [&](int t) { return static_cast<BITMAP*>(d[t].dat); };
    sh.new_row();
    int cx, cy;
    const char* layout[] = {
        "ssssssssssssssssssss",
        "g2222222222222222222",
        "g1111144444111119111",
        "g1111144444111119111",
        "g3333333333333333333",
        "gggghhgghhggeegg",
        "gg55555555555tttt",
        "gg11p11y11q1trrrt",
        "gg11111111111tkkt",
        "gwwwwwwwwwwwwwwwwwww",
        "u12345678",
    };
    std::map<char, int> code = {{'g', 10}, {'h', 11}, {'e', 12}, {'s', 14}, {'t', 13}, {'r', 19},
                                {'k', 18}, {'w', 35}, {'1', 1},  {'2', 2},  {'3', 3},  {'4', 4},
                                {'5', 5},  {'9', 9},  {'p', 33}, {'y', 34}, {'q', 36}};
    int rows = sizeof layout / sizeof layout[0];
    sh.place(20 * 32 * 2, rows * 32 * 2 + 14, cx, cy);
    draw_text(sh.pg, cx, cy, "tiles joined (2x)", 0xe0e0e0);
    for (int r = 0; r < rows; r++) {
        std::string row = layout[r];
        for (int c = 0; c < 20; c++) {
            int t = 10;
            if (r == rows - 1)
                t = c < 8 ? 21 + c : (c < 16 ? 29 + (c - 8) % 4 + ((c - 8) >= 4 ? 0 : -4) : 20);
            else if (c < static_cast<int>(row.size()) && code.count(row[c]))
                t = code[row[c]];
            if (r == rows - 1 && c >= 8 && c < 12) t = 25 + (c - 8);
            if (r == rows - 1 && c >= 12 && c < 16) t = 29 + (c - 12);
            if (r == rows - 1 && c >= 16) t = c == 16 ? 20 : (c == 17 ? 6 : (c == 18 ? 7 : 8));
            if (t >= 1 && t <= 36)
                draw_bitmap(sh.pg, cx + c * 64, cy + 14 + r * 64, tile(t), pal, 2);
        }
    }
    sh.new_row();
    for (int t = 1; t <= 36; t++) {
        sh.place(96, 96 + 12, cx, cy);
        draw_text(sh.pg, cx, cy, std::to_string(t) + " x9", 0xe0e0e0);
        for (int k = 0; k < 9; k++)
            draw_bitmap(sh.pg, cx + (k % 3) * 32, cy + 12 + (k / 3) * 32, tile(t), pal, 1);
    }
}

// Cars through the race's colour remap: pixels 2, 3 -> first colour, 11, 15 -> second.
void show_car_colours(sheet& sh, DATAFILE* race, DATAFILE* track, const RGB* pal) {
    sh.new_row();
    const int pairs[8][2] = {{2, 3},     {50, 52},   {77, 78},   {100, 101},
                             {130, 131}, {170, 172}, {200, 201}, {241, 242}};
    const int frames[4] = {3, 66, 15, 79};
    int cx, cy;
    sh.place(PAGE_W - 2 * PAD, 14 + 8 * 72, cx, cy);
    draw_text(sh.pg, cx, cy,
              "cars recoloured as in the race (colour 1, colour 2), on asphalt and grass, 2x",
              0xe0e0e0);
    for (int k = 0; k < 8; k++) {
        unsigned char remap[256];
        for (int v = 0; v < 256; v++) remap[v] = static_cast<unsigned char>(v);
        remap[2] = remap[3] = static_cast<unsigned char>(pairs[k][0]);
        remap[11] = remap[15] = static_cast<unsigned char>(pairs[k][1]);
        int y = cy + 14 + k * 72;
        draw_text(sh.pg, cx, y + 24,
                  std::to_string(pairs[k][0]) + "," + std::to_string(pairs[k][1]), 0xe0e0e0);
        for (int f = 0; f < 4; f++) {
            for (int g = 0; g < 2; g++) {
                int x = cx + 70 + f * 300 + g * 140;
                BITMAP* ground = static_cast<BITMAP*>(track[g ? 10 : 1].dat);
                for (int q = 0; q < 4; q++)
                    draw_bitmap(sh.pg, x + (q % 2) * 64, y + (q / 2) * 64 - (q / 2) * 0, ground,
                                pal, 2);
                BITMAP* car = static_cast<BITMAP*>(race[frames[f]].dat);
                for (int yy = 0; yy < 64; yy++)
                    for (int xx = 0; xx < 64; xx++) {
                        int v = car->line[yy / 2][xx / 2];
                        if (v) sh.pg.put(x + 32 + xx, y + yy, rgb_of(pal[remap[v]]));
                    }
            }
        }
    }
}

// Screens put together the way the game draws them, in 8-bit with the real calls, to judge
// layout and readability: title, car selection, weapons choice, high scores, a race view.
void show_screens(sheet& sh, DATAFILE* big, DATAFILE* race, DATAFILE* track) {
    const RGB* pal = static_cast<const RGB*>(big[0].dat);
    BITMAP* scr = create_bitmap_ex(8, 640, 480);
    auto bmp = [](DATAFILE* d, int i) { return static_cast<BITMAP*>(d[i].dat); };
    FONT* small = static_cast<FONT*>(big[3].dat);
    FONT* large = static_cast<FONT*>(big[6].dat);
    auto tiled = [&](int ox, int oy) {
        BITMAP* t = bmp(big, 1);
        for (int y = -oy; y < 480; y += t->h)
            for (int x = -ox; x < 640; x += t->w) blit(t, scr, 0, 0, x, y, t->w, t->h);
    };
    auto emit = [&](const char* label) {
        int cx, cy;
        sh.place(640, 480 + 12, cx, cy);
        draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
        draw_bitmap(sh.pg, cx, cy + 12, scr, pal, 1);
    };
    sh.flush();
    // title at rest
    blit(bmp(big, 8), scr, 0, 0, 0, 0, 640, 480);
    draw_sprite(scr, bmp(big, 9), 145, 95);
    draw_sprite(scr, bmp(big, 10), 50, 135);
    textout_ex(scr, small, "www.zoomvale.example", 150, 450, 15, -1);
    emit("title at rest: logo (145,95), emblem (50,135), credit line font 3 colour 15");
    // title animation: a passing car and the spinning logo
    blit(bmp(big, 8), scr, 0, 0, 0, 0, 640, 480);
    if (race) rotate_scaled_sprite(scr, bmp(race, 66), 330, 250, itofix(245), ftofix(3.8));
    rotate_scaled_sprite(scr, bmp(big, 9), 150, 90, itofix(40), ftofix(0.7));
    emit("title animation: passing car at scale 3.8, logo turning at 0.7");
    // car selection, car 2 highlighted in colours 100/101
    tiled(37, 13);
    masked_blit(bmp(big, 2), scr, 0, 0, 0, 0, 640, 480);
    if (race) {
        const int xs[4] = {19, 170, 380, 545}, objs[4] = {3, 66, 15, 79};
        COLOR_MAP cm;
        for (int v = 0; v < 256; v++) cm.data[0][v] = static_cast<unsigned char>(v);
        cm.data[0][2] = cm.data[0][3] = 100;
        cm.data[0][11] = cm.data[0][15] = 101;
        color_map = &cm;
        BITMAP* buf = create_bitmap_ex(8, 32, 32);
        for (int k = 0; k < 4; k++) {
            if (k == 1) {
                clear_to_color(buf, 0);
                draw_lit_sprite(buf, bmp(race, objs[k]), 0, 0, 0);
                rotate_scaled_sprite(scr, buf, xs[k], 287, itofix(20), itofix(2));
            } else {
                draw_sprite(scr, bmp(race, objs[k]), xs[k], 287);
            }
        }
        destroy_bitmap(buf);
    }
    emit("car selection: overlay masked over the background, car 2 highlighted at 2x");
    // weapons choice
    tiled(90, 30);
    textout_ex(scr, large, "WEAPONS SELECT", 50, 15, 180, -1);
    rectfill(scr, 90, 240, 311, 369, 60);
    blit(bmp(big, 11), scr, 0, 0, 100, 250, bmp(big, 11)->w, bmp(big, 11)->h);
    blit(bmp(big, 5), scr, 0, 0, 400, 250, bmp(big, 5)->w, bmp(big, 5)->h);
    emit("weapons choice: on highlighted");
    // high scores
    tiled(12, 40);
    textout_ex(scr, large, "TOP RACERS", 150, 5, 140, -1);
    const char* names[7] = {"Zed", "Ravix", "Player 1", "Cpu 3", "Molly", "Cpu 1", "Bo"};
    for (int i = 1; i <= 7; i++) {
        textprintf_ex(scr, large, 75, 45 * i + 45, 255, -1, "%d", 90 - i * 11);
        textout_ex(scr, large, names[i - 1], 250, 45 * i + 45, 255, -1);
    }
    textout_ex(scr, small, "YOU BEAT THE GAME!", 150, 80, 255, -1);
    textout_ex(scr, font, "press enter when done", 200, 440, 25, -1);
    emit("high scores: large font colour 255, rows 45 px apart");
    // DIP menu on black
    clear_to_color(scr, 0);
    textout_ex(scr, large, "Soft Dip", 125, 20, 15, -1);
    const char* rows[9] = {"Number of laps", "Track items", "Number or Racers",
                           "Vsync",          "Lilmap on",   "Sound",
                           "Music",          "Controller",  "Exit"};
    for (int i = 0; i < 9; i++)
        textout_ex(scr, font, rows[i], 50, 100 + 25 * i, i == 2 ? 100 : 10, 0);
    emit("soft dip: rows colour 10, highlight colour 100");
    if (race && track) {
        // a race view: tiles, cars, badge, item frame with an icon, HUD, locator, message
        const RGB* tpal = static_cast<const RGB*>(track[0].dat);
        const char* map[15] = {
            "aaaaaaaaaaaaaaaaaaaaa", "a55555555555555555555", "c22222222222222222222",
            "c11111111111111111111", "c11119111111y11111111", "c44449444441111111111",
            "c11119111111111p11111", "c11111111q11111111111", "c33333333333333333333",
            "gggggbbggggggghhggggg", "ggggrrggsssssgggggggg", "gggggggggtttgggg&&ggg",
            "wwwwwwwwwwwwwwwwwwwww", "ggggggggggggggggggggg", "ggggggggggggggggggggg"};
        std::map<char, int> code = {{'a', 8},  {'5', 5},  {'c', 3},  {'2', 3},  {'1', 1},
                                    {'9', 9},  {'4', 5},  {'y', 25}, {'p', 33}, {'q', 29},
                                    {'3', 3},  {'g', 10}, {'b', 18}, {'h', 11}, {'r', 19},
                                    {'s', 14}, {'t', 17}, {'&', 12}, {'w', 35}};
        for (int r = 0; r < 15; r++)
            for (int c = 0; c < 21; c++) {
                int t = code.count(map[r][c]) ? code[map[r][c]] : 10;
                draw_sprite(scr, bmp(track, t), c * 32 - 16, r * 32 - 8);
            }
        const int cars[4][3] = {{66, 120, 180}, {3, 220, 150}, {15, 300, 190}, {79, 420, 160}};
        COLOR_MAP cm;
        BITMAP* buf = create_bitmap_ex(8, 32, 32);
        for (int k = 0; k < 4; k++) {
            for (int v = 0; v < 256; v++) cm.data[0][v] = static_cast<unsigned char>(v);
            int c1 = k == 0 ? 2 : 40 + k * 53, c2 = k == 0 ? 3 : c1 + 1;
            cm.data[0][2] = cm.data[0][3] = static_cast<unsigned char>(c1);
            cm.data[0][11] = cm.data[0][15] = static_cast<unsigned char>(c2);
            color_map = &cm;
            clear_to_color(buf, 0);
            draw_lit_sprite(buf, bmp(race, cars[k][0]), 0, 0, 0);
            rotate_sprite(scr, buf, cars[k][1], cars[k][2], itofix(64));
        }
        destroy_bitmap(buf);
        draw_sprite(scr, bmp(race, 83), 470, 215);
        draw_sprite(scr, bmp(race, 35 + 2), 180, 230);
        draw_sprite(scr, bmp(race, 29), 90, 200);
        rotate_scaled_sprite(scr, bmp(race, 44), 220, 150, itofix(30), itofix(1));
        FONT* hud = static_cast<FONT*>(race[49].dat);
        FONT* msg = static_cast<FONT*>(race[50].dat);
        textout_ex(scr, hud, "CHECK POINT LOCATOR", 640 / 4 + 25, 480 / 8, 255, -1);
        rotate_sprite(scr, bmp(track, 25), 320, 480 / 10 + 50, itofix(40));
        draw_sprite(scr, bmp(race, 41), 640 - 32, 20);
        draw_sprite(scr, bmp(race, 51), 320, 5);
        draw_sprite(scr, bmp(race, 54), 320 + 12, 13);
        textout_ex(scr, hud, "Laps 1/3", 10, 40, 255, -1);
        textout_ex(scr, hud, "0' 42' 17''", 10, 70, 255, -1);
        textout_ex(scr, hud, "Best lap time", 10, 100, 255, -1);
        textout_ex(scr, hud, "9' 59' 99''", 10, 130, 255, -1);
        textout_ex(scr, msg, "FINAL LAP!!", 200, 240, 120, -1);
        textout_ex(scr, msg, "Press Enter", 640 / 4, 300, 255, -1);
        textout_ex(scr, hud, "www.zoomvale.example", 150, 450, 15, -1);
        for (int a = 0; a < 150; a++)
            for (int b = 0; b < 150; b++) {
                int t = (a > 20 && a < 130 && (b == 20 || b == 21 || b == 129))
                            ? 1
                            : ((b > 20 && b < 130 && (a == 20 || a == 129)) ? 4 : 10);
                if (a == 20 && b == 20) t = 2;
                putpixel(scr, 640 - 150 + a, 480 - 150 + b, t);
            }
        rectfill(scr, 640 - 150 + 40, 480 - 150 + 20, 640 - 150 + 43, 480 - 150 + 23, 77);
        rectfill(scr, 640 - 150 + 60, 480 - 150 + 20, 640 - 150 + 63, 480 - 150 + 23, 255);
        int cx, cy;
        sh.place(640, 480 + 12, cx, cy);
        draw_text(sh.pg, cx, cy,
                  "race view: HUD font 49 colour 255, message font 50, badge, item frame, mini-map",
                  0xe0e0e0);
        draw_bitmap(sh.pg, cx, cy + 12, scr, tpal, 1);
    }
    destroy_bitmap(scr);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zv_contact_sheet GAME_DIR OUT_DIR\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    std::string dir = argv[1];
    const char* files[5] = {"bigpics.dat", "track.dat", "race.dat", "music.dat", "soundz.dat"};
    DATAFILE* loaded[5] = {};
    for (int f = 0; f < 5; f++) {
        loaded[f] = load_datafile((dir + "/" + files[f]).c_str());
        if (!loaded[f]) std::printf("%s: missing or unreadable, skipped\n", files[f]);
    }
    RGB grey_pal[256];
    for (int k = 0; k < 256; k++)
        grey_pal[k].r = grey_pal[k].g = grey_pal[k].b = static_cast<unsigned char>(k / 4);
    for (int f = 0; f < 5; f++) {
        DATAFILE* d = loaded[f];
        if (!d) continue;
        // race.dat has no palette of its own: the race shows it in track.dat's.
        const RGB* pal = grey_pal;
        if (d[0].type == DAT_PALETTE)
            pal = static_cast<const RGB*>(d[0].dat);
        else if (f == 2 && loaded[1])
            pal = static_cast<const RGB*>(loaded[1][0].dat);
        sheet sh;
        sh.out_dir = argv[2];
        sh.file = std::string(files[f]).substr(0, std::string(files[f]).find('.'));
        int count = 0;
        for (; d[count].type != DAT_END; count++) {
            switch (d[count].type) {
                case DAT_PALETTE:
                    show_palette(sh, count, static_cast<const RGB*>(d[count].dat));
                    break;
                case DAT_BITMAP:
                    show_bitmap(sh, count, static_cast<BITMAP*>(d[count].dat), pal);
                    break;
                case DAT_FONT:
                    show_font(sh, count, static_cast<FONT*>(d[count].dat));
                    break;
                case DAT_SAMPLE:
                    show_sample(sh, count, static_cast<SAMPLE*>(d[count].dat));
                    break;
                case DAT_MIDI:
                    show_midi(sh, count, static_cast<MIDI*>(d[count].dat));
                    break;
                default: {
                    int cx, cy;
                    sh.place(300, 14, cx, cy);
                    draw_text(sh.pg, cx, cy,
                              std::to_string(count) + "  " + type_name(d[count].type), 0xe0e0e0);
                }
            }
        }
        if (f == 1 && count >= 37) show_track_samples(sh, d, pal);
        if (f == 2 && loaded[1] && count >= 80) show_car_colours(sh, d, loaded[1], pal);
        sh.flush();
        std::printf("%s: %d objects\n", files[f], count);
    }
    if (loaded[0]) {
        sheet sh;
        sh.out_dir = argv[2];
        sh.file = "screens";
        show_screens(sh, loaded[0], loaded[2], loaded[1]);
        sh.flush();
    }
    for (int f = 0; f < 5; f++)
        if (loaded[f]) unload_datafile(loaded[f]);
    return 0;
}
END_OF_MAIN()
