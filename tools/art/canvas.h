// Drawing surfaces for the art generator: a true-colour image with coverage (anti-aliased shapes,
// gradients, tileable noise) that is reduced to the palette at the end, and an indexed pixmap for
// pixel art drawn straight in palette indices.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "palette.h"

struct image {
    int w = 0, h = 0;
    std::vector<rgb> c;
    std::vector<float> a;  // coverage 0..1; below one half becomes transparent index 0

    image() = default;
    image(int w_, int h_, rgb fill = {0, 0, 0}, float alpha = 0)
        : w(w_), h(h_), c(w_ * h_, fill), a(w_ * h_, alpha) {}
    rgb& at(int x, int y) { return c[y * w + x]; }
    // Paints colour `col` over pixel (x, y) with opacity `op` (ignored outside the image).
    void blend(int x, int y, rgb col, float op) {
        if (x < 0 || y < 0 || x >= w || y >= h || op <= 0) return;
        if (op > 1) op = 1;
        int i = y * w + x;
        float na = a[i] + op * (1 - a[i]);
        rgb& d = c[i];
        if (a[i] <= 0)
            d = col;
        else {
            d.r += (col.r - d.r) * op;
            d.g += (col.g - d.g) * op;
            d.b += (col.b - d.b) * op;
        }
        a[i] = na;
    }
};

struct pixmap {
    int w = 0, h = 0;
    std::vector<uint8_t> p;

    pixmap() = default;
    pixmap(int w_, int h_, uint8_t fill = 0) : w(w_), h(h_), p(w_ * h_, fill) {}
    uint8_t get(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : p[y * w + x];
    }
    void set(int x, int y, int v) {
        if (x >= 0 && y >= 0 && x < w && y < h) p[y * w + x] = static_cast<uint8_t>(v);
    }
    void rect(int x0, int y0, int x1, int y1, int v) {  // inclusive corners
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) set(x, y, v);
    }
};

inline rgb mixc(rgb a, rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline rgb scalec(rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}
inline rgb hex(uint32_t v) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}
inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Fills the region where inside(x, y) holds, sampled 4 x 4 per pixel inside the box
// [x0, x1) x [y0, y1); colour(x, y) gives the paint at the pixel centre.
template <class Inside, class Colour>
void fill_shape(image& im, float x0, float y0, float x1, float y1, Inside inside, Colour colour,
                float opacity = 1.0f) {
    int ix0 = static_cast<int>(std::floor(x0)), iy0 = static_cast<int>(std::floor(y0));
    int ix1 = static_cast<int>(std::ceil(x1)), iy1 = static_cast<int>(std::ceil(y1));
    for (int y = iy0; y < iy1; y++) {
        if (y < 0 || y >= im.h) continue;
        for (int x = ix0; x < ix1; x++) {
            if (x < 0 || x >= im.w) continue;
            int n = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) n++;
            if (n) im.blend(x, y, colour(x + 0.5f, y + 0.5f), opacity * n / 16.0f);
        }
    }
}

// Shapes with a flat colour or a colour function.
struct flat {
    rgb c;
    rgb operator()(float, float) const { return c; }
};

template <class Colour>
void fill_ellipse(image& im, float cx, float cy, float rx, float ry, Colour col, float op = 1) {
    fill_shape(
        im, cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1,
        [=](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        },
        col, op);
}
inline void fill_ellipse(image& im, float cx, float cy, float rx, float ry, rgb c, float op = 1) {
    fill_ellipse(im, cx, cy, rx, ry, flat{c}, op);
}

template <class Colour>
void fill_rect(image& im, float x0, float y0, float x1, float y1, Colour col, float op = 1) {
    fill_shape(
        im, x0, y0, x1, y1,
        [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, col, op);
}
inline void fill_rect(image& im, float x0, float y0, float x1, float y1, rgb c, float op = 1) {
    fill_rect(im, x0, y0, x1, y1, flat{c}, op);
}

struct pt {
    float x, y;
};

// Even-odd polygon test.
inline bool in_polygon(const std::vector<pt>& p, float x, float y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

template <class Colour>
void fill_poly(image& im, const std::vector<pt>& p, Colour col, float op = 1) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const pt& q : p) {
        x0 = std::fmin(x0, q.x), y0 = std::fmin(y0, q.y);
        x1 = std::fmax(x1, q.x), y1 = std::fmax(y1, q.y);
    }
    fill_shape(
        im, x0, y0, x1 + 1, y1 + 1, [&](float x, float y) { return in_polygon(p, x, y); }, col, op);
}
inline void fill_poly(image& im, const std::vector<pt>& p, rgb c, float op = 1) {
    fill_poly(im, p, flat{c}, op);
}

// A thick line with round ends.
inline void stroke(image& im, float ax, float ay, float bx, float by, float width, rgb c,
                   float op = 1) {
    float r = width / 2;
    fill_shape(
        im, std::fmin(ax, bx) - r - 1, std::fmin(ay, by) - r - 1, std::fmax(ax, bx) + r + 1,
        std::fmax(ay, by) + r + 1,
        [=](float x, float y) {
            float dx = bx - ax, dy = by - ay;
            float l2 = dx * dx + dy * dy;
            float t = l2 > 0 ? clamp01(((x - ax) * dx + (y - ay) * dy) / l2) : 0;
            float ex = ax + t * dx - x, ey = ay + t * dy - y;
            return ex * ex + ey * ey <= r * r;
        },
        flat{c}, op);
}

// Coverage of `m` grown by r pixels (round brush).
image dilate(const image& m, float r);
// Paints col(x, y) (mask coordinates) through the coverage of `m` placed at (ox, oy).
template <class Colour>
void paint_mask(image& dst, const image& m, int ox, int oy, Colour col, float op = 1) {
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            float a = m.a[y * m.w + x];
            if (a > 0)
                dst.blend(ox + x, oy + y, col(static_cast<float>(x), static_cast<float>(y)),
                          a * op);
        }
}
// Lays `src` over `dst` with its top-left corner at (ox, oy).
void composite(image& dst, const image& src, int ox, int oy);
// Stretches an image vertically by `factor` (coverage and colour, linear).
image stretch_y(const image& src, float factor);

// Tileable value noise in 0..1 with the given integer period (in lattice cells).
float periodic_noise(float x, float y, int period_x, int period_y, uint32_t seed);
// Sum of octaves of periodic_noise; `period` is the tile size in pixels and `cell` the size of
// the coarsest lattice cell (period must be a multiple of cell).
float fbm(float x, float y, int period_x, int period_y, float cell, int octaves, uint32_t seed);
// A deterministic hash of (x, y, seed) in 0..1, for scattering details.
float hash01(int x, int y, uint32_t seed);

// Reduces the image to palette indices. `dither` (0..1) adds an ordered 4 x 4 dither of that
// strength; pixels with coverage below one half become index 0 when `transparent`, else every
// pixel gets a colour (never index 0). The candidate range is [first, last].
pixmap quantise(const image& im, const rgb pal[256], float dither, bool transparent, int first = 1,
                int last = 255);
// The same for an opaque picture whose every pixel must take one of `candidates`.
pixmap quantise_to(const image& im, const rgb pal[256], float dither,
                   const std::vector<int>& candidates);
// Paints an indexed pixmap onto an image through the palette (index 0 skipped).
void draw_pixmap(image& im, const pixmap& pm, const rgb pal[256], int x, int y, int scale = 1);
