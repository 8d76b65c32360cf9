// The shared palette: tile colours first (the mini-map paints tile t in colour t), then ground
// shades, sixteen saturated hue ramps (car colours and most of the artwork), greys and white.
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

rgb c8(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f};
}

rgb hsv(float h, float s, float v) {
    h = std::fmod(h, 360.0f);
    if (h < 0) h += 360.0f;
    float c = v * s;
    float x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60)
        r = c, g = x;
    else if (h < 120)
        r = x, g = c;
    else if (h < 180)
        g = c, b = x;
    else if (h < 240)
        g = x, b = c;
    else if (h < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m};
}

rgb mix(rgb a, rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Mini-map colours of tiles 1..36 (docs/tile_plan.md). Texts flash in any of them on the dark
// menu background, so all but a few deliberately dark ones (the default car's dark red, dark
// asphalt, bushes, oil, the tyre bank) keep a luminance of at least MID_LUMINANCE.
const int tile_colours[37][3] = {
    {0, 0, 0},        // 0 outside the world
    {108, 108, 116},  // 1 asphalt
    {224, 36, 36},    // 2 kerb red (default first car colour)
    {140, 18, 26},    // 3 dark red (default second car colour)
    {116, 116, 124},  // 4 asphalt, centre line
    {116, 116, 124},  // 5 asphalt, centre line
    {180, 178, 168},  // 6 light concrete
    {152, 132, 114},  // 7 cobbles
    {60, 60, 68},     // 8 dark asphalt
    {236, 236, 236},  // 9 chequered band
    {72, 164, 52},    // 10 grass (also a menu text colour)
    {44, 124, 46},    // 11 dark grass
    {118, 196, 76},   // 12 grass with flowers
    {130, 112, 58},   // 13 packed dirt
    {226, 196, 112},  // 14 sand
    {240, 186, 88},   // 15 rippled sand (credit lines, menu rows: a clear hue beside white)
    {142, 100, 60},   // 16 mud
    {170, 158, 134},  // 17 gravel
    {30, 86, 36},     // 18 bushes
    {122, 118, 112},  // 19 rocks
    {210, 210, 220},  // 20 start box
    {244, 172, 60},   // 21 ramp up
    {244, 172, 60},   // 22 ramp right
    {244, 172, 60},   // 23 ramp down
    {244, 172, 60},   // 24 ramp left
    {255, 228, 60},   // 25 booster (also "press enter when done")
    {255, 228, 60},   // 26
    {255, 228, 60},   // 27
    {255, 228, 60},   // 28
    {70, 220, 244},   // 29 double booster
    {70, 220, 244},   // 30
    {70, 220, 244},   // 31
    {70, 220, 244},   // 32
    {44, 34, 56},     // 33 oil
    {52, 118, 220},   // 34 water
    {70, 52, 56},     // 35 tyre bank (dark rubber; the mini-map does not plot it)
    {170, 226, 44},   // 36 glue
};

// Ramp hues in degrees, in palette order (enum ramp_hue).
const float ramp_hues[PAL_RAMP_COUNT] = {0,   16,  30,  44,  58,  84,  115, 148,
                                         172, 188, 203, 222, 245, 270, 300, 332};

float to_linear(float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
float to_srgb(float v) {
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

// 3:1 against the menu background, whose pixels have a luminance of at most 0.013, needs 0.139.
constexpr float MID_LUMINANCE = 0.15f;
// Ground tiles stay darker than this (tiles.cpp): the ramps give every hue two shades below it.
constexpr float GROUND_LOW = 0.20f, GROUND_HIGH = 0.26f;

// `pure` mixed with `towards` (black or white) until its luminance comes down (or up) to
// `target`, staying at or above it.
rgb shade_to(rgb pure, rgb towards, float target) {
    const bool darker = towards.r == 0;
    float ok = darker ? 0 : 1, not_ok = darker ? 1 : 0;  // shares of `towards`
    for (int i = 0; i < 24; i++) {
        const float m = (ok + not_ok) / 2;
        if (luminance(mix(pure, towards, m)) >= target)
            ok = m;
        else
            not_ok = m;
    }
    return mix(pure, towards, ok);
}

std::vector<uint8_t> lookup;  // 64^3 cache for nearest_index over 1..255; 0 = not yet known
const rgb* lookup_pal = nullptr;

float dist(rgb a, rgb b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    float rm = (a.r + b.r) * 0.5f;
    return (2 + rm) * dr * dr + 4 * dg * dg + (3 - rm) * db * db;
}

}  // namespace

float luminance(rgb c) {
    return 0.2126f * to_linear(c.r) + 0.7152f * to_linear(c.g) + 0.0722f * to_linear(c.b);
}

rgb with_luminance(rgb c, float target) {
    const float l = luminance(c);
    if (l <= 0) return c;
    const float k = target / l;
    return {to_srgb(std::min(1.0f, to_linear(c.r) * k)),
            to_srgb(std::min(1.0f, to_linear(c.g) * k)),
            to_srgb(std::min(1.0f, to_linear(c.b) * k))};
}

void build_palette(rgb pal[256]) {
    for (int i = 0; i < 37; i++)
        pal[i] = c8(tile_colours[i][0], tile_colours[i][1], tile_colours[i][2]);

    // The ground's own shades, all in the luminance the tiles keep to: deep and light grass,
    // sand, mud, pale sand and gravel.
    const struct {
        int r, g, b;
        float l;
    } earth[6] = {{40, 110, 44, MID_LUMINANCE}, {90, 170, 60, GROUND_LOW},
                  {190, 160, 90, GROUND_LOW},   {120, 84, 50, MID_LUMINANCE},
                  {200, 176, 110, GROUND_HIGH}, {160, 154, 140, GROUND_HIGH}};
    for (int i = 0; i < 6; i++)
        pal[PAL_EARTH_FIRST + i] =
            with_luminance(c8(earth[i].r, earth[i].g, earth[i].b), earth[i].l);

    // Each ramp has one dark shade (0: outlines and shadows), the two shades of its hue that the
    // ground tiles may use (1 and 3, GROUND_LOW and GROUND_HIGH), and from shade 2 through its
    // hue (shade 6) to a pale tint. The game draws many texts in a random palette colour on the
    // dark menu background, so every shade but the first keeps at least MID_LUMINANCE, 3:1
    // contrast there: a hue too dark for that (blue, indigo) is itself lifted towards white.
    // Those dark hues (blue, indigo, purple) are no ground: their shade 1 is a second dark one,
    // for the night skies and deep blues of the pictures.
    for (int h = 0; h < PAL_RAMP_COUNT; h++) {
        const rgb pure = hsv(ramp_hues[h], 1.0f, 1.0f);
        const float hue_l = MID_LUMINANCE + 0.02f;
        const rgb hue = luminance(pure) >= hue_l ? pure : shade_to(pure, {1, 1, 1}, hue_l);
        // The hue darkened, or for a hue darker than `l` lightened, to luminance l.
        auto at = [&](float l) {
            return luminance(hue) >= l ? shade_to(hue, {0, 0, 0}, l) : shade_to(hue, {1, 1, 1}, l);
        };
        for (int k = 0; k < PAL_RAMP_LEN; k++) {
            rgb c;
            const bool dark_hue = luminance(pure) < GROUND_LOW;
            if (k == 0 || (k == 1 && dark_hue)) {
                c = mix({0, 0, 0}, pure, k == 0 ? 0.22f : 0.35f);
            } else if (k == 1 || k == 3) {
                c = at(k == 1 ? GROUND_LOW : GROUND_HIGH);
            } else if (k < 6) {
                const float target =
                    MID_LUMINANCE + (luminance(hue) - MID_LUMINANCE) * (k - 2) / 4.0f;
                c = shade_to(hue, {0, 0, 0}, target);
            } else {
                c = mix(hue, {1, 1, 1}, (k - 6) / 6.0f * 0.9f);
            }
            pal[ramp(h, k)] = c;
        }
    }

    // Greys by luminance: five dark ones (outlines, tyres, the menu background), six for the
    // ground's asphalt, concrete and stone, five light ones.
    const float grey_l[PAL_GREY_COUNT] = {0.005f, 0.012f, 0.03f, 0.06f, 0.10f, MID_LUMINANCE,
                                          0.18f,  0.22f,  0.26f, 0.29f, 0.37f, 0.47f,
                                          0.58f,  0.70f,  0.83f, 0.95f};
    for (int i = 0; i < PAL_GREY_COUNT; i++)
        pal[grey(i)] = with_luminance({0.96f, 0.96f, 1.0f}, grey_l[i]);
    const int warm[4][3] = {{70, 44, 26}, {142, 98, 56}, {206, 164, 112}, {36, 28, 30}};
    for (int i = 0; i < 4; i++) pal[PAL_WARM_FIRST + i] = c8(warm[i][0], warm[i][1], warm[i][2]);
    pal[PAL_WHITE] = {1, 1, 1};
}

void palette_to_dat(const rgb pal[256], dat_rgb out[256]) {
    auto q = [](float v) {
        return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v * 63)), 0, 63));
    };
    for (int i = 0; i < 256; i++) out[i] = {q(pal[i].r), q(pal[i].g), q(pal[i].b)};
}

int nearest_of(const rgb pal[256], rgb c, const std::vector<int>& candidates) {
    int best = candidates.empty() ? 1 : candidates[0];
    float best_d = 1e9f;
    for (int i : candidates) {
        const float d = dist(c, pal[i]);
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

int nearest_index(const rgb pal[256], rgb c, int first, int last) {
    c.r = std::clamp(c.r, 0.0f, 1.0f);
    c.g = std::clamp(c.g, 0.0f, 1.0f);
    c.b = std::clamp(c.b, 0.0f, 1.0f);
    bool cached = first == 1 && last == 255;
    size_t key = 0;
    if (cached) {
        if (lookup_pal != pal) {
            lookup.assign(64 * 64 * 64, 0);
            lookup_pal = pal;
        }
        key = (static_cast<size_t>(c.r * 63.99f) << 12) | (static_cast<size_t>(c.g * 63.99f) << 6) |
              static_cast<size_t>(c.b * 63.99f);
        if (lookup[key]) return lookup[key];
        c = {((key >> 12) + 0.5f) / 64.0f, (((key >> 6) & 63) + 0.5f) / 64.0f,
             ((key & 63) + 0.5f) / 64.0f};
    }
    int best = first;
    float best_d = 1e9f;
    for (int i = first; i <= last; i++) {
        float d = dist(c, pal[i]);
        if (d < best_d) best_d = d, best = i;
    }
    if (cached) lookup[key] = static_cast<uint8_t>(best);
    return best;
}
