// Track pictures: tiles as coloured squares with a hint of their pattern, the rule overlay, and a
// small PNG writer (stored deflate blocks, so it needs no compression library).
#include "track_picture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Colours close to the tile pictures, by tile number (37 and up: checkpoint markers).
uint32_t tile_colour(int t) {
    // Indexed by tile numbers 0 to 36; tile_colour paints every higher number, the checkpoint
    // markers, magenta.
    static const uint32_t colours[37] = {
        0x000000, 0x606064, 0xc82828, 0x961e1e, 0x606064, 0x606064, 0xb4b4b0, 0x968270,
        0x3c3c42, 0xf0f0f0, 0x3c8c32, 0x286928, 0x5faa46, 0x826e3c, 0xdcc878, 0xebdca0,
        0x644628, 0xaaa082, 0x1e501e, 0x786e64, 0xffffff, 0xe6961e, 0xe6961e, 0xe6961e,
        0xe6961e, 0x28c8e6, 0x28c8e6, 0x28c8e6, 0x28c8e6, 0x288cff, 0x288cff, 0x288cff,
        0x288cff, 0x141414, 0x285adc, 0xe6e628, 0xc83cc8,
    };
    return t < 37 ? colours[t] : 0xff00ff;
}

// Adds d to each of the three channels, clamped to 0..255; for example, shade(0xe6961e, 40) gives
// 0xffbe46.
uint32_t shade(uint32_t c, int d) {
    auto ch = [&](int s) {
        int v = static_cast<int>((c >> s) & 0xff) + d;
        return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)) << s;
    };
    return ch(16) | ch(8) | ch(0);
}

// The pixel (u, v) of a tile drawn `s` pixels square: flat colour with a simple pattern.
uint32_t tile_pixel(int t, int u, int v, int s) {
    const uint32_t c = tile_colour(t);
    const int mid = s / 2;
    switch (t) {
        case 2:
            // (v * 2 / s) % 2 splits the tile into two halves: with s = 4, rows 0 and 1 keep the
            // colour and rows 2 and 3 turn white.
            return (v * 2 / s) % 2 ? 0xf0f0f0 : c;  // kerb stripes
        case 3:
            return (u * 2 / s) % 2 ? 0xf0f0f0 : c;
        case 4:
            return u == mid && v < mid ? 0xf0f0f0 : c;  // centre dash
        case 5:
            return v == mid && u < mid ? 0xf0f0f0 : c;
        case 9:
            return ((u * 2 / s) + (v * 2 / s)) % 2 ? 0x202020 : c;
        case 21:
            return shade(c, v < mid ? 40 : -40);  // ramps: light on the high side
        case 22:
            return shade(c, u >= mid ? 40 : -40);
        case 23:
            return shade(c, v >= mid ? 40 : -40);
        case 24:
            return shade(c, u < mid ? 40 : -40);
        case 18:
            return (u + v) % 3 ? c : shade(c, 40);
        case 19:
            return (u * 3 + v) % 4 ? c : shade(c, -40);
        case 35:
            // (u + v) / 2 makes diagonal stripes two pixels wide.
            return ((u + v) / 2) % 2 ? 0x202020 : c;
        default:
            if (t >= 25 && t <= 32) {  // boosters: a bright centre
                // A diamond around the middle: with s = 6, mid is 3, so the pixels whose distance
                // from (3, 3) is under 2 are white.
                return std::abs(u - mid) + std::abs(v - mid) < mid / 2 + 1 ? 0xffffff : c;
            }
            return c;
    }
}

// 3 x 5 digits for gate numbers.
const char* const digits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001010010010", "111101111101111", "111101111001111"};

void draw_number(rgb_image& img, int x, int y, int n, int dot, uint32_t ink) {
    std::string s = std::to_string(n);
    // Each digit is three dots wide plus one dot of gap.
    const int cw = 4 * dot;
    // A dark box behind the digits keeps them readable on any ground.
    for (int yy = y - dot; yy < y + 6 * dot; yy++)
        for (int xx = x - dot; xx < x + static_cast<int>(s.size()) * cw; xx++)
            img.set(xx, yy, 0x000000);
    // Each digit's 15-character string is read row by row, three characters a row, and every '1'
    // becomes a square of dot by dot pixels.
    for (size_t i = 0; i < s.size(); i++)
        for (int r = 0; r < 5; r++)
            for (int c = 0; c < 3; c++)
                if (digits[s[i] - '0'][r * 3 + c] == '1')
                    for (int a = 0; a < dot; a++)
                        for (int b = 0; b < dot; b++)
                            img.set(x + static_cast<int>(i) * cw + c * dot + a, y + r * dot + b,
                                    ink);
}

void draw_line(rgb_image& img, double x0, double y0, double x1, double y1, uint32_t ink) {
    // One sample per pixel of length, at least one, with both ends included; sample points are
    // truncated, not rounded.
    const int steps = std::max(1, static_cast<int>(std::hypot(x1 - x0, y1 - y0)));
    for (int s = 0; s <= steps; s++)
        img.set(static_cast<int>(x0 + (x1 - x0) * s / steps),
                static_cast<int>(y0 + (y1 - y0) * s / steps), ink);
}

void draw_box(rgb_image& img, double x0, double y0, double x1, double y1, uint32_t ink) {
    draw_line(img, x0, y0, x1, y0, ink);
    draw_line(img, x0, y1, x1, y1, ink);
    draw_line(img, x0, y0, x0, y1, ink);
    draw_line(img, x1, y0, x1, y1, ink);
}

uint32_t crc_table[256];

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    // Entry 0 of the table is zero, so entry 1 shows whether the table has been built.
    if (!crc_table[1])
        for (uint32_t i = 0; i < 256; i++) {
            uint32_t c = i;
            // The reflected CRC-32 polynomial that PNG chunks use.
            for (int k = 0; k < 8; k++) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            crc_table[i] = c;
        }
    // Inverting on the way in and on the way out lets a result be passed back as crc to continue
    // over more bytes.
    crc = ~crc;
    for (size_t i = 0; i < n; i++) crc = crc_table[(crc ^ p[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

void chunk(FILE* f, const char* type, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> c;
    put32(c, static_cast<uint32_t>(body.size()));
    c.insert(c.end(), type, type + 4);
    c.insert(c.end(), body.begin(), body.end());
    // The CRC covers the type and the body but not the length, hence the 4-byte offset.
    put32(c, crc32(c.data() + 4, c.size() - 4));
    std::fwrite(c.data(), 1, c.size(), f);
}

}  // namespace

void rgb_image::set(int x, int y, uint32_t rgb) {
    // Pixels outside the image are dropped, so callers can draw without clipping.
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 3];
    p[0] = static_cast<uint8_t>(rgb >> 16), p[1] = static_cast<uint8_t>(rgb >> 8);
    p[2] = static_cast<uint8_t>(rgb);
}

rgb_image track_picture(const track_grid& g, int scale, const rule_report* plan) {
    // scale pixels a tile: scale 6 gives a 900 x 900 picture.
    rgb_image img(GRID * scale, GRID * scale);
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++)
            for (int u = 0; u < scale; u++)
                for (int v = 0; v < scale; v++)
                    img.set(x * scale + u, y * scale + v, tile_pixel(g.t[x][y], u, v, scale));
    if (!plan) return img;

    // The edge band cars must not reach: its inner edge, and in red every cell of it they can.
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++)
            if (reach_map::in_edge_band(x, y) && plan->reach.reached(x, y))
                for (int u = 0; u < scale; u++)
                    for (int v = 0; v < scale; v++) img.set(x * scale + u, y * scale + v, 0xff0000);
    // The box spans cells EDGE_BAND to GRID - EDGE_BAND - 1; the -1 keeps its far sides on the
    // last pixel of that cell.
    draw_box(img, EDGE_BAND * scale, EDGE_BAND * scale, (GRID - EDGE_BAND) * scale - 1,
             (GRID - EDGE_BAND) * scale - 1, 0xff6060);

    // Map pixels to picture pixels.
    const double k = static_cast<double>(scale) / CELL;
    if (plan->start_x >= 0) {
        const int sx = plan->start_x * CELL, sy = plan->start_y * CELL;
        // With scale 6, k = 6 / 32 = 0.1875. Both bands reach 32 map pixels above and below the
        // start tile's corner, and BAND_VERSUS or BAND_ARCADE to either side.
        draw_box(img, (sx - BAND_VERSUS) * k, (sy - 32) * k, (sx + BAND_VERSUS) * k, (sy + 32) * k,
                 0x2080a0);
        draw_box(img, (sx - BAND_ARCADE) * k, (sy - 32) * k, (sx + BAND_ARCADE) * k, (sy + 32) * k,
                 0x40ffff);
        // Six squares of 32 map pixels (the start plus 31) in two columns of three, at these
        // offsets from the start tile's corner.
        const int gx[6] = {-32, -128, -32, -128, -32, -128}, gy[6] = {32, 32, 96, 96, 160, 160};
        for (int c = 0; c < 6; c++)
            draw_box(img, (sx + gx[c]) * k, (sy + gy[c]) * k, (sx + gx[c] + 31) * k,
                     (sy + gy[c] + 31) * k, 0xffffff);
    }
    // The lines the CPU cars drive, between car centres.
    for (const track_leg& leg : plan->legs)
        draw_line(img, (leg.from_x + 16) * k, (leg.from_y + 16) * k, (leg.to_x + 16) * k,
                  (leg.to_y + 16) * k, 0xffff00);
    // Gate 0 is never passed: inside its box a player's car always brings up the locator.
    if (!plan->gates.empty() && plan->gates[0].first >= 0) {
        // Gate 0's box reaches 320 map pixels, ten cells, to each side of the gate cell's corner.
        const int px = plan->gates[0].first * CELL, py = plan->gates[0].second * CELL;
        draw_box(img, (px - 320) * k, (py - 320) * k, (px + 320) * k, (py + 320) * k, 0xff9020);
    }
    // Each gate: the square a CPU car's corner must enter, and its number.
    for (size_t i = 0; i < plan->gates.size(); i++) {
        auto [gx, gy] = plan->gates[i];
        // A negative x marks a gate with no cell; it is skipped but still uses up its number i.
        if (gx < 0) continue;
        const int px = gx * CELL, py = gy * CELL;
        // 128 map pixels is four cells to each side; the number sits 40 map pixels right of and
        // below the corner, in dots of scale / 3 pixels, at least 1 (2 at scale 6).
        draw_box(img, (px - 128) * k, (py - 128) * k, (px + 128) * k, (py + 128) * k, 0xff40ff);
        draw_number(img, static_cast<int>((px + 40) * k), static_cast<int>((py + 40) * k),
                    static_cast<int>(i), std::max(1, scale / 3), 0xffffff);
    }
    return img;
}

void draw_path(rgb_image& img, int scale, const std::vector<std::pair<int, int>>& path,
               uint32_t rgb) {
    const double k = static_cast<double>(scale) / CELL;
    // Consecutive points are joined, so a path of fewer than two points draws nothing; adding 16,
    // half a cell, shifts each point as the plan's legs are shifted.
    for (size_t i = 1; i < path.size(); i++)
        draw_line(img, (path[i - 1].first + 16) * k, (path[i - 1].second + 16) * k,
                  (path[i].first + 16) * k, (path[i].second + 16) * k, rgb);
}

bool write_png(const std::string& path, const rgb_image& img) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::fwrite(sig, 1, 8, f);

    std::vector<uint8_t> ihdr;
    put32(ihdr, static_cast<uint32_t>(img.w));
    put32(ihdr, static_cast<uint32_t>(img.h));
    // Bit depth 8, colour type 2 (RGB), then compression, filter and interlace methods, all 0.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    chunk(f, "IHDR", ihdr);

    // Rows with filter byte 0, in stored deflate blocks inside a zlib stream.
    std::vector<uint8_t> raw;
    for (int y = 0; y < img.h; y++) {
        // Filter type 0 before each row leaves the row's bytes unchanged.
        raw.push_back(0);
        raw.insert(raw.end(), img.px.begin() + static_cast<size_t>(y) * img.w * 3,
                   img.px.begin() + static_cast<size_t>(y + 1) * img.w * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // The pos == 0 test gives an empty raw one final, empty block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        // A stored block holds at most 65535 bytes: a 900 x 900 picture has 900 rows of 2701
        // bytes, 2,430,900 in all, so 37 full blocks and a last one of 6,105.
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        const bool last = pos + n == raw.size();
        // The block header byte: bit 0 marks the final block, and the zero type bits mean stored.
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n)), z.push_back(static_cast<uint8_t>(n >> 8));
        // LEN and its ones' complement NLEN, both little-endian as deflate requires, unlike the
        // big-endian PNG fields.
        z.push_back(static_cast<uint8_t>(~n)), z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (last) break;
    }
    uint32_t a = 1, b = 0;
    // Adler-32 of the uncompressed bytes, reduced mod 65521 at each byte so the sums never
    // overflow, then stored big-endian to end the zlib stream.
    for (uint8_t c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
    put32(z, b << 16 | a);
    chunk(f, "IDAT", z);
    chunk(f, "IEND", {});
    return std::fclose(f) == 0;
}
