// The fast way's kept pictures: a masked picture drawn from its runs, a picture turned by every
// whole angle, and a car recoloured and turned give exactly Allegro's pixels, wherever they lie
// (inside the buffer, cut by each edge, under a narrower clip rectangle), drawn again from what
// was kept, and after what they were made from changed: the car's colours, its frame's pixels
// in place (a data file loaded anew at the same address).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/drawing_way.h"

namespace {

constexpr int W = 120, H = 90;  // the target buffer

// A picture of w x h with a pattern of colours (2, 3, 11 and 15 among them, the colours a car is
// recoloured in) and transparent pixels.
BITMAP* patterned(int w, int h, int seed) {
    BITMAP* b = create_bitmap_ex(8, w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const int v = (x * 7 + y * 13 + seed) % 23;
            b->line[y][x] = v < 5 ? 0 : v == 5 ? 2 : v == 6 ? 3 : v == 7 ? 11 : v == 8 ? 15 : v;
        }
    return b;
}

std::vector<unsigned char> pixels(BITMAP* b) {
    std::vector<unsigned char> p;
    for (int y = 0; y < b->h; y++) p.insert(p.end(), b->line[y], b->line[y] + b->w);
    return p;
}

struct place {
    const char* what;
    int x, y;     // the picture's top-left corner
    bool narrow;  // a clip rectangle inside the buffer
};
// Inside, cut by each edge, under the narrow clip, and wholly outside.
const place places[] = {
    {"inside", 40, 30, false},
    {"cut by the left edge", -9, 30, false},
    {"cut by the right edge", 105, 30, false},
    {"cut by the top edge", 40, -12, false},
    {"cut by the bottom edge", 40, 80, false},
    {"in a corner", -14, -14, false},
    {"under a narrow clip", 8, 6, true},
    {"outside", 300, 30, false},
};

class kept_pictures : public ::testing::Test {
   protected:
    void SetUp() override {
        plain = create_bitmap_ex(8, W, H);
        fast = create_bitmap_ex(8, W, H);
    }
    void TearDown() override {
        destroy_bitmap(plain);
        destroy_bitmap(fast);
        forget_kept_pictures();
    }
    // Both buffers alike (not cleared), with the same clip rectangle.
    void start(bool narrow) {
        for (BITMAP* b : {plain, fast}) {
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++)
                    b->line[y][x] = static_cast<unsigned char>(100 + (x ^ y) % 50);
            if (narrow)
                set_clip_rect(b, 10, 8, W - 12, H - 9);
            else
                set_clip_rect(b, 0, 0, W - 1, H - 1);
        }
    }
    // The first pixel where the two buffers differ, as text; empty when they match.
    std::string difference() {
        const std::vector<unsigned char> a = pixels(plain), b = pixels(fast);
        for (size_t i = 0; i < a.size(); i++)
            if (a[i] != b[i])
                return "(" + std::to_string(i % W) + ", " + std::to_string(i / W) + ")";
        return "";
    }
    BITMAP* plain = nullptr;
    BITMAP* fast = nullptr;
};

TEST_F(kept_pictures, a_masked_picture_draws_what_draw_sprite_draws) {
    BITMAP* pictures[] = {patterned(32, 32, 1), patterned(17, 9, 4)};
    for (BITMAP* p : pictures)
        for (int again = 0; again < 2; again++)
            for (const place& at : places) {
                start(at.narrow);
                plain_way.sprite(plain, p, at.x, at.y);
                fast_way.sprite(fast, p, at.x, at.y);
                EXPECT_EQ(difference(), "") << p->w << " x " << p->h << " " << at.what;
            }
    for (BITMAP* p : pictures) destroy_bitmap(p);
}

TEST_F(kept_pictures, a_turned_picture_draws_what_allegro_turns_at_every_angle) {
    // The two pivots the race uses: rotate_sprite's exact centre (a half pixel for an odd size)
    // and a whole-pixel centre; at the picture's size, grown, and between whole angles.
    BITMAP* pictures[] = {patterned(32, 32, 2), patterned(15, 21, 5)};
    for (BITMAP* p : pictures)
        for (int pivot = 0; pivot < 2; pivot++)
            for (const place& at : places)
                for (int angle = 0; angle < 256; angle++) {
                    const fixed cx = pivot ? p->w / 2 * 65536 : p->w * 32768;
                    const fixed cy = pivot ? p->h / 2 * 65536 : p->h * 32768;
                    fixed scale = 0x10000, turn = itofix(angle);
                    if (angle % 64 == 5) scale = ftofix(1.4);  // grown, as for a jump
                    if (angle % 64 == 9) turn += 0x4000;       // between whole angles
                    const pivot_at where = {
                        at.x * 65536 + cx, at.y * 65536 + cy, cx, cy, turn, scale};
                    start(at.narrow);
                    plain_way.pivot(plain, p, where);
                    fast_way.pivot(fast, p, where);
                    ASSERT_EQ(difference(), "") << p->w << " x " << p->h << " pivot " << pivot
                                                << " " << at.what << " angle " << angle;
                }
    // Drawn again from the kept runs.
    for (BITMAP* p : pictures)
        for (int angle = 0; angle < 256; angle += 37) {
            const pivot_at where = {50 * 65536,   40 * 65536,    p->w * 32768,
                                    p->h * 32768, itofix(angle), 0x10000};
            start(false);
            plain_way.pivot(plain, p, where);
            fast_way.pivot(fast, p, where);
            EXPECT_EQ(difference(), "") << "again, angle " << angle;
        }
    for (BITMAP* p : pictures) destroy_bitmap(p);
}

TEST_F(kept_pictures, a_car_is_recoloured_anew_when_its_colours_or_frame_change) {
    static COLOR_MAP colours;
    for (int i = 0; i < PAL_SIZE; i++) colours.data[0][i] = static_cast<unsigned char>(i);
    COLOR_MAP* old_map = color_map;
    color_map = &colours;
    BITMAP* frame = patterned(32, 32, 3);
    BITMAP* plain_buffer = create_bitmap_ex(8, 32, 32);
    BITMAP* fast_buffer = create_bitmap_ex(8, 32, 32);
    const struct {
        const char* what;
        int colour_1, colour_2, colour_9;  // what 2 and 3, 11 and 15, and 9 become
        bool repaint;                      // the frame's pixels changed in place
    } steps[] = {
        {"first colours", 40, 50, 9, false},
        {"drawn again", 40, 50, 9, false},
        {"a new first colour", 41, 50, 9, false},
        {"a new second colour", 41, 90, 9, false},
        {"the first colours back", 40, 50, 9, false},
        {"another colour of the row", 40, 50, 200, false},
        {"the frame repainted", 40, 50, 9, true},
    };
    for (const auto& step : steps) {
        colours.data[0][2] = colours.data[0][3] = static_cast<unsigned char>(step.colour_1);
        colours.data[0][11] = colours.data[0][15] = static_cast<unsigned char>(step.colour_2);
        colours.data[0][9] = static_cast<unsigned char>(step.colour_9);
        if (step.repaint)
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++)
                    if (frame->line[y][x] > 20) frame->line[y][x] = 2;
        for (int angle : {0, 64, 100}) {
            const pivot_at where = {40 * 65536, 30 * 65536,    16 * 65536,
                                    16 * 65536, itofix(angle), 0x10000};
            start(false);
            clear_to_color(plain_buffer, 7);
            clear_to_color(fast_buffer, 7);
            plain_way.pivot_car(plain, plain_buffer, frame, where);
            fast_way.pivot_car(fast, fast_buffer, frame, where);
            EXPECT_EQ(difference(), "") << step.what << ", angle " << angle;
            EXPECT_EQ(pixels(fast_buffer), pixels(plain_buffer)) << "the buffer left clear";
        }
    }
    destroy_bitmap(frame);
    destroy_bitmap(plain_buffer);
    destroy_bitmap(fast_buffer);
    color_map = old_map;
}

}  // namespace
