// The scrolling view: centring the camera, the tile range it covers, pushing it along with a
// car, and its buffers.
#include <allegro.h>
#include <gtest/gtest.h>

#include "race/screen_class.h"

namespace {

// A 640 x 480 view over the 4800 x 4800 map, without buffers (the camera is pure arithmetic).
screen_class view_at(int x1, int y1) {
    screen_class v;
    v.buffer_w = 640;
    v.buffer_h = 480;
    v.tile_width = v.tile_height = 32;
    v.border_width = v.border_height = 4800;
    v.visible_x1 = x1;
    v.visible_y1 = y1;
    v.visible_x2 = x1 + 640;
    v.visible_y2 = y1 + 480;
    return v;
}

TEST(screen_class, camera_on_sprite_centres_and_stays_on_the_map) {
    const struct {
        int x, y, x1, y1, x2, y2;
    } cases[] = {
        {2400, 2400, 2080, 2160, 2720, 2640},
        {100, 100, 1, 1, 641, 481},  // a negative corner becomes 1, not 0
        {4790, 4790, 4160, 4320, 4800, 4800},
        {320, 240, 0, 0, 640, 480},
    };
    for (const auto& c : cases) {
        screen_class v = view_at(0, 0);
        v.camera_on_sprite(c.x, c.y);
        EXPECT_EQ(v.visible_x1, c.x1) << c.x;
        EXPECT_EQ(v.visible_y1, c.y1) << c.y;
        EXPECT_EQ(v.visible_x2, c.x2) << c.x;
        EXPECT_EQ(v.visible_y2, c.y2) << c.y;
    }
}

TEST(screen_class, adjust_scroll_vars_derives_the_range_before_pulling_back) {
    const struct {
        int x1, x2;
        int tile1, offset1, tile2;
        int new_x1, new_x2;
    } cases[] = {
        {100, 740, 3, 4, 24, 100, 740},
        {96, 736, 3, 0, 23, 96, 736},
        {-3, 637, 0, -3, 20, 0, 640},            // truncation toward zero, then pulled back
        {4170, 4810, 130, 10, 151, 4160, 4800},  // one column past the map for one frame
    };
    for (const auto& c : cases) {
        screen_class v = view_at(0, 0);
        v.visible_x1 = c.x1;
        v.visible_x2 = c.x2;
        v.adjust_scroll_vars();
        EXPECT_EQ(v.visible_tile_x1, c.tile1) << c.x1;
        EXPECT_EQ(v.visible_offset_x1, c.offset1) << c.x1;
        EXPECT_EQ(v.visible_tile_x2, c.tile2) << c.x1;
        EXPECT_EQ(v.visible_x1, c.new_x1) << c.x1;
        EXPECT_EQ(v.visible_x2, c.new_x2) << c.x1;
    }
}

TEST(screen_class, the_camera_is_pushed_by_a_car_past_the_middle) {
    enum op { UP, DOWN, LEFT, RIGHT };
    const struct {
        op dir;
        int camera_x1, camera_y1;
        int car, speed;
        int moved;  // how far the camera moved along the axis
    } cases[] = {
        {UP, 1000, 1000, 1240, -5, -5},  // exactly half the height: inclusive
        {UP, 1000, 1000, 1241, -5, 0},
        {UP, 0, 0, 100, -5, 0},          // already at the top
        {DOWN, 1000, 1000, 1241, 5, 5},  // 239 from the bottom edge: less than half
        {DOWN, 1000, 1000, 1240, 5, 0},  // exactly half: strict
        {LEFT, 1000, 1000, 1319, -7, -7},
        {LEFT, 1000, 1000, 1320, -7, 0},  // exactly half the width: strict
        {RIGHT, 1000, 1000, 1321, 7, 7},
        {RIGHT, 4160, 1000, 4700, 7, 0},  // the right edge is at the border
    };
    for (const auto& c : cases) {
        screen_class v = view_at(c.camera_x1, c.camera_y1);
        switch (c.dir) {
            case UP:
                v.check_scroll_up(c.car, c.speed);
                break;
            case DOWN:
                v.check_scroll_down(c.car, c.speed);
                break;
            case LEFT:
                v.check_scroll_left(c.car, c.speed);
                break;
            case RIGHT:
                v.check_scroll_right(c.car, c.speed);
                break;
        }
        const bool vertical = c.dir == UP || c.dir == DOWN;
        const int moved = vertical ? v.visible_y1 - c.camera_y1 : v.visible_x1 - c.camera_x1;
        const int span = vertical ? v.visible_y2 - v.visible_y1 : v.visible_x2 - v.visible_x1;
        EXPECT_EQ(moved, c.moved) << "case dir " << c.dir << " car " << c.car;
        EXPECT_EQ(span, vertical ? 480 : 640);
    }
}

TEST(screen_class, buffers_are_memory_bitmaps_without_a_graphics_mode) {
    screen_class v;
    v.init_scroll_screen(0, 240, 640, 240, 32, 32, 4800, 4800);
    ASSERT_NE(v.screen1, nullptr);
    ASSERT_NE(v.screen2, nullptr);
    EXPECT_EQ(v.screen1->w, 640);
    EXPECT_EQ(v.screen1->h, 240);
    EXPECT_EQ(v.screen2->w, 704);
    EXPECT_EQ(v.screen2->h, 304);
    EXPECT_TRUE(v.exist);
    EXPECT_EQ(v.buffer_y, 240);
    EXPECT_EQ(v.visible_x2, 640);
    putpixel(v.screen2, 3, 3, 9);
    v.clear_buffers();
    EXPECT_EQ(getpixel(v.screen2, 3, 3), 0);
    v.deystroy_screen();
    EXPECT_EQ(v.screen1, nullptr);
    v.deystroy_screen();  // twice is harmless
}

}  // namespace
