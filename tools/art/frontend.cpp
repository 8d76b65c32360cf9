// bigpics.dat's pictures: the two title screens, the logo and the emblem, the tiled background
// of the menu screens, the car-selection overlay and the weapons choice panels.
#include <cmath>
#include <string>

#include "art.h"

namespace {

const float PI = 3.14159265f;
const int SW = 640, SH = 480;

// Coverage of `m` grown by r pixels (round brush).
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
                    float fall = clamp01(r + 0.5f - d);
                    best = std::fmax(best, m.a[sy * m.w + sx] * fall);
                }
            out.a[y * m.w + x] = best;
        }
    return out;
}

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

void composite(image& dst, const image& src, int ox, int oy) {
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            float a = src.a[y * src.w + x];
            if (a > 0) dst.blend(ox + x, oy + y, src.c[y * src.w + x], a);
        }
}

// Chrome lettering: sky-blue top, a bright horizon line, warm bottom, a dark outline and shadow.
image chrome_text(const std::string& text, int size, float shear, float outline, rgb edge) {
    image m = text_mask(text, size, shear, static_cast<int>(outline) + 6);
    image out(m.w, m.h);
    image shadow = dilate(m, outline);
    paint_mask(
        out, shadow, 4, 5, [](float, float) { return hex(0x06040c); }, 0.8f);
    paint_mask(out, shadow, 0, 0, [&](float, float) { return edge; });
    // find the letters' vertical extent for the gradient
    int top = m.h, bottom = 0;
    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++)
            if (m.a[y * m.w + x] > 0.5f) top = std::min(top, y), bottom = std::max(bottom, y);
    float span = std::max(1, bottom - top);
    paint_mask(out, m, 0, 0, [&](float, float y) {
        float t = (y - top) / span;
        if (t < 0.5f) return mixc(hex(0x2a5ad8), hex(0xe8f4ff), smooth(0.0f, 0.5f, t));
        if (t < 0.56f) return hex(0x4a2a10);
        return mixc(hex(0xffd040), hex(0xff5a10), smooth(0.56f, 1.0f, t));
    });
    return out;
}

image logo() {
    const int W = 445, H = 130;
    int size = 100;
    image word, two;
    do {  // the largest lettering that fits the logo's place on the title
        size -= 4;
        word = chrome_text("ZOOMVALE", size, 0.25f, 4, hex(0x0a0a2a));
        two = chrome_text("II", size, 0.25f, 4, hex(0x5a0a0a));
    } while (word.w + two.w - 16 > W || word.h > H);
    image out(W, H);
    int wy = (H - word.h) / 2;
    composite(out, word, 0, wy);
    composite(out, two, W - two.w, wy);
    return out;
}

image emblem() {
    const int S = 90;
    image im(S, S);
    float c = S / 2.0f;
    fill_ellipse(im, c + 3, c + 3, 43, 43, hex(0x06040c), 0.7f);
    fill_ellipse(im, c, c, 43, 43, [=](float x, float y) {
        return mixc(hex(0xff6040), hex(0x8a0a10), clamp01((x + y) / (2 * S)));
    });
    fill_ellipse(im, c, c, 35, 35, hex(0x0a0a14));
    // chequered disc
    fill_ellipse(im, c, c, 33, 33, [=](float x, float y) {
        float a = std::atan2(y - c, x - c), d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        int s = static_cast<int>(std::floor((a + PI) / (2 * PI) * 16)) + static_cast<int>(d / 8);
        rgb base = s % 2 ? hex(0xf4f4f4) : hex(0x1a1a22);
        return mixc(base, hex(0x000000), clamp01((x + y - 40) / 200));
    });
    // studs on the ring
    for (int k = 0; k < 16; k++) {
        float a = k * 2 * PI / 16;
        fill_ellipse(im, c + std::cos(a) * 39, c + std::sin(a) * 39, 1.8f, 1.8f, hex(0xffe8a0));
    }
    image z = chrome_text("Z", 56, 0.2f, 3, hex(0x0a0a2a));
    composite(im, z, static_cast<int>(c - z.w / 2.0f) + 2, static_cast<int>(c - z.h / 2.0f));
    return im;
}

// 130 x 50, repeats seamlessly: diagonal racing stripes over a deep blue weave.
image background_tile() {
    const int W = 130, H = 50;
    image im(W, H, {0, 0, 0}, 1);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float n = fbm(x, y, W, H, 10, 2, 201);
            rgb c = mixc(hex(0x0e1030), hex(0x1c2458), n);
            // diagonal bands: one full band period fits both 130 and 50 (period 10 along x+y)
            float d = std::fmod(static_cast<float>(x + y * 13 / 5), 26.0f);
            if (d < 3) c = mixc(c, hex(0x3a2a7a), 0.8f);
            // small chequer emblem every tile
            int cx = x - 58, cy = y - 18;
            if (cx >= 0 && cx < 14 && cy >= 0 && cy < 14)
                c = ((cx / 3.5f >= 0) &&
                     ((static_cast<int>(cx / 3.5f) + static_cast<int>(cy / 3.5f)) % 2))
                        ? hex(0x303a78)
                        : hex(0x161a44);
            im.at(x, y) = c;
        }
    return im;
}

image title_scene(bool with_sun) {
    image im(SW, SH, {0, 0, 0}, 1);
    const float hy = 170, vx = 330, bx = 442;
    for (int y = 0; y < SH; y++)
        for (int x = 0; x < SW; x++) {
            rgb c;
            if (y < hy) {
                float t = y / hy;
                c = mixc(hex(0x0a0a40), hex(0x5a2a8a), smooth(0.0f, 0.6f, t));
                c = mixc(c, hex(0xff8a3a), smooth(0.55f, 1.0f, t));
                if (with_sun) {
                    float dx = x - 330.0f, dy = y - 150.0f;
                    float d = std::sqrt(dx * dx + dy * dy);
                    if (d < 46 && !(static_cast<int>(y) % 8 < (y - 110) / 10))
                        c = mixc(hex(0xffe070), hex(0xff4a6a), clamp01((y - 104) / 60.0f));
                }
                // mountains
                float m1 = hy - 30 - 22 * std::sin(x * 0.013f + 1) - 12 * std::sin(x * 0.041f);
                float m2 = hy - 12 - 10 * std::sin(x * 0.023f + 4) - 6 * std::sin(x * 0.07f);
                if (y > m1) c = mixc(hex(0x3a1e5a), hex(0x5a3070), (y - m1) / 40);
                if (y > m2) c = hex(0x24143a);
            } else {
                float t = (y - hy) / (SH - hy);
                float cx = vx + (bx - vx) * t;
                float half = 6 + 300 * t;
                float z = 1 / (t + 0.02f);  // depth
                float dx = std::fabs(x - cx);
                bool stripe = static_cast<int>(z * 3) % 2 == 0;
                if (dx < half) {
                    c = mixc(hex(0x3a3a48), hex(0x5a5a66), t);
                    if (dx < half * 0.025f + 0.5f && stripe) c = hex(0xf0f0e8);
                } else if (dx < half * 1.12f) {
                    c = stripe ? hex(0xe02828) : hex(0xf4f4f4);
                } else {
                    c = mixc(hex(0x1a4a1a), hex(0x3a9a2a), t);
                    if (static_cast<int>(z * 1.5f) % 2) c = scalec(c, 0.88f);
                }
            }
            im.at(x, y) = c;
        }
    // dark footer for the credit line
    fill_rect(
        im, 0, 440, SW, SH,
        [](float, float y) { return mixc(hex(0x100818), hex(0x000000), (y - 440) / 40); }, 0.85f);
    return im;
}

image title_one(const rgb pal[256]) {
    image im = title_scene(true);
    image lg = logo();
    composite(im, lg, (SW - lg.w) / 2, 40);
    std::vector<dat_font_range> big;
    make_font(FONT_LARGE, big);
    std::string sub = "ARCADE RACING";
    int w = text_width(big, sub);
    draw_text(im, big, (SW - w) / 2 + 2, 182, sub, hex(0x000000));
    draw_text(im, big, (SW - w) / 2, 180, sub, hex(0xffe070));
    // four cars racing up the road
    for (int k = 0; k < 4; k++) {
        const int objs[4] = {3, 66, 15, 79};
        int type, steer, phase;
        car_frame_of(objs[k], type, steer, phase);
        pixmap car = draw_car(type, 0, 2, pal);
        int scale = 3 - (k % 2);
        draw_pixmap(im, car, pal, 180 + k * 80 + (k % 2) * 10, 300 - (k % 2) * 40, scale);
    }
    return im;
}

image weapons_panel(bool on) {
    int w = on ? 202 : 138, h = on ? 110 : 100;
    image im(w, h, {0, 0, 0}, 1);
    fill_rect(im, 0, 0, w, h, [=](float x, float y) {
        return mixc(on ? hex(0x3a0a10) : hex(0x0a1a3a), hex(0x06060c), clamp01(y / h));
    });
    fill_rect(im, 0, 0, w, 2, hex(0xffffff), 0.5f);
    std::vector<dat_font_range> big, small;
    make_font(FONT_LARGE, big);
    make_font(FONT_SMALL, small);
    std::string t = on ? "WEAPONS" : "NO";
    std::string t2 = on ? "ON" : "WEAPONS";
    draw_text(im, big, (w - text_width(big, t)) / 2, 40, t, on ? hex(0xffd040) : hex(0x9ad0ff));
    draw_text(im, small, (w - text_width(small, t2)) / 2, 84, t2, hex(0xffffff));
    return im;
}

image car_overlay(const rgb pal[256]) {
    image im(SW, SH);
    image head = chrome_text("SELECT YOUR CAR", 52, 0.22f, 3, hex(0x0a0a2a));
    composite(im, head, (SW - head.w) / 2, 20);
    const int xs[4] = {19, 170, 380, 545};
    const char* names[4] = {"COUPE", "SPRINT", "DRAGSTER", "TRUCK"};
    const int stats[4][3] = {{15, 4, 3}, {15, 3, 4}, {17, 7, 2}, {16, 5, 2}};
    std::vector<dat_font_range> small;
    make_font(FONT_SMALL, small);
    for (int k = 0; k < 4; k++) {
        float cx = xs[k] + 24;
        fill_ellipse(im, cx, 330, 46, 16, hex(0x000000), 0.5f);
        fill_ellipse(im, cx, 326, 44, 14, [=](float x, float y) {
            return mixc(hex(0xb8c0d8), hex(0x303850), clamp01((y - 312) / 28));
        });
        float left = std::fmax(4, std::fmin(SW - 124.0f, cx - 60));
        fill_rect(im, left, 352, left + 120, 440, hex(0x080a1c));
        fill_rect(im, left, 352, left + 120, 354, hex(0xffd040));
        int tw = text_width(small, names[k]);
        draw_text(im, small, static_cast<int>(left + (120 - tw) / 2), 356, names[k], hex(0xffffff));
        const char* labels[3] = {"SPD", "ACC", "TRN"};
        const float max_v[3] = {17, 7, 4};
        for (int s = 0; s < 3; s++) {
            float y = 380 + s * 19;
            draw_text(im, small, static_cast<int>(left + 4), static_cast<int>(y - 2), labels[s],
                      hex(0x9ab0ff));
            float len = 72 * stats[k][s] / max_v[s];
            fill_rect(im, left + 40, y + 3, left + 40 + 72, y + 13, hex(0x20243a));
            fill_rect(im, left + 40, y + 3, left + 40 + len, y + 13, [=](float x, float) {
                return mixc(hex(0x40e060), hex(0xffd020), clamp01((x - left - 40) / 72));
            });
        }
    }
    std::string help = "LEFT/RIGHT car   UP/DOWN colour   FIRE 2 stripes   FIRE 1 go";
    int hw = text_width(small, help);
    fill_rect(im, 0, 448, SW, 474, hex(0x06060e), 0.9f);
    draw_text(im, small, (SW - hw) / 2, 450, help, hex(0xfff0c0));
    (void)pal;
    return im;
}

}  // namespace

pixmap draw_big_picture(int index, const rgb pal[256]) {
    switch (index) {
        case 1:
            return quantise(background_tile(), pal, 0.5f, false);
        case 2:
            return quantise(car_overlay(pal), pal, 0.3f, true);
        case 4:
            return quantise(title_one(pal), pal, 0.7f, false);
        case 5:
            return quantise(weapons_panel(false), pal, 0.4f, false);
        case 8:
            return quantise(title_scene(true), pal, 0.7f, false);
        case 9:
            return quantise(logo(), pal, 0.4f, true);
        case 10:
            return quantise(emblem(), pal, 0.4f, true);
        case 11:
            return quantise(weapons_panel(true), pal, 0.4f, false);
        default: {
            // Object 7 is not used by the game: a small chequered flag keeps its place.
            image im(32, 32, {0, 0, 0}, 1);
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++)
                    im.at(x, y) = ((x / 8 + y / 8) % 2) ? hex(0x101010) : hex(0xf0f0f0);
            return quantise(im, pal, 0, false);
        }
    }
}
