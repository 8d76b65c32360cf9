// Contrast figures of the texts over the tiles and the front end's backdrop (contrast.h).
#include "contrast.h"

#include <algorithm>
#include <cmath>

#include "engine/data_index.h"

namespace {

// Linearises a 6-bit sRGB channel: scaled to 0..1, then the linear segment below 0.04045 and the
// 2.4 power curve above it.
float channel(int v63) {
    const float v = v63 / 63.0f;
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// The luminance of every palette entry, so a picture costs one look-up per pixel.
std::vector<float> luminances(const RGB* pal) {
    std::vector<float> l(256);
    // Each of the 256 entries is computed once, not once per pixel.
    for (int i = 0; i < 256; i++) l[i] = relative_luminance(pal[i]);
    return l;
}

float ratio(float a, float b) {
    // Lighter over darker, so the argument order does not matter; the +0.05 keeps black from
    // dividing by zero.
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

float relative_luminance(const RGB& c) {
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrast_ratio(const RGB& a, const RGB& b) {
    return ratio(relative_luminance(a), relative_luminance(b));
}

float unreadable_share(const BITMAP* picture, const RGB* pal, int text) {
    const std::vector<float> l = luminances(pal);
    long low = 0;
    for (int y = 0; y < picture->h; y++)
        for (int x = 0; x < picture->w; x++)
            if (ratio(l[text], l[picture->line[y][x]]) < READABLE_CONTRAST) low++;
    return static_cast<float>(low) / static_cast<float>(picture->w * picture->h);
}

std::vector<tile_figure> tile_figures(DATAFILE* track, int text) {
    const RGB* pal = static_cast<const RGB*>(track[TRACK_PALETTE].dat);
    std::vector<tile_figure> out;
    for (int t = TRACK_FIRST_TILE; t <= TRACK_LAST_TILE; t++)
        out.push_back({t, unreadable_share(static_cast<BITMAP*>(track[t].dat), pal, text)});
    // Stable, so tiles with equal shares stay in ascending tile order.
    std::stable_sort(out.begin(), out.end(),
                     [](const tile_figure& a, const tile_figure& b) { return a.share > b.share; });
    return out;
}

std::vector<int> swallowed_colours(const BITMAP* backdrop, const RGB* pal, float tolerance) {
    std::vector<int> out;
    // c stops below 255, which matches the range 0..254 that rand() % 255 can give.
    for (int c = 0; c < 255; c++)
        if (unreadable_share(backdrop, pal, c) > tolerance) out.push_back(c);
    return out;
}
