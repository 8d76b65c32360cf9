// race.dat's effects and HUD pieces: mine, bullet, dust, explosion, force field, missile, bomb,
// smoke, item box, the place badges and the held-item frame. Drawn in true colour and reduced to
// the palette; index 0 is transparent.
#include <cmath>
#include <string>

#include "art.h"

namespace {

const float PI = 3.14159265f;

// Fades a sprite by an ordered dither of holes: `keep` is the share of pixels left.
void thin_out(image& im, float keep) {
    // A pixel survives only where (rank + 0.5) / 16 is at most keep, so keep 0.5 clears 8 of every
    // 16 pixels and keep 1 clears none.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < im.h; y++)
        for (int x = 0; x < im.w; x++)
            if ((bayer[y & 3][x & 3] + 0.5f) / 16 > keep) im.a[y * im.w + x] = 0;
}

// A soft round puff (dust, smoke): `t` is the frame's age 0..1.
image puff(int size, rgb light, rgb dark, float t, uint32_t seed) {
    image im(size, size);
    float c = size / 2.0f;
    int lumps = 5;
    // Lumps drift outward and grow with age: at t = 0 they sit 1.5 pixels from the centre with
    // radius 2.6, and at t = 1 they sit 5 pixels out with radius 5.8.
    float spread = 1.5f + t * 3.5f, r = 2.6f + t * 3.2f;
    // Fully opaque until t = 0.45, then falling linearly to 0.25 at t = 1.
    float fade = t < 0.45f ? 1.0f : 1.0f - (t - 0.45f) / 0.55f * 0.75f;
    for (int k = 0; k < lumps; k++) {
        // The seed also turns the ring of lumps, so puffs with different seeds do not line up.
        float a = k * 2 * PI / lumps + seed;
        float cx = c + std::cos(a) * spread, cy = c + std::sin(a) * spread;
        float rr = r * (0.75f + 0.5f * hash01(k, 1, seed));
        fill_ellipse(im, cx, cy, rr, rr, [=](float x, float y) {
            // Light falls from the upper left: l drops by 0.12 per pixel to the right of or below
            // the lump centre.
            float l = clamp01(0.6f - 0.12f * (x - cx) - 0.12f * (y - cy));
            return mixc(dark, light, l);
        });
    }
    thin_out(im, fade);
    return im;
}

image explosion(int frame) {
    const int S = 24;
    image im(S, S);
    // t reaches 1 at frame 5, and the radius grows 8 pixels per unit of t, starting from 4.
    float t = frame / 5.0f;
    float c = S / 2.0f;
    float r = 4 + t * 8;
    // Frames 0 to 3 keep every pixel, frame 4 keeps 70 per cent and later frames 40 per cent
    // through thin_out.
    float fade = frame < 4 ? 1.0f : (frame == 4 ? 0.7f : 0.4f);
    // fireball: white core, yellow, orange, red rim; later frames turn to smoke
    for (int k = 0; k < 7; k++) {
        // Seven lobes on a ring that turns 0.4 radians per frame keep the ball lumpy and moving.
        float a = k * 2 * PI / 7 + frame * 0.4f;
        float d = r * 0.45f;
        float cx = c + std::cos(a) * d, cy = c + std::sin(a) * d;
        float rr = r * (0.5f + 0.25f * hash01(k, frame, 3));
        fill_ellipse(im, cx, cy, rr, rr, [=](float x, float y) {
            // q is the distance from the blast centre over the radius, shared by all lobes so the
            // colour bands stay concentric. Each band's threshold moves inward as t grows, so the
            // ball reddens with age.
            float q = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / (r + 0.01f);
            rgb hot = mixc(hex(0xffffe0), hex(0xffd030), smooth(0.0f, 0.4f, q + t * 0.5f));
            hot = mixc(hot, hex(0xff6a10), smooth(0.35f, 0.75f, q + t * 0.4f));
            hot = mixc(hot, hex(0xa01808), smooth(0.7f, 1.0f, q + t * 0.3f));
            // The final mix toward grey smoke is zero until t = 0.55 and reaches 0.85 at t = 1.
            return mixc(hot, mixc(hex(0x8a8890), hex(0x3a3a42), q), smooth(0.55f, 1.0f, t) * 0.85f);
        });
    }
    // sparks
    for (int k = 0; k < 8; k++) {
        float a = k * 2 * PI / 8 + 0.3f;
        float d = r + 1.5f;
        // Sparks sit 1.5 pixels beyond the fireball. On frames 5 and later their opacity is 0,
        // which blend ignores.
        im.blend(static_cast<int>(c + std::cos(a) * d), static_cast<int>(c + std::sin(a) * d),
                 hex(0xfff080), frame < 5 ? 1.0f : 0);
    }
    thin_out(im, fade);
    return im;
}

image mine() {
    image im(16, 16);
    for (int k = 0; k < 8; k++) {
        float a = k * 2 * PI / 8;
        // Spikes are stroked before the body so the ellipse covers their inner ends from radius 4.
        stroke(im, 8 + std::cos(a) * 4, 8 + std::sin(a) * 4, 8 + std::cos(a) * 7,
               8 + std::sin(a) * 7, 1.6f, hex(0x8a8e98));
    }
    fill_ellipse(im, 8, 8, 5.5f, 5.5f, [](float x, float y) {
        float l = clamp01(0.55f - 0.09f * (x - 8) - 0.09f * (y - 8));
        return mixc(hex(0x1a1c22), hex(0x6a7080), l);
    });
    fill_ellipse(im, 8, 8, 2, 2, hex(0xff2010));
    im.blend(7, 7, hex(0xffd0c0), 1);
    return im;
}

image bullet(int frame) {
    image im(10, 10);
    float r = frame == 0 ? 4.2f : 3.6f;
    fill_ellipse(im, 5, 5, r + 0.6f, r + 0.6f, hex(0xff7a10), 0.7f);
    fill_ellipse(im, 5, 5, r, r, [=](float x, float y) {
        float q = std::sqrt((x - 5) * (x - 5) + (y - 5) * (y - 5)) / r;
        return mixc(hex(0xffffff), hex(0xffc020), smooth(0.1f, 0.9f, q));
    });
    return im;
}

image force_field(int frame) {
    const int S = 36;
    image im(S, S);
    float c = S / 2.0f;
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::atan2(dy, dx);
            // ring is positive only for distances between 14.6 and 17.8, peaking at 16.2.
            float ring = 1 - std::fabs(d - 16.2f) / 1.6f;
            // rotating bright arcs
            float arc = 0.5f + 0.5f * std::sin(a * 3 + frame * 2 * PI / 5);
            if (ring > 0) {
                rgb col = mixc(hex(0x2a7cff), hex(0xd8f8ff), arc * ring);
                im.blend(x, y, col, 1);
            } else if (d < 15.0f) {
                // faint inner shimmer: a sparse dither of light dots
                float s = hash01(x, y, frame + 31);
                // About 2.5 per cent of inner pixels light up, chosen afresh each frame by the
                // seed frame + 31.
                if (s > 0.975f) im.blend(x, y, hex(0xbfe8ff), 1);
            }
        }
    return im;
}

image missile(int frame, bool icon) {
    image im(16, 16);
    // flame
    if (!icon) {
        float len = frame == 0 ? 4.0f : 2.8f;
        // Outer and inner flame triangles; on frame 0 the flame is 4 pixels long, on other frames
        // 2.8.
        fill_poly(im, {{6.5f, 12}, {9.5f, 12}, {8, 12 + len}}, hex(0xffb020));
        fill_poly(im, {{7.3f, 12}, {8.7f, 12}, {8, 12 + len * 0.6f}}, hex(0xfff4c0));
    }
    // fins
    fill_poly(im, {{5, 13}, {8, 8}, {11, 13}}, hex(0xc81e1e));
    // body
    fill_rect(im, 6.4f, 4, 9.6f, 13, [](float x, float) {
        return mixc(hex(0xf0f0f4), hex(0x80848e), clamp01((x - 6.4f) / 3.2f));
    });
    fill_poly(im, {{6.4f, 4.2f}, {8, 0.5f}, {9.6f, 4.2f}}, hex(0xe02020));
    fill_rect(im, 6.4f, 8, 9.6f, 9, hex(0x303238));
    if (icon) {  // the held-item icon has a trail to read as "fired"
        fill_poly(im, {{6.5f, 13}, {9.5f, 13}, {8, 16}}, hex(0xffb020));
    }
    return im;
}

image bomb() {
    image im(16, 16);
    fill_ellipse(im, 7.5f, 9, 5.8f, 5.8f, [](float x, float y) {
        float l = clamp01(0.55f - 0.1f * (x - 7.5f) - 0.1f * (y - 9));
        return mixc(hex(0x101014), hex(0x5a5e70), l);
    });
    fill_rect(im, 9, 2.5f, 12, 5, hex(0x8a8e98));
    stroke(im, 11, 3, 13, 1, 1.2f, hex(0xc8a070));
    fill_ellipse(im, 13.5f, 1.2f, 1.6f, 1.2f, hex(0xffe040));
    im.blend(13, 1, hex(0xffffff), 1);
    im.blend(5, 6, hex(0xc8ccd8), 1);
    im.blend(5, 7, hex(0x9094a4), 1);
    return im;
}

image item_box() {
    const int S = 64;
    image im(S, S);
    // pick-up pad: a dotted ring marking the 64 x 64 area
    for (int k = 0; k < 24; k++) {
        float a = k * 2 * PI / 24;
        fill_ellipse(im, 32 + std::cos(a) * 28, 32 + std::sin(a) * 28, 1.6f, 1.6f,
                     k % 2 ? hex(0xffd21e) : hex(0xffffff));
    }
    // crate with a question mark
    fill_rect(im, 16, 18, 50, 50, hex(0x101018), 0.45f);
    // Diagonal gradient across the crate: t runs from 0 at (14, 14) to 1 at (48, 48).
    fill_rect(im, 14, 14, 48, 48, [](float x, float y) {
        float t = clamp01((x + y - 28) / 68);
        return mixc(hex(0x4ab0ff), hex(0x1a4ad0), t);
    });
    fill_rect(im, 14, 14, 48, 16, hex(0xbfe6ff));
    fill_rect(im, 14, 14, 16, 48, hex(0x8ad0ff));
    fill_rect(im, 46, 14, 48, 48, hex(0x10307a));
    fill_rect(im, 14, 46, 48, 48, hex(0x10307a));
    // "?"
    auto q = [&](float ox, float oy, rgb col) {
        fill_shape(
            im, 20 + ox, 18 + oy, 44 + ox, 38 + oy,
            [=](float x, float y) {
                float dx = x - 31 - ox, dy = y - 25 - oy;
                float d = std::sqrt(dx * dx + dy * dy);
                // A ring between radii 3.5 and 7.5 around (31, 25), with the part below the centre
                // and left of x + 2 cut away, forms the hook.
                bool arc = d > 3.5f && d < 7.5f && !(dy > 0 && dx < 2);
                bool stem = x > 29 - 0 + ox && x < 33 + ox && y > 29 + oy && y < 36 + oy;
                return arc || stem;
            },
            flat{col});
        fill_rect(im, 29 + ox, 38 + oy, 33 + ox, 42 + oy, col);
    };
    // The dark copy drawn one pixel down and right comes first and becomes a drop shadow under the
    // yellow mark.
    q(1, 1, hex(0x0a1a50));
    q(0, 0, hex(0xffe040));
    return im;
}

// Lettering with a dark outline, for badges and labels.
void stamp_text(image& im, const std::string& text, int size, int x, int y, rgb fill, rgb outline) {
    image m = text_mask(text, size, 0, 2);
    // The mask grown by one pixel is painted first in the outline colour, then the undilated mask
    // on top leaves a one-pixel rim.
    paint_mask(im, dilate(m, 1.0f), x, y, [=](float, float) { return outline; });
    paint_mask(im, m, x, y, [=](float, float) { return fill; });
}

int stamp_width(const std::string& text, int size) {
    // Measured with the same text_mask arguments as stamp_text, less 4 columns.
    return text_mask(text, size, 0, 2).w - 4;
}

// Place badges: big numeral with its suffix on a medal-coloured plate.
image place_badge(int place) {
    const int S = 32;
    image im(S, S);
    const uint32_t face[6] = {0xffd030, 0xd8dce6, 0xd88a3a, 0x4a90ff, 0x4ac060, 0xb070e0};
    const uint32_t edge[6] = {0x9a6a00, 0x70768a, 0x7a4414, 0x1a3a9a, 0x1a6a2a, 0x5a2a8a};
    // place must be 1 to 6, because it indexes the colour tables and suffixes directly.
    rgb f = hex(face[place - 1]), e = hex(edge[place - 1]);
    auto inside = [](float x, float y, float r) {
        // Distance from a 20 x 20 square centred at (16, 16); testing it against r gives a square
        // with corners rounded to radius r.
        float dx = std::fmax(std::fabs(x - 16) - 10, 0.0f),
              dy = std::fmax(std::fabs(y - 16) - 10, 0.0f);
        return dx * dx + dy * dy <= r * r;
    };
    fill_shape(
        im, 0, 0, S, S, [&](float x, float y) { return inside(x, y, 6); }, flat{hex(0x0a0a12)});
    // The dark plate at r = 6 under the face at r = 5 leaves a one-pixel border.
    fill_shape(
        im, 0, 0, S, S, [&](float x, float y) { return inside(x, y, 5); },
        [=](float, float y) {
            // The top 12 rows fade from the face colour lightened 45 per cent toward white down to
            // the plain face; the remaining 20 shade into the edge colour.
            if (y < 12) return mixc(mixc(f, hex(0xffffff), 0.45f), f, clamp01(y / 12));
            return mixc(f, e, clamp01((y - 12) / 20));
        });
    const char* suffix[6] = {"st", "nd", "rd", "th", "th", "th"};
    std::string num = std::to_string(place);
    int nw = stamp_width(num, 25), sw = stamp_width(suffix[place - 1], 11);
    // Numeral and suffix are centred together as one run: x is where the numeral starts, and the
    // suffix follows at x + nw.
    int x = (S - nw - sw) / 2 - 1;
    stamp_text(im, num, 25, x - 2, -5, hex(0xffffff), hex(0x101018));
    stamp_text(im, suffix[place - 1], 11, x + nw - 2, 3, hex(0xffffff), hex(0x101018));
    return im;
}

// The held-item frame: a window for 32 x 32 icons at (3, 13) under an "ITEM" tab.
image item_frame() {
    const int W = 38, H = 48;
    image im(W, H);
    // Layers from outside in: dark border, yellow-orange gradient, brown inset, then the 32 x 32
    // window at (3, 13).
    fill_rect(im, 0, 0, W, H, hex(0x0c0e18));
    fill_rect(im, 1, 1, W - 1, H - 1,
              [](float, float y) { return mixc(hex(0xffe070), hex(0xe07010), clamp01(y / 48)); });
    fill_rect(im, 2, 12, 36, 46, hex(0x4a2000));
    fill_rect(im, 3, 13, 35, 45, [](float, float y) {
        return mixc(hex(0x1a1e34), hex(0x080a14), clamp01((y - 13) / 32));
    });
    stamp_text(im, "ITEM", 10, (W - stamp_width("ITEM", 10)) / 2 - 2, -3, hex(0x3a1400),
               hex(0xfff0b0));
    return im;
}

}  // namespace

pixmap draw_race_sprite(int index, const rgb pal[256]) {
    image im;
    // Frame of a run of n that starts at `first`, or -1.
    auto frame_in = [index](int first, int n) {
        return index >= first && index < first + n ? index - first : -1;
    };
    // Dust and smoke ages below are frame / (frames - 1), so the last frame of each run is fully
    // aged at t = 1.
    const int dust = frame_in(RACE_DUST_FIRST, RACE_DUST_FRAMES);
    const int blast = frame_in(RACE_EXPLOSION_FIRST, RACE_EXPLOSION_FRAMES);
    const int shield = frame_in(RACE_FORCEFIELD_FIRST, RACE_FORCEFIELD_FRAMES);
    // The last missile frame is the held-item icon, which has a trail instead of a flame.
    const int missile_frame = frame_in(RACE_MISSILE_FIRST, RACE_MISSILE_FRAMES);
    const int smoke = frame_in(RACE_SMOKE_FIRST, RACE_SMOKE_FRAMES);
    if (index == RACE_MINE)
        im = mine();
    else if (index == RACE_BULLET_1 || index == RACE_BULLET_2)
        im = bullet(index - RACE_BULLET_1);
    else if (dust >= 0)
        im = puff(16, hex(0xf0d898), hex(0x9a7a40), dust / float(RACE_DUST_FRAMES - 1), 17);
    else if (blast >= 0)
        im = explosion(blast);
    else if (shield >= 0)
        im = force_field(shield);
    else if (missile_frame >= 0)
        im = missile(missile_frame, missile_frame == RACE_MISSILE_FRAMES - 1);
    else if (index == RACE_BOMB)
        im = bomb();
    else if (smoke >= 0)
        im = puff(16, hex(0xe8e8ec), hex(0x6a6a74), smoke / float(RACE_SMOKE_FRAMES - 1), 29);
    else if (index == RACE_ITEM_BOX)
        im = item_box();
    else if (index == RACE_ITEM_FRAME)
        im = item_frame();
    else {
        for (int p = 1; p <= 6; p++)
            if (RACE_PLACE_ICON[p] == index) im = place_badge(p);
    }
    // An index that matches nothing yields an empty 16 x 16 image, which quantises entirely to
    // index 0.
    if (im.w == 0) im = image(16, 16);
    // No dither; coverage below one half becomes transparent index 0.
    return quantise(im, pal, 0.0f, true);
}
