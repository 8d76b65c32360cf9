// Noise and palette reduction for the art generator's images.
#include "canvas.h"

namespace {

// Scrambles the bits so that nearby inputs give unrelated outputs; hash01 applies it to y mixed
// with the seed and again to the combined value.
uint32_t mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

int wrap(int v, int n) {
    // Modulo without negative results, so coordinates below zero still wrap: wrap(-1, 4) = ((-1 %
    // 4) + 4) % 4 = 3.
    return ((v % n) + n) % n;
}

const int bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

float hash01(int x, int y, uint32_t seed) {
    uint32_t h = mix32(static_cast<uint32_t>(x) * 0x9E3779B1U ^
                       mix32(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
    // The low 24 bits divided by 2^24 give a value in [0, 1).
    return (h & 0xffffff) / 16777216.0f;
}

float periodic_noise(float x, float y, int period_x, int period_y, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // Smoothstep fade so cells join without creases: fx = 0.25 becomes 0.25 * 0.25 * 2.5 =
    // 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Corners are looked up at wrapped coordinates, so the noise repeats every period_x by
    // period_y cells.
    auto v = [&](int xi, int yi) { return hash01(wrap(xi, period_x), wrap(yi, period_y), seed); };
    float a = v(x0, y0), b = v(x0 + 1, y0), c = v(x0, y0 + 1), d = v(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float fbm(float x, float y, int period_x, int period_y, float cell, int octaves, uint32_t seed) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; o++) {
        int px = static_cast<int>(period_x / cell), py = static_cast<int>(period_y / cell);
        if (px < 1) px = 1;
        if (py < 1) py = 1;
        sum += amp * periodic_noise(x / cell, y / cell, px, py, seed + o * 101);
        norm += amp;
        amp *= 0.5f;
        cell /= 2;
        // Stops once cells shrink below a pixel: cell 8 with octaves 5 sums only cells 8, 4, 2 and
        // 1, so the division below uses norm 1.875. Octaves below 1 leave norm at zero.
        if (cell < 1) break;
    }
    return sum / norm;
}

namespace {

rgb dithered(rgb c, int x, int y, float dither) {
    if (dither <= 0) return c;
    // At dither 1 the offset shared by all three channels runs from -0.47 * 0.12 = -0.056 to
    // (15/16 - 0.47) * 0.12 = 0.056.
    const float d = (bayer4[y & 3][x & 3] / 16.0f - 0.47f) * dither * 0.12f;
    return {c.r + d, c.g + d, c.b + d};
}

}  // namespace

pixmap quantise(const image& im, const rgb pal[256], float dither, bool transparent, int first,
                int last) {
    pixmap out(im.w, im.h, 0);
    for (int y = 0; y < im.h; y++) {
        for (int x = 0; x < im.w; x++) {
            int i = y * im.w + x;
            if (transparent && im.a[i] < 0.5f) continue;
            const rgb c = dithered(im.c[i], x, y, dither);
            // The lower bound is raised to 1 so a covered pixel never takes index 0. Skipped
            // pixels keep the constructor's 0.
            int idx = nearest_index(pal, c, first < 1 ? 1 : first, last);
            out.p[i] = static_cast<uint8_t>(idx);
        }
    }
    return out;
}

pixmap quantise_to(const image& im, const rgb pal[256], float dither,
                   const std::vector<int>& candidates) {
    pixmap out(im.w, im.h, 0);
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++)
            out.p[y * im.w + x] = static_cast<uint8_t>(
                nearest_of(pal, dithered(im.c[y * im.w + x], x, y, dither), candidates));
    return out;
}

void draw_pixmap(image& im, const pixmap& pm, const rgb pal[256], int x, int y, int scale) {
    for (int py = 0; py < pm.h * scale; py++)
        for (int px = 0; px < pm.w * scale; px++) {
            // Integer division maps each output pixel to its source, turning every pixmap pixel
            // into a scale x scale block.
            int v = pm.p[(py / scale) * pm.w + px / scale];
            if (v) im.blend(x + px, y + py, pal[v], 1);
        }
}

image dilate(const image& m, float r) {
    image out(m.w, m.h);
    int ir = static_cast<int>(std::ceil(r));
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            float best = 0;
            for (int dy = -ir; dy <= ir; dy++)
                for (int dx = -ir; dx <= ir; dx++) {
                    int sx = x + dx, sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h) continue;
                    float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // Soft brush edge: full coverage out to r - 0.5 and none past r + 0.5, so with
                    // r = 1 a diagonal neighbour at 1.414 counts 0.086. Only coverage is written;
                    // colour stays the constructor's black.
                    float fall = clamp01(r + 0.5f - d);
                    best = std::fmax(best, m.a[sy * m.w + sx] * fall);
                }
            out.a[y * m.w + x] = best;
        }
    return out;
}

void composite(image& dst, const image& src, int ox, int oy) {
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            float a = src.a[y * src.w + x];
            if (a > 0) dst.blend(ox + x, oy + y, src.c[y * src.w + x], a);
        }
}

image stretch_y(const image& src, float factor) {
    int h = static_cast<int>(std::lround(src.h * factor));
    image out(src.w, h);
    for (int y = 0; y < h; y++) {
        // Maps the output row centre back into the source. With factor 2, row 1 lands at 0.25 and
        // blends source rows 0 and 1 at t = 0.25; rows past either edge are clamped.
        float sy = (y + 0.5f) / factor - 0.5f;
        int y0 = static_cast<int>(std::floor(sy));
        float t = sy - y0;
        int ya = y0 < 0 ? 0 : (y0 >= src.h ? src.h - 1 : y0);
        int yb = y0 + 1 >= src.h ? src.h - 1 : (y0 + 1 < 0 ? 0 : y0 + 1);
        for (int x = 0; x < src.w; x++) {
            out.a[y * src.w + x] = src.a[ya * src.w + x] * (1 - t) + src.a[yb * src.w + x] * t;
            out.c[y * src.w + x] = mixc(src.c[ya * src.w + x], src.c[yb * src.w + x], t);
        }
    }
    return out;
}
