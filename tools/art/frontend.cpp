// bigpics.dat's pictures: the two title screens, the logo and the emblem, the tiled background
// of the menu screens, the car-selection overlay and the weapons choice panels.
#include <cmath>
#include <string>

#include "art.h"
#include "engine/picture_layout.h"

namespace {

const float PI = 3.14159265f;
const int SW = 640, SH = 480;
// The menu background's lightest luminance: texts in a random colour need 0.139 for 3:1 on it.
constexpr float BACKDROP_CEILING = 0.0125f;

// Chrome lettering: sky-blue top, a bright horizon line, warm bottom, a dark outline and shadow.
// `shadow` scales the drop shadow's offset (4, 5 pixels at 1) for lettering drawn small.
image chrome_text(const std::string& text, int size, float shear, float outline, rgb edge,
                  float tall = 1, float shadow = 1) {
    image m = text_mask(text, size, shear, static_cast<int>(outline) + 6);
    if (tall != 1) m = stretch_y(m, tall);
    image out(m.w, m.h);
    image halo = dilate(m, outline);
    paint_mask(
        out, halo, static_cast<int>(std::lround(4 * shadow)),
        static_cast<int>(std::lround(5 * shadow)), [](float, float) { return hex(0x06040c); },
        0.8f);
    paint_mask(out, halo, 0, 0, [&](float, float) { return edge; });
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

// The dark band at the foot of both title pictures, under the game's key hint and credit line,
// with a gold edge on top.
void title_band(image& im) {
    const int top = TITLE_BAND.y1;
    fill_rect(
        im, 0, top, SW, SH,
        [=](float, float y) { return mixc(hex(0x141040), hex(0x04020c), (y - top) / (SH - top)); },
        0.95f);
    fill_rect(im, 0, top, SW, top + 3, hex(0xffd040));
}

// A line of small lettering centred on x.
void centred_words(image& im, const std::vector<dat_font_range>& f, int cx, int y,
                   const std::string& words, rgb colour) {
    draw_text(im, f, cx - text_width(f, words) / 2, y, words, colour);
}

image logo() {
    const int W = 445, H = 130;
    const float tall = 1.45f;  // tall condensed letters read as speed
    int size = 100;
    image word, two;
    do {  // the largest lettering that fits the logo's place on the title
        size -= 2;
        word = chrome_text("ZOOMVALE", size, 0.3f, 4, hex(0x0a0a2a), tall);
        two = chrome_text("II", size, 0.3f, 4, hex(0x5a0a0a), tall);
    } while (word.w + two.w - 22 > W || word.h > H + 20);
    image out(W, H);
    int wy = (H - word.h) / 2;
    // a speed streak behind the lettering
    fill_poly(out, {{8, H - 24.0f}, {W - 4.0f, H - 32.0f}, {W - 20.0f, H - 20.0f}, {0, H - 12.0f}},
              [](float x, float) { return mixc(hex(0xffe040), hex(0xe01810), clamp01(x / 445)); });
    fill_poly(out, {{8, H - 24.0f}, {W - 4.0f, H - 32.0f}, {W - 6.0f, H - 30.0f}, {6, H - 22.0f}},
              hex(0xfff8d0));
    composite(out, word, -4, wy);
    composite(out, two, W - two.w + 2, wy);
    return out;
}

// 130 x 50, repeats seamlessly: diagonal racing stripes over a deep navy weave, kept dark so
// that texts in any bright colour read on it: the stripes and the emblem are deep blues, whose
// luminance stays as low as the weave's (a random text colour needs 3:1 on all of it).
image background_tile() {
    const int W = 130, H = 50;
    image im(W, H, {0, 0, 0}, 1);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            float n = fbm(x, y, W, H, 10, 2, 201);
            rgb c = mixc(hex(0x070914), hex(0x121830), n);
            // diagonal bands: one full band period fits both 130 and 50 (period 10 along x+y)
            float d = std::fmod(static_cast<float>(x + y * 13 / 5), 26.0f);
            if (d < 3) c = mixc(c, hex(0x180868), 0.85f);
            // small chequer emblem every tile
            int cx = x - 58, cy = y - 18;
            if (cx >= 0 && cx < 14 && cy >= 0 && cy < 14)
                c = ((cx / 3.5f >= 0) &&
                     ((static_cast<int>(cx / 3.5f) + static_cast<int>(cy / 3.5f)) % 2))
                        ? hex(0x0a1e66)
                        : hex(0x0c0f24);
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
    title_band(im);
    return im;
}

// A quarter turn clockwise of an indexed picture (cars face right).
pixmap turn_right(const pixmap& p) {
    pixmap r(p.h, p.w);
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++) r.p[y * r.w + x] = p.p[(p.h - 1 - x) * p.w + y];
    return r;
}

// The first title: the game's own track, seen from above at double size, with the field racing
// past the start line under the logo.
image title_one(const rgb pal[256]) {
    image im(SW, SH, {0, 0, 0}, 1);
    const char* rows[8] = {
        "gggggkkggg", "3333333333", "1111119111", "5555559555",
        "1111119111", "3333333333", "wwwwwwwwww", "wwwwwwwwww",
    };
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 10; c++) {
            char k = rows[r][c];
            int t = k == 's'   ? 14
                    : k == 'g' ? 10
                    : k == '3' ? 3
                    : k == '9' ? 9
                    : k == '5' ? 5
                    : k == 'k' ? 18
                    : k == 'w' ? 35
                               : 1;
            draw_pixmap(im, draw_tile(t, pal), pal, c * 64, r * 64 + 76, 2);
        }
    // the field, nose to the right, in a staggered pack
    const int objs[4] = {66, 3, 79, 15};
    const int px[4] = {430, 300, 160, 30}, py[4] = {216, 290, 216, 290};
    for (int k = 0; k < 4; k++) {
        int type, steer, phase;
        car_frame_of(objs[k], type, steer, phase);
        pixmap car = turn_right(draw_car(type, 0, 1 + k % 3, pal));
        fill_ellipse(im, px[k] + 36, py[k] + 38, 30, 18, hex(0x000000), 0.35f);
        draw_pixmap(im, car, pal, px[k], py[k], 2);
    }
    // dark bands for the logo at the top and the credit line at the bottom
    fill_rect(
        im, 0, 0, SW, 140,
        [](float, float y) { return mixc(hex(0x060414), hex(0x141040), y / 140); }, 0.95f);
    fill_rect(im, 0, 136, SW, 140, hex(0xffd040));
    image lg = logo();
    composite(im, lg, (SW - lg.w) / 2, 4);
    title_band(im);
    return im;
}

// The weapons choice's two panels; the keys are the game's hint below them.
image weapons_panel(bool on, const rgb pal[256]) {
    int w = on ? 202 : 138, h = 110;
    image im(w, h, {0, 0, 0}, 1);
    fill_rect(im, 0, 0, w, h, [=](float, float y) {
        return mixc(on ? hex(0x4a0c14) : hex(0x0c2250), hex(0x06060c), clamp01(y / h));
    });
    fill_rect(im, 0, 0, w, 2, hex(0xffffff), 0.6f);
    fill_rect(im, 0, h - 2, w, h, hex(0x000000), 0.6f);
    if (on) {
        const int icons[4] = {54, 55, 0, 2};
        for (int k = 0; k < 4; k++) {
            pixmap p = draw_race_sprite(icons[k], pal);
            int s = 2;
            draw_pixmap(im, p, pal, 13 + k * 46 + (16 - p.w), 8 + (16 - p.h), s);
        }
        image t = chrome_text("WEAPONS ON", 24, 0.2f, 2, hex(0x2a0505));
        composite(im, t, (w - t.w) / 2, 56);
    } else {
        pixmap bomb = draw_race_sprite(55, pal);
        draw_pixmap(im, bomb, pal, w / 2 - 16, 18, 2);
        fill_shape(
            im, 0, 0, w, 70,
            [=](float x, float y) {
                float dx = x - w / 2.0f, dy = y - 34;
                float d = std::sqrt(dx * dx + dy * dy);
                float bar = std::fabs((dx - dy) * 0.7071f);
                return (d > 25 && d < 31) || (d <= 25 && bar < 3);
            },
            flat{hex(0xff2a1a)}, 0.95f);
        image t = chrome_text("NO WEAPONS", 17, 0.2f, 2, hex(0x05102a));
        composite(im, t, (w - t.w) / 2, 68);
    }
    return im;
}

image car_overlay(const rgb pal[256]) {
    image im(SW, SH);
    image head = chrome_text("SELECT YOUR CAR", 52, 0.22f, 3, hex(0x0a0a2a));
    composite(im, head, (SW - head.w) / 2, 20);
    const char* names[4] = {"COUPE", "SPRINT", "DRAGSTER", "TRUCK"};
    const int stats[4][3] = {{15, 4, 3}, {15, 3, 4}, {17, 7, 2}, {16, 5, 2}};
    std::vector<dat_font_range> small;
    make_font(FONT_SMALL, small);
    const int line_h = small.empty() || small[0].glyphs.empty() ? 14 : small[0].glyphs[0].h;
    for (int k = 0; k < 4; k++) {
        // The stand under the car, its shadow included, within the screen: the first car
        // stands 19 pixels from the left edge.
        float cx = CAR_ROW_X[k + 1] + 24;
        fill_ellipse(im, cx, 330, STAND_RX + 2, 16, hex(0x000000), 0.5f);
        fill_ellipse(im, cx, 326, STAND_RX, 14, [=](float x, float y) {
            return mixc(hex(0xb8c0d8), hex(0x303850), clamp01((y - 312) / 28));
        });
        // The plate starts below the reach of the spinning car.
        const picture_box plate = car_plate(k + 1);
        const float left = plate.x1, top = plate.y1;
        fill_rect(im, left, top, plate.x2 + 1, plate.y2 + 1, hex(0x080a1c));
        fill_rect(im, left, top, plate.x2 + 1, top + 2, hex(0xffd040));
        centred_words(im, small, static_cast<int>(left + CAR_PLATE_W / 2),
                      static_cast<int>(top) + 3, names[k], hex(0xffffff));
        const char* labels[3] = {"SPD", "ACC", "TRN"};
        const float max_v[3] = {17, 7, 4};
        const float row_h = (plate.y2 - top - 4 - line_h) / 3.0f;
        for (int s = 0; s < 3; s++) {
            float y = top + 4 + line_h + s * row_h;
            draw_text(im, small, static_cast<int>(left + 4),
                      static_cast<int>(y + (row_h - line_h) / 2), labels[s], hex(0x9ab0ff));
            float len = 72 * stats[k][s] / max_v[s];
            fill_rect(im, left + 40, y + 3, left + 40 + 72, y + row_h - 3, hex(0x20243a));
            fill_rect(im, left + 40, y + 3, left + 40 + len, y + row_h - 3, [=](float x, float) {
                return mixc(hex(0x40e060), hex(0xffd020), clamp01((x - left - 40) / 72));
            });
        }
    }
    // The band for the game's help line, which names the keys of the edition and controller.
    fill_rect(im, CAR_HELP.x1, CAR_HELP.y1, CAR_HELP.x2 + 1, CAR_HELP.y2 + 1, hex(0x06060e), 0.9f);
    fill_rect(im, CAR_HELP.x1, CAR_HELP.y1, CAR_HELP.x2 + 1, CAR_HELP.y1 + 2, hex(0xffd040));
    (void)pal;
    return im;
}

}  // namespace

image draw_emblem(int size, bool two_players) {
    const float k = size / 90.0f;  // every length below is the 90-pixel picture's
    image im(size, size);
    float c = size / 2.0f;
    fill_ellipse(im, c + 3 * k, c + 3 * k, 43 * k, 43 * k, hex(0x06040c), 0.7f);
    fill_ellipse(im, c, c, 43 * k, 43 * k, [=](float x, float y) {
        float t = clamp01((x + y) / (2 * size));
        if (two_players && x > c) return mixc(hex(0x50a0ff), hex(0x0a1a8a), t);
        return mixc(hex(0xff6040), hex(0x8a0a10), t);
    });
    fill_ellipse(im, c, c, 35 * k, 35 * k, hex(0x0a0a14));
    // chequered disc
    fill_ellipse(im, c, c, 33 * k, 33 * k, [=](float x, float y) {
        float a = std::atan2(y - c, x - c), d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
        int s =
            static_cast<int>(std::floor((a + PI) / (2 * PI) * 16)) + static_cast<int>(d / (8 * k));
        rgb base = s % 2 ? hex(0xf4f4f4) : hex(0x1a1a22);
        return mixc(base, hex(0x000000), clamp01((x + y - 40 * k) / (200 * k)));
    });
    // studs on the ring, where they are still a pixel wide
    if (1.8f * k >= 0.9f)
        for (int i = 0; i < 16; i++) {
            float a = i * 2 * PI / 16;
            fill_ellipse(im, c + std::cos(a) * 39 * k, c + std::sin(a) * 39 * k, 1.8f * k, 1.8f * k,
                         hex(0xffe8a0));
        }
    image z =
        chrome_text("Z", static_cast<int>(std::lround(56 * k)), 0.2f, 3 * k, hex(0x0a0a2a), 1, k);
    composite(im, z, static_cast<int>(c - z.w / 2.0f + 2 * k), static_cast<int>(c - z.h / 2.0f));
    return im;
}

pixmap draw_big_picture(int index, const rgb pal[256]) {
    switch (index) {
        case BIG_BACKGROUND_TILE: {
            // Only colours as dark as the weave: 3:1 on it is then 3:1 on all of it.
            std::vector<int> dark;
            for (int i = 1; i < 256; i++)
                if (luminance(pal[i]) <= BACKDROP_CEILING) dark.push_back(i);
            return quantise_to(background_tile(), pal, 0.25f, dark);
        }
        case BIG_CAR_OVERLAY:
            return quantise(car_overlay(pal), pal, 0.3f, true);
        case BIG_TITLE_1:
            return quantise(title_one(pal), pal, 0.7f, false);
        case BIG_WEAPONS_OFF:
            return quantise(weapons_panel(false, pal), pal, 0.4f, false);
        case BIG_TITLE_2:
            return quantise(title_scene(true), pal, 0.7f, false);
        case BIG_LOGO:
            return quantise(logo(), pal, 0.4f, true);
        case BIG_EMBLEM:
            return quantise(draw_emblem(90, false), pal, 0.4f, true);
        case BIG_WEAPONS_ON:
            return quantise(weapons_panel(true, pal), pal, 0.4f, false);
        default: {
            // The spare object is not used by the game: a small chequered flag keeps its place.
            image im(32, 32, {0, 0, 0}, 1);
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++)
                    im.at(x, y) = ((x / 8 + y / 8) % 2) ? hex(0x101010) : hex(0xf0f0f0);
            return quantise(im, pal, 0, false);
        }
    }
}
