// The 36 track tiles, 32 x 32, following docs/tile_plan.md. Every ground texture is tileable
// (noise with a 32 px period), and every tile that sits on the road shares one asphalt texture,
// so any two tiles meet without a seam. Light comes from the top left. The race's white HUD
// texts cross every ground, so no tile is near white (see under_the_hud).
#include <cmath>
#include <functional>

#include "art.h"
#include "engine/tile_plan.h"

namespace {

// Tile side in pixels; the noise period, wrapped's offsets and every % N wrap below use it, so
// tiles join only while these agree.
const int N = 32;
const float PI = 3.14159265f;

// The HUD's white texts must stand out from any ground by 3:1 (WCAG 2's floor for large text),
// so no tile pixel is lighter than GROUND_CEILING. Every tile's light is pressed down by one
// curve, so tiles that share a texture still join: l / (1 + l / b) keeps the darks and the
// steps between mid tones and brings white down to the ceiling.
constexpr float GROUND_CEILING = 0.29f;

void under_the_hud(image& im) {
    // b makes l = 1 land exactly on the ceiling: b = 1 / (1/0.29 - 1) ≈ 0.4085, and 1 / (1 +
    // 1/0.4085) = 0.29; a mid tone of l = 0.1 becomes 0.1 / 1.2448 ≈ 0.080.
    constexpr float b = 1 / (1 / GROUND_CEILING - 1);
    for (rgb& c : im.c) {
        // Luminance is capped at 1 because scaled colours can exceed 1; black (l = 0) is skipped,
        // as there is no light to rescale.
        const float l = std::fmin(luminance(c), 1.0f);
        if (l > 0) c = with_luminance(c, l / (1 + l / b));
    }
}

// The palette colours a tile may take: none lighter than the ceiling (0 is never one: tiles
// are drawn with draw_sprite).
std::vector<int> ground_colours(const rgb pal[256]) {
    // The list is in index order and starts at 1; the 0.005 margin also admits entries a hair
    // above the ceiling.
    std::vector<int> out;
    for (int i = 1; i < 256; i++)
        if (luminance(pal[i]) <= GROUND_CEILING + 0.005f) out.push_back(i);
    return out;
}

// Ground textures -----------------------------------------------------------------------------

void asphalt(image& im, float shade) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // Noise with an 8-pixel cell and an N-pixel period on both axes, shifted by 0.5 so
            // that noise near its middle leaves shade unchanged.
            float n = fbm(x, y, N, N, 8, 3, 11) - 0.5f;
            float grain = hash01(x, y, 5);
            float v = shade + n * 0.07f;
            // Pixels whose hash is above 0.93 become light specks (+0.07) and those below 0.07
            // dark ones (-0.06); shade 0.4 with n = 0 and hash 0.95 gives v = 0.47 and colour
            // {0.47, 0.47, 0.508}.
            if (grain > 0.93f)
                v += 0.07f;
            else if (grain < 0.07f)
                v -= 0.06f;
            // Blue is raised by 6% plus 0.01 for a cool tint; alpha 1 makes the whole tile opaque.
            im.at(x, y) = {v, v, v * 1.06f + 0.01f};
            im.a[y * N + x] = 1;
        }
}

// A noisy ground between two colours.
void ground(image& im, rgb dark, rgb light, float cell, uint32_t seed, float grain_amount) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            float n = fbm(x, y, N, N, cell, 3, seed);
            float g = (hash01(x, y, seed + 7) - 0.5f) * grain_amount;
            // The noise is stretched by 1.4 and lowered by 0.2 before clamping, so its extremes
            // reach both pure colours; n = 0.5 with no grain gives 0.5, halfway between dark and
            // light.
            im.at(x, y) = mixc(dark, light, clamp01(n * 1.4f - 0.2f + g));
            im.a[y * N + x] = 1;
        }
}

// Calls f(dx, dy) for the nine copies of a shape that wraps around the tile.
void wrapped(const std::function<void(float, float)>& f) {
    // Offsets of -N, 0 and N on each axis, so a shape crossing one edge also paints its spill-over
    // at the opposite edge and the texture stays tileable.
    for (int oy = -1; oy <= 1; oy++)
        for (int ox = -1; ox <= 1; ox++) f(ox * N, oy * N);
}

// A lit round lump (stone, bush) with a soft shadow to the lower right.
void lump(image& im, float cx, float cy, float r, rgb body, rgb light, rgb dark, float sq = 1) {
    wrapped([&](float ox, float oy) {
        // The shadow goes first, black at 35% cover and shifted down-right by 0.35 r; the body
        // then covers all of it except a crescent on the lower right.
        fill_ellipse(im, cx + ox + r * 0.35f, cy + oy + r * 0.35f, r, r * sq, rgb{0, 0, 0}, 0.35f);
        fill_ellipse(im, cx + ox, cy + oy, r, r * sq, [&](float x, float y) {
            float dx = (x - cx - ox) / r, dy = (y - cy - oy) / (r * sq);
            // dx and dy run from -1 to 1 across the body; the light term is 0.55 at the centre,
            // clamps to 1 near the top-left rim (dx = dy = -0.7 gives 1.39) and to 0 near the
            // lower right; it fades dark to body below 0.5 and blends towards the highlight above
            // 0.6.
            float l = clamp01(0.55f - 0.6f * dx - 0.6f * dy);
            rgb c = mixc(dark, body, smooth(0.0f, 0.5f, l));
            return mixc(c, light, smooth(0.6f, 1.0f, l));
        });
    });
}

void grass(image& im, float dark_shift, uint32_t seed) {
    // Lighter than grass looks: under_the_hud presses it down into the ground's shades.
    rgb d = hex(0x389430), l = hex(0x6ed848);
    // Both ends are scaled alike: 0.22 (tufts) darkens them by 22%, and a negative shift (flowers
    // uses -0.06) lightens them.
    d = scalec(d, 1 - dark_shift);
    l = scalec(l, 1 - dark_shift);
    ground(im, d, l, 8, seed, 0.35f);
    // Blades: short vertical strokes, lighter above, darker below.
    for (int i = 0; i < 70; i++) {
        // Blade positions come from hashing the blade number with the seed, so one seed always
        // gives the same blades; the second pixel wraps to row 0 at the bottom edge.
        int x = static_cast<int>(hash01(i, 1, seed) * N),
            y = static_cast<int>(hash01(i, 2, seed) * N);
        bool up = hash01(i, 3, seed) > 0.5f;
        rgb c = up ? scalec(l, 1.12f) : scalec(d, 0.8f);
        im.blend(x, y, c, 0.8f);
        im.blend(x, (y + 1) % N, c, 0.5f);
    }
}

// A blob made of several wrapped circles, for puddles and slicks; returns nothing, paints
// colour(x, y, edge) where edge is 0 at the rim and 1 deep inside.
struct blob {
    // Parallel lists: radii[i] belongs to centres[i], and field walks both by the number of
    // centres.
    std::vector<pt> centres;
    std::vector<float> radii;
    float field(float x, float y) const {
        float best = -1e9f;
        for (size_t i = 0; i < centres.size(); i++) {
            float dx = x - centres[i].x, dy = y - centres[i].y;
            // Signed depth inside circle i; the maximum over all circles is the depth inside their
            // union, e.g. 7 at (12, 13) for the circle of radius 7 centred there, and negative
            // outside every circle.
            float d = radii[i] - std::sqrt(dx * dx + dy * dy);
            best = std::fmax(best, d);
        }
        return best;  // > 0 inside, in pixels from the rim
    }
};

template <class Colour>
void paint_blob(image& im, const blob& b, Colour colour) {
    // The whole tile is scanned; a pixel is painted only where the depth is positive, and colour
    // receives that depth as its third argument.
    fill_shape(
        im, 0, 0, N, N, [&](float x, float y) { return b.field(x, y) > 0; },
        [&](float x, float y) { return colour(x, y, b.field(x, y)); });
}

// Tile pictures -------------------------------------------------------------------------------

void kerb(image& im, bool vertical) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            int along = vertical ? y : x, across = vertical ? x : y;
            // Blocks of 16 pixels alternate along the road: positions 0..15 are red and 16..31
            // white, so a row of tiles keeps the alternation.
            bool red = (along / 16) % 2 == 0;
            rgb c = red ? hex(0xde2424) : hex(0xd8d8d2);  // white a shade down: HUD text is white
            int in_block = along % 16;
            // The first pixel of each block and the first across are brightened, the last ones
            // darkened: a bevel lit from the top left.
            if (in_block == 0) c = scalec(c, 1.12f);
            if (in_block == 15) c = scalec(c, 0.62f);
            if (across == 0) c = scalec(c, 1.08f);
            if (across == N - 1) c = scalec(c, 0.8f);
            float n = (fbm(x, y, N, N, 8, 2, 23) - 0.5f) * 0.08f;
            im.at(x, y) = {c.r + n, c.g + n, c.b + n};
            im.a[y * N + x] = 1;
        }
}

void centre_line(image& im, bool vertical) {
    asphalt(im, 0.4f);
    // The dash runs from 4 to 27 along the road, 4 pixels wide at the middle; the 4 bare pixels at
    // each end meet the next tile's to make an 8-pixel gap.
    for (int i = 4; i < 28; i++)
        for (int j = 14; j < 18; j++) {
            int x = vertical ? j : i, y = vertical ? i : j;
            // Paint pixels whose hash is above 0.88 show wear at 75% brightness.
            float wear = hash01(x, y, 31) > 0.88f ? 0.75f : 1.0f;
            im.at(x, y) = scalec(hex(0xf2f2e6), wear);
        }
}

void concrete(image& im) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // Four 16-pixel slabs numbered 0..3; (slab * 7) % 3 gives 0, 1, 2, 0, so their bases
            // are 0.68, 0.715, 0.75 and 0.68.
            int slab = (x / 16) + 2 * (y / 16);
            float base = 0.68f + 0.035f * ((slab * 7) % 3);
            float n = (fbm(x, y, N, N, 4, 2, 41) - 0.5f) * 0.06f;
            if (hash01(x, y, 43) > 0.95f) n -= 0.06f;
            float v = base + n;
            // Joints lie on columns and rows 0 and 16 at a flat 0.5, and the pixel after each
            // joint is lifted 0.06 as a lit edge; with a joint at 0, neighbouring tiles share one
            // joint.
            if (x % 16 == 0 || y % 16 == 0)
                v = 0.5f;
            else if (x % 16 == 1 || y % 16 == 1)
                v += 0.06f;
            im.at(x, y) = {v, v * 0.99f, v * 0.94f};
            im.a[y * N + x] = 1;
        }
}

void cobbles(image& im) {
    ground(im, hex(0x4a4038), hex(0x5e5248), 4, 51, 0.2f);
    for (int row = 0; row < 4; row++)
        for (int col = -1; col < 4; col++) {
            // Odd rows shift by half a stone (4 pixels) for a running bond; each lump wraps, so
            // stones near an edge continue on the far side.
            float cx = col * 8 + 4 + (row % 2) * 4, cy = row * 8 + 4;
            // col & 3 maps -1 to 3, and the stone at column -1 lies exactly one tile width from
            // column 3's (x = 0 and x = 32 on odd rows), so both copies get the same colour.
            float t = hash01(col & 3, row, 53);
            rgb body = mixc(hex(0x8a786a), hex(0xb8a48e), t);
            lump(im, cx, cy, 3.4f, body, scalec(body, 1.25f), scalec(body, 0.6f));
        }
}

void chequer(image& im) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // 8-pixel squares, four per side, so the pattern repeats with the tile; the light
            // squares are 0.84, not white.
            bool white = ((x / 8) + (y / 8)) % 2 == 0;
            float n = (fbm(x, y, N, N, 8, 2, 61) - 0.5f) * 0.06f;
            float v = white ? 0.84f + n : 0.1f + n;
            im.at(x, y) = {v, v, v};
            im.a[y * N + x] = 1;
        }
}

void flowers(image& im) {
    grass(im, -0.06f, 71);
    const uint32_t petals[3] = {0xfafafa, 0xffe040, 0xff7ab8};
    for (int i = 0; i < 9; i++) {
        int x = static_cast<int>(hash01(i, 1, 73) * N), y = static_cast<int>(hash01(i, 2, 73) * N);
        rgb p = hex(petals[i % 3]);
        for (int d = 0; d < 4; d++) {
            // Each flower is a four-pixel cross of petals, colours taken in turn; + N before % N
            // wraps crosses at an edge, and the orange centre goes on last.
            int dx = d == 0 ? -1 : d == 1 ? 1 : 0, dy = d == 2 ? -1 : d == 3 ? 1 : 0;
            im.blend((x + dx + N) % N, (y + dy + N) % N, p, 1);
        }
        im.blend(x, y, hex(0xffb020), 1);
    }
}

void tufts(image& im) {
    grass(im, 0.22f, 81);
    for (int i = 0; i < 7; i++) {
        float x = hash01(i, 1, 83) * N, y = hash01(i, 2, 83) * N;
        wrapped([&](float ox, float oy) {
            // Five strokes fan up from a base 3 pixels below the point; odd b (±1) takes the dark
            // green, even b the light one, and each step out ends 0.8 pixels lower.
            for (int b = -2; b <= 2; b++)
                stroke(im, x + ox, y + oy + 3, x + ox + b * 1.3f, y + oy - 2 + std::abs(b) * 0.8f,
                       1.0f, b % 2 ? hex(0x2b6a22) : hex(0x4f9e34), 0.9f);
        });
    }
}

void dirt(image& im) {
    ground(im, hex(0x6e5c30), hex(0x9a8448), 8, 91, 0.3f);
    for (int i = 0; i < 10; i++) {
        float x = hash01(i, 1, 93) * N, y = hash01(i, 2, 93) * N;
        lump(im, x, y, 1.2f, hex(0x8a7a60), hex(0xb0a488), hex(0x4a3e2a));
    }
}

void sand(image& im) {
    ground(im, hex(0xc8a65a), hex(0xeed290), 8, 101, 0.25f);
}

void rippled_sand(image& im) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // Ripples repeat every 8 pixels of y, bent by a sine of x with amplitude 2 and period
            // N; both periods divide 32, so the pattern wraps.
            float wave = std::sin((y + 2.0f * std::sin(2 * PI * x / N)) * 2 * PI / 8);
            float n = (fbm(x, y, N, N, 8, 2, 111) - 0.5f) * 0.1f;
            // Crests reach 0.55 + 0.45 = 1.0 of the mix and troughs 0.1, before noise.
            rgb c = mixc(hex(0xc0a058), hex(0xfaf0c8), clamp01(0.55f + 0.45f * wave + n));
            im.at(x, y) = c;
            im.a[y * N + x] = 1;
        }
}

void mud(image& im) {
    ground(im, hex(0x4e3220), hex(0x7e5634), 8, 121, 0.2f);
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // A coarser 16-pixel noise marks wet patches: above 0.55 the ground becomes wet mud,
            // fully dark by 0.7, and pixels above 0.6 whose hash exceeds 0.9 get a pale glint.
            float wet = fbm(x, y, N, N, 16, 2, 123);
            if (wet > 0.55f) {
                im.at(x, y) = mixc(hex(0x3a2416), hex(0x2c1a10), smooth(0.55f, 0.7f, wet));
                if (hash01(x, y, 125) > 0.9f && wet > 0.6f) im.at(x, y) = hex(0x9a7a5a);
            }
        }
}

void gravel(image& im) {
    ground(im, hex(0x8a806c), hex(0xa89e88), 4, 131, 0.4f);
    for (int i = 0; i < 60; i++) {
        float x = hash01(i, 1, 133) * N, y = hash01(i, 2, 133) * N;
        float t = hash01(i, 3, 133);
        rgb body = mixc(hex(0x9c968a), hex(0xd8d0c0), t);
        // Radii run from 1.1 to 1.8, and each stone has its own colour between two greys.
        lump(im, x, y, 1.1f + hash01(i, 4, 133) * 0.7f, body, scalec(body, 1.15f),
             scalec(body, 0.55f));
    }
}

void bushes(image& im) {
    grass(im, 0.1f, 141);
    const float spots[5][3] = {{7, 8, 7}, {23, 6, 6}, {15, 20, 8}, {28, 24, 5.5f}, {4, 27, 5}};
    for (const auto& s : spots) {
        lump(im, s[0], s[1], s[2], hex(0x2e7a2c), hex(0x6cc04a), hex(0x12401a));
        // leaf texture: darker flecks
        for (int k = 0; k < 8; k++) {
            // Flecks fall within 80% of the bush radius at hashed angles; the seeds come from the
            // spot's coordinates, so each bush differs, and + N before % N wraps them.
            float a = hash01(k, 1, static_cast<uint32_t>(s[0] * 13)) * 2 * PI;
            float r = hash01(k, 2, static_cast<uint32_t>(s[1] * 7)) * s[2] * 0.8f;
            int x = static_cast<int>(s[0] + std::cos(a) * r + N) % N;
            int y = static_cast<int>(s[1] + std::sin(a) * r + N) % N;
            im.blend(x, y, hex(0x1c5020), 0.7f);
        }
    }
}

void rocks(image& im) {
    dirt(im);
    const float spots[5][3] = {{8, 9, 6.5f}, {24, 7, 5}, {18, 22, 7.5f}, {4, 26, 4}, {29, 28, 3}};
    for (const auto& s : spots)
        lump(im, s[0], s[1], s[2], hex(0x85817a), hex(0xd0ccc4), hex(0x3a3834), 0.8f);
}

void start_box(image& im) {
    asphalt(im, 0.4f);
    rgb paint = hex(0xf4f4ee);
    fill_rect(im, 4, 3, 28, 6, paint);
    fill_rect(im, 4, 3, 7, 24, paint);
    fill_rect(im, 25, 3, 28, 24, paint);
    // Thirty hashed specks of dark grey at 60% wear paint and asphalt alike.
    for (int i = 0; i < 30; i++)  // wear
        im.blend(static_cast<int>(hash01(i, 1, 151) * N), static_cast<int>(hash01(i, 2, 151) * N),
                 hex(0x58585e), 0.6f);
}

// Ramp rising toward the top of the tile; the others are rotations.
void ramp_up(image& im) {
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            // Height runs from 1 at row 0 to 0 at row 31, so the wood brightens towards the top
            // edge; every fifth row is a darker plank joint.
            float h = 1 - y / 31.0f;  // height of the deck
            rgb wood = mixc(hex(0x8a4a14), hex(0xf0a43a), 0.25f + 0.75f * h);
            if (y % 5 == 4) wood = scalec(wood, 0.7f);  // plank joints
            float n = (hash01(x, y, 161) - 0.5f) * 0.05f;
            im.at(x, y) = {wood.r + n, wood.g + n, wood.b + n};
            im.a[y * N + x] = 1;
        }
    // Hazard rails on both sides, their side walls darker toward the high end.
    for (int y = 0; y < N; y++)
        for (int x = 0; x < 4; x++) {
            // Diagonal 4-pixel yellow and black stripes fill the four outer columns on each side;
            // the inner column is darkened to 0.7, and on the right a further 0.85 of that
            // (0.595), matching top-left light.
            bool yellow = ((y + x) / 4) % 2 == 0;
            rgb c = yellow ? hex(0xffd21e) : hex(0x1e1e22);
            if (x == 3) c = scalec(c, 0.7f);
            im.at(x, y) = c;
            im.at(N - 1 - x, y) = x == 3 ? scalec(c, 0.85f) : c;
        }
    // The lip at the top: a bright edge and the drop shadow beyond it.
    for (int x = 0; x < N; x++) {
        // Rows 0 and 1 are written after the rails and overwrite them, so the lip spans the whole
        // width.
        im.at(x, 0) = hex(0x2a1a0a);
        im.at(x, 1) = hex(0xffe6a0);
    }
    // A painted arrow up the middle.
    fill_poly(im, {{16, 6}, {23, 13}, {19, 13}, {19, 25}, {13, 25}, {13, 13}, {9, 13}},
              hex(0xfff4dc), 0.85f);
}

void plate(image& im) {
    fill_shape(
        im, 2, 2, 30, 30,
        [](float x, float y) {
            // Distance beyond a 20 x 20 core centred at 16; dx² + dy² <= 16 rounds the corners
            // with radius 4, so the plate fills the 2..30 box given to fill_shape.
            float dx = std::fmax(std::fabs(x - 16) - 10, 0.0f),
                  dy = std::fmax(std::fabs(y - 16) - 10, 0.0f);
            return dx * dx + dy * dy <= 16;
        },
        [](float x, float y) {
            // t is 0 at (2, 2) and 1 at (30, 30), so the steel darkens from top left to bottom
            // right.
            float t = clamp01((x + y - 4) / 52);
            return mixc(hex(0x4a505c), hex(0x1c2028), t);
        });
    const float rivets[4][2] = {{5.5f, 5.5f}, {26.5f, 5.5f}, {5.5f, 26.5f}, {26.5f, 26.5f}};
    for (const auto& r : rivets) {
        fill_ellipse(im, r[0], r[1], 1.3f, 1.3f, hex(0x9aa2b0));
        // The rivet's highlight pixel sits half a pixel up and left of its centre.
        im.blend(static_cast<int>(r[0] - 0.5f), static_cast<int>(r[1] - 0.5f), hex(0xe8eef8), 0.7f);
    }
}

void arrow_up(image& im) {
    plate(im);
    std::vector<pt> a = {{16, 4.5f}, {26, 15}, {20, 15}, {20, 27}, {12, 27}, {12, 15}, {6, 15}};
    std::vector<pt> glow;
    // The glow is the arrow scaled about (16, 16), 1.18 times across and 1.12 along, drawn first
    // in orange at 55% so only its rim shows beyond the arrow.
    for (const pt& p : a) glow.push_back({16 + (p.x - 16) * 1.18f, 16 + (p.y - 16) * 1.12f});
    fill_poly(im, glow, hex(0xff9a1a), 0.55f);
    fill_poly(im, a, [](float, float y) {
        // Saturated from end to end: a pale top would turn grey under the HUD's ceiling.
        return mixc(hex(0xffe040), hex(0xffb000), clamp01((y - 5) / 22));
    });
}

void chevrons_up(image& im) {
    plate(im);
    for (int k = 0; k < 2; k++) {
        float oy = k * 10.0f;
        std::vector<pt> c = {{16, 4.5f + oy}, {27, 15.5f + oy}, {27, 20 + oy},
                             {16, 9 + oy},    {5, 20 + oy},     {5, 15.5f + oy}};
        std::vector<pt> glow;
        // The chevrons are 10 pixels apart; each glow is 1.12 times as wide about x = 16 and 0.8
        // pixels lower, then covered by the chevron itself.
        for (const pt& p : c) glow.push_back({16 + (p.x - 16) * 1.12f, p.y + 0.8f});
        fill_poly(im, glow, hex(0x1a5cff), 0.6f);
        fill_poly(im, c, [](float, float y) {
            return mixc(hex(0x70f4ff), hex(0x10c0f0), clamp01((y - 4) / 24));
        });
    }
}

void oil(image& im) {
    asphalt(im, 0.4f);
    blob b{{{12, 13}, {20, 17}, {15, 21}, {22, 10}, {9, 20}}, {7, 7.5f, 6, 4.5f, 4}};
    paint_blob(im, b, [](float x, float y, float d) {
        // The colour darkens over the first 4 pixels of depth; between depths 2 and 4.5 a diagonal
        // sine band mixes in a purple-to-green sheen at 45%.
        rgb c = mixc(hex(0x2a2232), hex(0x0c0a12), smooth(0, 4, d));
        float sheen = std::sin(x * 0.5f + y * 0.3f) * 0.5f + 0.5f;
        if (d > 2 && d < 4.5f) c = mixc(c, mixc(hex(0x7040a0), hex(0x30a080), sheen), 0.45f);
        return c;
    });
    // Two short light strokes at the upper left are the highlights, matching top-left light.
    stroke(im, 9, 11, 13, 8.5f, 1.4f, hex(0xd8d0f0), 0.85f);
    stroke(im, 18, 13, 20, 12, 1.2f, hex(0xa090c8), 0.7f);
}

void water(image& im) {
    asphalt(im, 0.4f);
    blob b{{{13, 14}, {20, 18}, {12, 21}, {21, 10}, {25, 22}}, {8, 8, 6, 5, 4}};
    paint_blob(im, b, [](float x, float y, float d) {
        rgb c = mixc(hex(0x2a5aa8), hex(0x4a9af0), smooth(0, 6, d));
        // Rings centred at (15, 16), about 2π / 1.3 ≈ 4.8 pixels apart; their peaks (sine above
        // 0.85) are lightened only deeper than 1.5 pixels, and the outermost pixel of the blob is
        // a dark outline.
        float ring = std::sin(std::sqrt((x - 15) * (x - 15) + (y - 16) * (y - 16)) * 1.3f);
        if (ring > 0.85f && d > 1.5f) c = mixc(c, hex(0xbfe4ff), 0.5f);
        if (d < 1.0f) c = hex(0x1e3a70);
        return c;
    });
    stroke(im, 9, 11, 13, 8.5f, 1.4f, hex(0xf4fbff), 0.95f);
    stroke(im, 22, 20, 24, 19, 1.1f, hex(0xe0f0ff), 0.8f);
}

void glue(image& im) {
    asphalt(im, 0.4f);
    blob b{{{14, 14}, {20, 18}, {12, 21}, {21, 10}, {8, 12}}, {7.5f, 7.5f, 6, 5, 4}};
    paint_blob(im, b, [](float, float, float d) {
        rgb c = mixc(hex(0x5a8a10), hex(0xb4ec34), smooth(0, 5, d));
        // The outermost pixel of the blob is a dark green outline; inside, the fill lightens over
        // 5 pixels of depth.
        if (d < 1.0f) c = hex(0x3e6a0a);
        return c;
    });
    const float bubbles[5][3] = {
        {11, 12, 2.2f}, {18, 19, 2.6f}, {21, 11, 1.6f}, {13, 22, 1.5f}, {16, 15, 1.2f}};
    for (const auto& s : bubbles) {
        // Each bubble is a pale disc, a smaller darker disc 0.4 down-right as its shaded part, and
        // one white pixel up-left at 0.4 of its radius.
        fill_ellipse(im, s[0], s[1], s[2], s[2], hex(0xe4ff9a));
        fill_ellipse(im, s[0] + 0.4f, s[1] + 0.4f, s[2] * 0.6f, s[2] * 0.6f, hex(0xa8e030));
        im.blend(static_cast<int>(s[0] - s[2] * 0.4f), static_cast<int>(s[1] - s[2] * 0.4f),
                 hex(0xffffff), 1);
    }
}

void bumper(image& im) {
    ground(im, hex(0x222226), hex(0x34343a), 8, 171, 0.2f);
    for (int ty = 0; ty < 2; ty++)
        for (int tx = 0; tx < 2; tx++) {
            // One tyre per 16-pixel quarter, so no tyre reaches an edge; tx + ty even gives a red
            // band, so the reds lie on one diagonal.
            float cx = tx * 16 + 8, cy = ty * 16 + 8;
            bool red = (tx + ty) % 2 == 0;
            rgb band = red ? hex(0xe03a2a) : hex(0xf2f2f2);
            // Shadow 1 pixel down-right at 60%, then the tyre lit from the top left, the band ring
            // between radii 4.3 and 6.3, and a dark hub of radius 3.2.
            fill_ellipse(im, cx + 1, cy + 1, 7.6f, 7.6f, hex(0x050506), 0.6f);
            fill_ellipse(im, cx, cy, 7.6f, 7.6f, [=](float x, float y) {
                float l = clamp01(0.5f - 0.08f * (x - cx) - 0.08f * (y - cy));
                return mixc(hex(0x0e0e10), hex(0x4a4a52), l);
            });
            fill_shape(
                im, cx - 8, cy - 8, cx + 8, cy + 8,
                [=](float x, float y) {
                    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
                    return d > 4.3f && d < 6.3f;
                },
                [=](float x, float y) {
                    float l = clamp01(0.6f - 0.09f * (x - cx) - 0.09f * (y - cy));
                    return mixc(scalec(band, 0.55f), band, l);
                });
            fill_ellipse(im, cx, cy, 3.2f, 3.2f, hex(0x0a0a0c));
        }
}

// Quarter turns clockwise of a drawing.
image rotate_cw(const image& p, int turns) {
    image r = p;
    for (int t = 0; t < turns; t++) {
        image n(N, N);
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                // Destination (x, y) takes source (y, N - 1 - x), so the source's top row becomes
                // the right column: an upward drawing points right after one turn and down after
                // two; colour and alpha turn together.
                n.c[y * N + x] = r.c[(N - 1 - x) * N + y];
                n.a[y * N + x] = r.a[(N - 1 - x) * N + y];
            }
        r = n;
    }
    return r;
}

// Lays a drawing over the shared asphalt, so the tile's edges match plain road exactly.
void over_asphalt(image& im, const image& top) {
    asphalt(im, 0.4f);
    // Each pixel of the drawing is blended by its own alpha, so pixels it leaves at zero alpha
    // keep the asphalt.
    for (int i = 0; i < N * N; i++) im.blend(i % N, i / N, top.c[i], top.a[i]);
}

}  // namespace

pixmap draw_tile(int t, const rgb pal[256]) {
    image im(N, N, {0.4f, 0.4f, 0.42f}, 1);
    image top(N, N);  // direction tiles: drawn pointing up, then turned
    // Stays -1 for tiles drawn straight into im; only the direction tiles set it, to 0..3.
    int turns = -1;
    switch (t) {
        case T_ASPHALT:
            asphalt(im, 0.4f);
            break;
        case T_KERB_V:
            kerb(im, true);
            break;
        case T_KERB_H:
            kerb(im, false);
            break;
        case T_LINE_V:
            centre_line(im, true);
            break;
        case T_LINE_H:
            centre_line(im, false);
            break;
        case T_CONCRETE:
            concrete(im);
            break;
        case T_COBBLES:
            cobbles(im);
            break;
        case T_DARK_ASPHALT:
            asphalt(im, 0.24f);
            break;
        case T_CHEQUER:
            chequer(im);
            break;
        case T_GRASS:
            grass(im, 0, 1);
            break;
        case T_GRASS_DARK:
            tufts(im);
            break;
        case T_GRASS_FLOWERS:
            flowers(im);
            break;
        case T_DIRT:
            dirt(im);
            break;
        case T_SAND:
            sand(im);
            break;
        case T_SAND_RIPPLED:
            rippled_sand(im);
            break;
        case T_MUD:
            mud(im);
            break;
        case T_GRAVEL:
            gravel(im);
            break;
        case T_BUSHES:
            bushes(im);
            break;
        case T_ROCKS:
            rocks(im);
            break;
        case T_START:
            start_box(im);
            break;
        case T_RAMP_UP:
        case T_RAMP_RIGHT:
        case T_RAMP_DOWN:
        case T_RAMP_LEFT:
            ramp_up(top);
            // The subtraction assumes the four values are consecutive in the order up, right,
            // down, left, so right means one quarter turn.
            turns = t - T_RAMP_UP;
            break;
        case T_ARROW_UP:
        case T_ARROW_RIGHT:
        case T_ARROW_DOWN:
        case T_ARROW_LEFT:
            arrow_up(top);
            turns = t - T_ARROW_UP;
            break;
        case T_CHEVRON_UP:
        case T_CHEVRON_RIGHT:
        case T_CHEVRON_DOWN:
        case T_CHEVRON_LEFT:
            chevrons_up(top);
            turns = t - T_CHEVRON_UP;
            break;
        case T_OIL:
            oil(im);
            break;
        case T_WATER:
            water(im);
            break;
        case T_BUMPER:
            bumper(im);
            break;
        case T_GLUE:
            glue(im);
            break;
        // Any index without its own case becomes plain asphalt.
        default:
            asphalt(im, 0.4f);
            break;
    }
    if (turns >= 0) over_asphalt(im, rotate_cw(top, turns));
    // The light curve runs on the finished tile, after any rotation and overlay, so every tile
    // goes through the same curve.
    under_the_hud(im);
    // Built once, from the palette of the first call; later calls reuse that list even if given
    // another palette.
    static const std::vector<int> ground = ground_colours(pal);
    return quantise_to(im, pal, 0.3f, ground);
}
