// Every object of a data file on the contact sheet: pictures in the game's palette, palettes,
// fonts as sample text, samples as waveforms with peak and RMS, MIDI pieces as a summary; and for
// the tiles and cars, how they join and how they look recoloured.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/data_index.h"
#include "engine/datafiles.h"
#include "sheet.h"

namespace {

// Gives a short tag for a datafile object type; any type not listed gives "?".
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
    // The cell is as wide as the larger of the scaled picture and the label, at 8 px per
    // character, plus a 12 px label band above it.
    int w = std::max(b->w * s, 8 * static_cast<int>(std::string(label).size())), h = b->h * s + 12;
    int cx, cy;
    sh.place(w, h, cx, cy);
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
    draw_bitmap(sh.pg, cx, cy + 12, b, pal, s);
}

void show_palette(sheet& sh, int i, const RGB* pal) {
    int cx, cy;
    // The palette is a 16 x 16 grid of 24 px swatches on a 26 px pitch, under a 14 px label.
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
    // The block is as wide as the widest sample line, at least 400 px and no wider than the page
    // inside its padding. It gets a row of its own before and after, so no other cell sits beside
    // it.
    int lh = text_height(f);
    int w = 0;
    for (auto& l : lines) w = std::max(w, text_length(f, l.c_str()));
    // narrowest glyph, to catch empty ones
    int narrow = 1000, wide = 0;
    // Each printable ASCII glyph is measured alone; the widest one is kept alongside the
    // narrowest.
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
    // For stereo data only the first channel is read, at index k*ch.
    int ch = s->stereo ? 2 : 1;
    long n = static_cast<long>(s->len);
    double peak = 0, sum = 0;
    auto val = [&](long k) -> double {
        // 8-bit data is unsigned around 128 and 16-bit data unsigned around 32768. Both are scaled
        // to about -1..1.
        if (s->bits == 8) return (static_cast<const unsigned char*>(s->data)[k * ch] - 128) / 128.0;
        return (static_cast<const unsigned short*>(s->data)[k * ch] - 32768) / 32768.0;
    };
    for (long k = 0; k < n; k++) {
        double v = val(k);
        peak = std::max(peak, std::fabs(v));
        sum += v * v;
    }
    double rms = n ? std::sqrt(sum / n) : 0;
    // A silent sample shows -99 dBFS instead of the log of zero.
    auto db = [](double v) { return v > 0 ? 20 * std::log10(v) : -99.0; };
    char label[160];
    std::snprintf(label, sizeof label, "%d  %d-bit %s %d Hz  %.2f s  peak %.1f dBFS  RMS %.1f dBFS",
                  i, s->bits, s->stereo ? "stereo" : "mono", s->freq,
                  n / static_cast<double>(s->freq), db(peak), db(rms));
    draw_text(sh.pg, cx, cy, label, 0xe0e0e0);
    sh.pg.rect(cx, cy + 14, W, H, 0x101018);
    sh.pg.rect(cx, cy + 14 + H / 2, W, 1, 0x404050);
    for (int x = 0; x < W && n > 0; x++) {
        // Each of the W columns covers samples a to b. b is at least a+1, so every column holds a
        // sample even when the sample is shorter than 620 frames. For example, n = 1240 gives two
        // samples per column.
        long a = n * x / W, b = std::max(a + 1, n * (x + 1) / W);
        // lo and hi start at 0, so each column's bar always reaches the centre line.
        double lo = 0, hi = 0;
        for (long k = a; k < b && k < n; k++) lo = std::min(lo, val(k)), hi = std::max(hi, val(k));
        // +1 maps to the top row of the box and -1 to its bottom row.
        int y0 = cy + 14 + static_cast<int>((1 - hi) * (H - 1) / 2);
        int y1 = cy + 14 + static_cast<int>((1 - lo) * (H - 1) / 2);
        for (int y = y0; y <= y1; y++) sh.pg.put(cx + x, y, 0x60e0a0);
    }
}

// Reads a variable-length quantity.
unsigned long vlq(const unsigned char*& p, const unsigned char* end) {
    // Accumulates seven bits per byte until a byte without the top bit, or until end, and leaves p
    // after the last byte read. For example, 0x81 0x48 gives 200.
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
    // Walks every non-empty track, summing deltas into tick. Meta events record tempo changes,
    // sysex events are skipped by their length, and channel messages take one data byte for
    // program change and channel pressure, and two otherwise.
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
            // A byte without the top bit is data that reuses the previous status (running status),
            // so p only advances past an explicit status byte.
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
                // A note-on with velocity 0 acts as a note-off and is not counted.
                if (hi == 0x90 && p + 1 < end && p[1] > 0) notes++, channels[status & 15]++;
                p += data;
            }
        }
        // The piece's length is taken from its longest track.
        last_tick = std::max(last_tick, tick);
    }
    double secs = 0;
    // Before the first tempo event, 500000 µs per quarter (120 bpm) is assumed. Each stretch adds
    // ticks * µs / divisions; for example, 960 ticks at 480 per quarter and 500000 µs give 1.0 s.
    // The map iterates in tick order, and tempos after last_tick are ignored.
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
    // Each character is a tile code looked up in `code`. Unknown characters, and positions past a
    // row's end, fall back to grass. The characters of the last row are not read; features
    // supplies its tiles.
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
    std::map<char, int> code = {{'g', T_GRASS},  {'h', T_GRASS_DARK}, {'e', T_GRASS_FLOWERS},
                                {'s', T_SAND},   {'t', T_DIRT},       {'r', T_ROCKS},
                                {'k', T_BUSHES}, {'w', T_BUMPER},     {'1', T_ASPHALT},
                                {'2', T_KERB_V}, {'3', T_KERB_H},     {'4', T_LINE_V},
                                {'5', T_LINE_H}, {'9', T_CHEQUER},    {'p', T_OIL},
                                {'y', T_WATER},  {'q', T_GLUE}};
    int rows = sizeof layout / sizeof layout[0];
    // Twenty 32 px tiles at 2x make 1280 px per row, and each row is 64 px high.
    sh.place(20 * 32 * 2, rows * 32 * 2 + 14, cx, cy);
    draw_text(sh.pg, cx, cy, "tiles joined (2x)", 0xe0e0e0);
    for (int r = 0; r < rows; r++) {
        std::string row = layout[r];
        // The last row: ramps, arrows, chevrons, the start tile and the plain surfaces.
        const int features[20] = {T_RAMP_UP,    T_RAMP_RIGHT,    T_RAMP_DOWN,    T_RAMP_LEFT,
                                  T_ARROW_UP,   T_ARROW_RIGHT,   T_ARROW_DOWN,   T_ARROW_LEFT,
                                  T_ARROW_UP,   T_ARROW_RIGHT,   T_ARROW_DOWN,   T_ARROW_LEFT,
                                  T_CHEVRON_UP, T_CHEVRON_RIGHT, T_CHEVRON_DOWN, T_CHEVRON_LEFT,
                                  T_START,      T_CONCRETE,      T_COBBLES,      T_DARK_ASPHALT};
        for (int c = 0; c < 20; c++) {
            int t = T_GRASS;
            if (r == rows - 1)
                t = features[c];
            else if (c < static_cast<int>(row.size()) && code.count(row[c]))
                t = code[row[c]];
            // Tile numbers outside the track tile range are not drawn, leaving that square blank.
            if (t >= TRACK_FIRST_TILE && t <= TRACK_LAST_TILE)
                draw_bitmap(sh.pg, cx + c * 64, cy + 14 + r * 64, tile(t), pal, 2);
        }
    }
    sh.new_row();
    // Each tile is repeated 3 x 3 at 1x in a 96 px square, so its edges meet themselves.
    for (int t = TRACK_FIRST_TILE; t <= TRACK_LAST_TILE; t++) {
        sh.place(96, 96 + 12, cx, cy);
        draw_text(sh.pg, cx, cy, std::to_string(t) + " x9", 0xe0e0e0);
        for (int k = 0; k < 9; k++)
            draw_bitmap(sh.pg, cx + (k % 3) * 32, cy + 12 + (k / 3) * 32, tile(t), pal, 1);
    }
}

// Cars through the race's colour remap: pixels 2, 3 -> first colour, 11, 15 -> second.
void show_car_colours(sheet& sh, DATAFILE* race, DATAFILE* track, const RGB* pal) {
    sh.new_row();
    // Each row takes one pair of palette indices, the first and second colour, and shows the four
    // car models 1..4, each on asphalt and on grass.
    const int pairs[8][2] = {{2, 3},     {50, 52},   {77, 78},   {100, 101},
                             {130, 131}, {170, 172}, {200, 201}, {241, 242}};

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
                // A 70 px column for the pair label, then 300 px per model and 140 px per ground.
                int x = cx + 70 + f * 300 + g * 140;
                BITMAP* ground = static_cast<BITMAP*>(track[g ? T_GRASS : T_ASPHALT].dat);
                // A 2 x 2 block of ground tiles at 2x is 128 px square. The 64 px car drawn from
                // x+32 sits in its middle.
                for (int q = 0; q < 4; q++)
                    draw_bitmap(sh.pg, x + (q % 2) * 64, y + (q / 2) * 64 - (q / 2) * 0, ground,
                                pal, 2);
                BITMAP* car = static_cast<BITMAP*>(race[car_models[f + 1].picture()].dat);
                for (int yy = 0; yy < 64; yy++)
                    for (int xx = 0; xx < 64; xx++) {
                        // Each source pixel of the car's top-left 32 x 32 is doubled to 2 x 2.
                        // Index 0 is treated as transparent, so the ground shows through it.
                        int v = car->line[yy / 2][xx / 2];
                        if (v) sh.pg.put(x + 32 + xx, y + yy, rgb_of(pal[remap[v]]));
                    }
            }
        }
    }
}

}  // namespace

// Dispatches each object by type, and unknown types get a one-line label. file is the index into
// main's list, so 1 is track.dat and 2 is race.dat. The extra sections run only when the file has
// at least the expected number of objects, so the tile and car indices they read exist. The sheet
// is flushed once everything is placed.
void show_objects(sheet& sh, DATAFILE* d, int file, DATAFILE* track, const RGB* pal) {
    const int count = datafile_object_count(d);
    for (int i = 0; i < count; i++) {
        switch (d[i].type) {
            case DAT_PALETTE:
                show_palette(sh, i, static_cast<const RGB*>(d[i].dat));
                break;
            case DAT_BITMAP:
                show_bitmap(sh, i, static_cast<BITMAP*>(d[i].dat), pal);
                break;
            case DAT_FONT:
                show_font(sh, i, static_cast<FONT*>(d[i].dat));
                break;
            case DAT_SAMPLE:
                show_sample(sh, i, static_cast<SAMPLE*>(d[i].dat));
                break;
            case DAT_MIDI:
                show_midi(sh, i, static_cast<MIDI*>(d[i].dat));
                break;
            default: {
                int cx, cy;
                sh.place(300, 14, cx, cy);
                draw_text(sh.pg, cx, cy, std::to_string(i) + "  " + type_name(d[i].type), 0xe0e0e0);
            }
        }
    }
    if (file == 1 && count >= TRACK_COUNT) show_track_samples(sh, d, pal);
    if (file == 2 && track && count >= RACE_COUNT) show_car_colours(sh, d, track, pal);
    sh.flush();
}
