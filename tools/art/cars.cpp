// The four cars, 32 x 32, nose up, drawn as pixel art straight in palette indices. Body paint
// uses 2 and 3 (the race turns both into the car's first colour) and stripes and wings 11 and 15
// (its second colour); shading that must survive that recolouring uses greys. Each car has four
// frames straight and four steering each way: tyre treads roll, exhaust flames flicker, and the
// steering frames turn the front wheels.
#include <cmath>

#include "art.h"

namespace {

const int N = 32;

// Fixed parts of every car.
int OUTLINE() {
    return grey(0);
}
int TYRE() {
    return grey(2);
}
int TREAD() {
    return grey(6);
}
int CHROME() {
    return grey(13);
}
int SHINE() {
    return grey(15);
}
int GLASS() {
    return ramp(HUE_SKY, 2);
}
int GLASS_LIGHT() {
    return ramp(HUE_SKY, 8);
}
int HEADLIGHT() {
    return ramp(HUE_YELLOW, 9);
}
int TAILLIGHT() {
    return ramp(HUE_RED, 5);
}
int FLAME() {
    return ramp(HUE_ORANGE, 6);
}
int FLAME_CORE() {
    return ramp(HUE_YELLOW, 8);
}
int HELMET() {
    return ramp(HUE_YELLOW, 6);
}

struct car_canvas {
    pixmap p{N, N, 0};
    int phase;  // 0..3
    int steer;  // 0 straight, 1 right, 2 left

    // Fills columns x0..x1 of row y and their mirror images about the centre line.
    void sym_row(int y, int x0, int x1, int v) {
        for (int x = x0; x <= x1; x++) {
            p.set(x, y, v);
            p.set(N - 1 - x, y, v);
        }
    }
    void sym_rect(int x0, int y0, int x1, int y1, int v) {
        for (int y = y0; y <= y1; y++) sym_row(y, x0, x1, v);
    }
    // A body whose half-width at row y is hw[y - y0] (pixels from the centre line).
    void body(int y0, const std::vector<int>& hw, int v) {
        for (size_t i = 0; i < hw.size(); i++)
            if (hw[i] > 0) sym_row(y0 + static_cast<int>(i), 16 - hw[i], 15, v);
    }
    // A tyre w x h with its top-left at (x, y); treads roll with the phase. A front tyre on a
    // steering frame leans toward the turn.
    void tyre(int x, int y, int w, int h, bool front) {
        int roll = 3 - phase;  // the game plays phases 3, 2, 1, 0: treads move down the screen
        for (int r = 0; r < h; r++) {
            int lean = 0;
            if (front && steer) {
                int dir = steer == 1 ? 1 : -1;
                lean = r < h / 2 ? dir : (r >= h - h / 2 ? 0 : 0);
                if (r < h / 3)
                    lean = dir;
                else if (r >= h - h / 3)
                    lean = -dir;
                else
                    lean = 0;
            }
            for (int c = 0; c < w; c++) {
                bool tread = ((r - roll) % 3 + 3) % 3 == 0;
                int v = tread ? TREAD() : TYRE();
                if (c == 0 || c == w - 1) v = tread ? grey(4) : grey(1);
                p.set(x + c + lean, y + r, v);
            }
        }
    }
    void sym_tyre(int x, int y, int w, int h, bool front) {
        tyre(x, y, w, h, front);
        tyre(N - x - w, y, w, h, front);
    }
    // A dark outline around everything drawn, then edge shading on the paint.
    void finish() {
        pixmap q = p;
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                if (p.get(x, y)) continue;
                if (p.get(x - 1, y) || p.get(x + 1, y) || p.get(x, y - 1) || p.get(x, y + 1))
                    q.set(x, y, OUTLINE());
            }
        p = q;
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                if (q.get(x, y) != PAINT_1) continue;
                if (q.get(x + 1, y) == OUTLINE() || q.get(x, y + 1) == OUTLINE() ||
                    q.get(x + 2, y) == OUTLINE())
                    p.set(x, y, PAINT_1_DARK);
            }
        // The race turns 2 and 3 into one colour: a dithered grey rim on wide panels keeps them
        // rounded in any colour (light on the left, shade on the right).
        for (int y = 0; y < N; y++) {
            int x = 0;
            while (x < N) {
                if (!is_paint(p.get(x, y))) {
                    x++;
                    continue;
                }
                int end = x;
                while (end + 1 < N && is_paint(p.get(end + 1, y))) end++;
                if (end - x + 1 >= 6 && y % 2 == 0) {
                    p.set(x, y, grey(12));
                    p.set(end, y, grey(3));
                }
                x = end + 1;
            }
        }
    }
    static bool is_paint(int v) { return v == PAINT_1 || v == PAINT_1_DARK; }
    void flame(int x, int y, int len, int dir_y, int dir_x = 0) {
        for (int i = 0; i < len; i++) {
            int v = i == 0 ? FLAME_CORE() : FLAME();
            p.set(x + dir_x * i, y + dir_y * i, v);
        }
    }
    // Flame length for this frame: none on the still frame (phase 0).
    int flame_len(int longest) const {
        static const int pattern[4] = {0, 2, 1, 3};
        int l = pattern[phase];
        return l > longest ? longest : l;
    }
};

// Type 1: a balanced coupe with twin racing stripes and a rear spoiler.
void coupe(car_canvas& c) {
    c.sym_tyre(6, 6, 3, 6, true);
    c.sym_tyre(6, 20, 3, 6, false);
    c.body(3, {4, 6, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 6},
           PAINT_1);
    // cabin: windscreen, side windows, rear window around a painted roof
    c.sym_row(10, 11, 15, GLASS());
    c.sym_row(11, 10, 15, GLASS());
    c.sym_row(12, 10, 15, GLASS());
    c.sym_rect(10, 13, 10, 18, GLASS());
    c.sym_row(19, 10, 15, GLASS());
    c.sym_row(20, 11, 15, GLASS());
    c.p.set(12, 11, GLASS_LIGHT());
    c.p.set(13, 11, GLASS_LIGHT());
    c.p.set(11, 14, GLASS_LIGHT());
    // racing stripes over bonnet, roof and boot
    for (int y = 3; y <= 28; y++) {
        if (y >= 10 && y <= 12) continue;
        if (y >= 19 && y <= 20) continue;
        c.sym_row(y, 13, 13, PAINT_2_ALT);
    }
    // lights
    c.sym_row(3, 12, 12, HEADLIGHT());
    c.sym_row(4, 10, 11, HEADLIGHT());
    c.sym_row(27, 9, 10, TAILLIGHT());
    // spoiler across the tail
    c.sym_rect(8, 25, 15, 26, PAINT_2);
    c.sym_row(25, 8, 8, OUTLINE());
    // highlight along the bonnet
    c.p.set(10, 6, SHINE());
    c.p.set(10, 7, grey(12));
    c.p.set(9, 22, grey(12));
    // exhausts
    int l = c.flame_len(2);
    c.flame(12, 29, l, 1);
    c.flame(19, 29, l, 1);
    c.finish();
}

// Type 2: a nimble open-wheel sprint car: needle nose, front and rear wings, bare wheels.
void sprint(car_canvas& c) {
    c.sym_tyre(5, 6, 4, 6, true);
    c.sym_tyre(4, 19, 5, 8, false);
    c.sym_row(8, 9, 11, grey(3));  // axles
    c.sym_row(22, 9, 11, grey(3));
    // front wing
    c.sym_rect(6, 2, 15, 3, PAINT_2);
    c.sym_rect(6, 1, 7, 4, PAINT_1);
    // tub
    c.body(1, {2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 6, 6, 6, 6, 6, 6, 5, 5, 4, 4, 4, 4}, PAINT_1);
    // cockpit and driver
    c.sym_rect(14, 12, 15, 17, grey(1));
    c.sym_rect(14, 13, 15, 15, HELMET());
    c.p.set(14, 13, grey(15));
    c.sym_row(16, 14, 15, GLASS());
    // nose stripe and sidepod stripes
    for (int y = 0; y <= 11; y++) c.sym_row(y, 15, 15, PAINT_2_ALT);
    c.sym_rect(11, 14, 11, 19, PAINT_2_ALT);
    // engine cover and rear wing
    c.sym_rect(14, 19, 15, 22, grey(9));
    c.sym_rect(8, 26, 15, 28, PAINT_2);
    c.sym_rect(8, 25, 8, 29, PAINT_1);
    c.sym_row(27, 9, 15, PAINT_2_ALT);
    // exhaust
    int l = c.flame_len(3);
    c.flame(15, 26, l > 0 ? 1 : 0, 1);
    c.flame(16, 26, l > 0 ? 1 : 0, 1);
    c.flame(13, 29, l, 1);
    c.flame(18, 29, l, 1);
    c.finish();
}

// Type 3: a long dragster: needle nose with small wheels, huge slicks and a high rear wing.
void dragster(car_canvas& c) {
    c.sym_tyre(10, 3, 2, 5, true);
    c.sym_row(5, 12, 13, grey(4));
    c.sym_tyre(2, 19, 7, 10, false);
    c.body(0, {1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 4, 4},
           PAINT_1);
    for (int y = 1; y <= 15; y++) c.sym_row(y, 15, 15, PAINT_2_ALT);
    // cockpit cage and driver
    c.sym_rect(13, 16, 15, 19, grey(1));
    c.sym_rect(14, 16, 15, 18, HELMET());
    c.p.set(14, 16, grey(15));
    // engine with chrome blower
    c.sym_rect(13, 20, 15, 24, grey(8));
    c.sym_rect(14, 19, 15, 21, CHROME());
    c.p.set(14, 19, SHINE());
    // side exhaust headers with flames
    for (int k = 0; k < 3; k++) {
        c.p.set(11, 21 + k * 2, CHROME());
        c.p.set(20, 21 + k * 2, CHROME());
        int l = c.flame_len(2);
        if (k == c.phase % 3) l = l > 0 ? l + 1 : 0;
        c.flame(10, 21 + k * 2, l, 0, -1);
        c.flame(21, 21 + k * 2, l, 0, 1);
    }
    // rear wing on struts
    c.sym_rect(9, 28, 15, 30, PAINT_2);
    c.sym_row(29, 10, 15, PAINT_2_ALT);
    c.sym_rect(9, 27, 9, 31, PAINT_1);
    c.finish();
}

// Type 4: a chunky pickup truck: bull bar, cab with light bar, load bed, twin rear wheels.
void truck(car_canvas& c) {
    c.sym_tyre(3, 4, 3, 7, false);
    c.sym_tyre(2, 18, 4, 5, false);  // twin rear axles
    c.sym_tyre(2, 24, 4, 5, false);
    c.body(1, {8,  9,  10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10,
               10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9},
           PAINT_1);
    c.sym_rect(7, 0, 15, 0, CHROME());  // bull bar
    c.sym_row(1, 8, 8, CHROME());
    c.sym_row(2, 8, 9, HEADLIGHT());
    c.sym_row(2, 13, 15, grey(3));  // grille
    c.sym_row(3, 13, 15, grey(5));
    // windscreen and roof
    c.sym_rect(8, 7, 15, 8, GLASS());
    c.sym_row(7, 10, 11, GLASS_LIGHT());
    c.sym_rect(8, 9, 15, 13, PAINT_1);
    c.sym_row(10, 10, 15, PAINT_2_ALT);  // light bar
    c.sym_row(10, 11, 11, HEADLIGHT());
    c.sym_row(14, 8, 15, GLASS());  // rear cab window
    // load bed with ribs, a tarp in the second colour
    c.sym_rect(7, 16, 15, 29, grey(4));
    c.sym_rect(8, 17, 15, 28, PAINT_2);
    for (int y = 18; y <= 27; y += 3) c.sym_row(y, 8, 15, grey(5));
    c.sym_row(30, 8, 10, TAILLIGHT());
    // exhaust stacks behind the cab puff smoke while driving
    c.sym_row(15, 6, 6, CHROME());
    if (c.phase) {
        int v = c.phase == 2 ? grey(9) : grey(7);
        c.p.set(6, 15 + c.phase, v);
        c.p.set(25, 15 + (4 - c.phase) % 4, v);
    }
    c.finish();
}

}  // namespace

bool car_frame_of(int index, int& type, int& steer, int& phase) {
    for (int t = 1; t <= NUM_CAR_TYPES; t++) {
        const car_model& m = car_models[t];
        const int* runs[3] = {m.straight, m.right, m.left};
        for (int s = 0; s < 3; s++)
            for (int k = 0; k < 4; k++)
                if (runs[s][k] == index) {
                    type = t;
                    steer = s;
                    phase = 3 - k;  // the game plays each run from its highest object down
                    return true;
                }
    }
    return false;
}

pixmap draw_car(int type, int steer, int phase, const rgb pal[256]) {
    car_canvas c;
    c.phase = phase;
    c.steer = steer;
    switch (type) {
        case 1:
            coupe(c);
            break;
        case 2:
            sprint(c);
            break;
        case 3:
            dragster(c);
            break;
        default:
            truck(c);
            break;
    }
    return c.p;
}
