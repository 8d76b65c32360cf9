// Sprites: frame animation, box collision, the map-edge bounce, turning toward a target, the
// pool, and the choice of a car's animation frame.
#include <gtest/gtest.h>

#include "race/car_physics.h"
#include "race/sprite.h"
#include "tests/unit/race_test.h"

namespace {

// Headings run from 0 to 255 clockwise from straight up: from (100, 100) a target above gives 0,
// to the right 64, below 128 and to the left 192, and each diagonal lands halfway between, as 96
// for below right. The call returns the heading and also stores it in dir.
TEST(sprite, set_target_dir_points_at_the_target) {
    const struct {
        int tx, ty, dir;
    } cases[] = {
        {100, 50, 0},  {100, 150, 128}, {150, 100, 64}, {50, 100, 192}, {150, 150, 96},
        {50, 50, 224}, {150, 50, 32},   {100, 100, 64},  // the own position: the division's answer
    };
    for (const auto& c : cases) {
        sprite s;
        s.x = s.y = 100;
        EXPECT_EQ(s.set_target_dir(c.tx, c.ty), c.dir) << c.tx << "," << c.ty;
        EXPECT_EQ(s.dir, c.dir);
    }
}

TEST(sprite, animate_steps_every_ani_timing_plus_two_calls) {
    sprite s;
    s.ani_timing = 1;
    int frames[8];
    for (int i = 0; i < 8; i++) frames[i] = 27 + i;
    int steps_at[8] = {};
    int seen = 0;
    // With ani_timing 1 a step comes every third call, so the eight frames are used up by call 24;
    // the later calls show that a non-looping animation, once ended, no longer moves.
    for (int call = 1; call <= 40; call++) {
        const int before = s.frame_point;
        s.animate(frames, 8, false);
        if (s.frame_point != before && seen < 8) steps_at[seen++] = call;
    }
    EXPECT_EQ(steps_at[0], 3);
    EXPECT_EQ(steps_at[1], 6);
    EXPECT_EQ(s.frame_point, 8);  // ended: stays past the table
    EXPECT_EQ(s.framez, 34);      // keeps the last frame

    sprite looping;
    looping.ani_timing = -5;  // as fast as it goes: two calls a frame
    // Eight calls at two per step make four steps through the four-frame table, so the loop wraps
    // frame_point back to 0 and frame 27 shows again.
    for (int call = 0; call < 8; call++) looping.animate(frames, 4, true);
    EXPECT_EQ(looping.frame_point, 0);
    EXPECT_EQ(looping.framez, 27);
}

// Two 32-pixel boxes still collide when one starts exactly 32 pixels from the other, and no longer
// do at 33, along either axis and in either direction; each pair is also checked the other way
// round.
TEST(sprite, boxes_that_touch_collide) {
    const struct {
        int bx, by;
        int hit;
    } cases[] = {{32, 0, 1}, {33, 0, 0}, {0, 32, 1}, {0, -33, 0}, {-32, -32, 1}, {10, 10, 1}};
    for (const auto& c : cases) {
        sprite a, b;
        a.init(1, 0, 0, 32, 32);
        b.init(1, c.bx, c.by, 32, 32);
        EXPECT_EQ(a.sprite_collision(&b), c.hit) << c.bx << "," << c.by;
        EXPECT_EQ(b.sprite_collision(&a), c.hit);
    }
}

TEST(sprite, check_boundries_bounces_off_the_map_edge) {
    const struct {
        int x, y;
        int new_x, new_y;
        int x_vel, y_vel;
        float speed;
    } cases[] = {
        {0, 100, 2, 100, 3, -2, -5.0f},
        {4768, 100, 4766, 100, 3, -2, -5.0f},  // right edge reaches 4800
        {100, -7, 100, 2, -3, 2, -5.0f},
        {100, 4790, 100, 4766, -3, 2, -5.0f},
        {0, 0, 2, 2, 3, 2, 5.0f},  // a corner: two bounces cancel in speed
        {100, 100, 100, 100, -3, -2, 5.0f},
    };
    // A bounce negates the velocity of its axis and the speed, and moves the sprite 2 pixels back
    // inside: x 0 becomes 2, and x 4768, whose right side meets 4800, becomes 4766. A corner
    // bounces on both axes, so the speed is negated twice and ends at 5 again.
    for (const auto& c : cases) {
        sprite s;
        s.init(1, c.x, c.y, 32, 32);
        s.x_vel = -3;
        s.y_vel = -2;
        s.speed = 5.0f;
        s.check_boundries(1, 0, 0, 4800, 4800);
        EXPECT_EQ(s.x, c.new_x) << c.x << "," << c.y;
        EXPECT_EQ(s.y, c.new_y) << c.x << "," << c.y;
        EXPECT_EQ(s.x_vel, c.x_vel) << c.x << "," << c.y;
        EXPECT_EQ(s.y_vel, c.y_vel) << c.x << "," << c.y;
        EXPECT_EQ(s.speed, c.speed) << c.x << "," << c.y;
    }
}

TEST(sprite, spawn_takes_the_first_free_slot_and_a_full_pool_changes_nothing) {
    sprite pool[POOL_SIZE];
    // Slot 0 is marked busy, so the spawn has to skip it; slot 1 then takes the position,
    // velocities, type and item from the arguments, comes out 16 wide, and keeps the heading set
    // on it beforehand.
    pool[0].state = 1;
    pool[1].dir = 77;
    spawn_sprite(POOL_SIZE, pool, 40, 50, 0, 3, -4, 5, 2);
    EXPECT_EQ(pool[1].state, 1);
    EXPECT_EQ(pool[1].type, 5);
    EXPECT_EQ(pool[1].x, 40);
    EXPECT_EQ(pool[1].width, 16);
    EXPECT_EQ(pool[1].x_vel, 3);
    EXPECT_EQ(pool[1].y_vel, -4);
    EXPECT_EQ(pool[1].item, 2);
    EXPECT_EQ(pool[1].dir, 77);  // keeps its heading

    // With every slot busy there is no room, and comparing each type with the copy shows that
    // nothing was overwritten.
    for (sprite& s : pool) s.state = 1;
    sprite before[POOL_SIZE];
    for (int i = 0; i < POOL_SIZE; i++) before[i] = pool[i];
    spawn_sprite(POOL_SIZE, pool, 1, 1, 0, 0, 0, 7, 0);
    for (int i = 0; i < POOL_SIZE; i++) EXPECT_EQ(pool[i].type, before[i].type);
}

TEST(sprite, deystroy_frees_the_slot_but_keeps_heading_and_type) {
    sprite s;
    s.init(7, 10, 20, 16, 16);
    s.angle = 40;
    s.dir = 50;
    s.framez = 52;
    s.deystroy();
    EXPECT_EQ(s.state, 0);
    // Only the sum is checked, so this proves that x, width and framez add up to 0.
    EXPECT_EQ(s.x + s.width + s.framez, 0);
    EXPECT_EQ(s.angle, 40);
    EXPECT_EQ(s.dir, 50);
    EXPECT_EQ(s.type, 7);
}

using car_animation = race_test;

// Still frames depend on the car type and the steering flags: type 1 shows 3 straight, 11 to the
// left and 7 to the right, and with both flags set the left frame wins; type 4 shows 79 whichever
// way it steers.
TEST_F(car_animation, a_stopped_car_shows_its_still_frame_for_the_steering) {
    const struct {
        int type;
        bool left, right;
        int frame;
    } cases[] = {
        {1, false, false, 3}, {1, true, false, 11}, {1, false, true, 7},  {1, true, true, 11},
        {2, true, false, 74}, {3, false, true, 19}, {4, true, false, 79}, {4, false, true, 79},
    };
    for (const auto& c : cases) {
        place_car(0, c.type, 500, 500);
        rs->player_controller[0].left_flag = c.left;
        rs->player_controller[0].right_flag = c.right;
        animate_car(*rs, 0);
        EXPECT_EQ(rs->car[0].framez, c.frame) << c.type;
    }
}

TEST_F(car_animation, a_faster_car_changes_frame_sooner) {
    const struct {
        float speed;
        int ticks_per_frame;
    } cases[] = {{1.0f, 6}, {2.0f, 4}, {4.0f, 3}, {10.0f, 2}, {-1.0f, 2}};
    for (const auto& c : cases) {
        player& car = place_car(0, 1, 500, 500);
        car.speed = c.speed;
        // A nonzero velocity makes the car move, so the speed-paced animation runs instead of the
        // still frame.
        car.x_vel = 1;
        animate_car(*rs, 0);  // the first call shows the table's first frame
        int change_at[3] = {}, changes = 0, last = car.framez;
        for (int t = 1; t <= 30 && changes < 3; t++) {
            animate_car(*rs, 0);
            if (car.framez != last) change_at[changes++] = t;
            last = car.framez;
        }
        // Only the gap between the second and third changes is compared, leaving out the first
        // interval after the opening frame; a negative speed paces the frames as fast as a speed
        // of 10.
        EXPECT_EQ(change_at[2] - change_at[1], c.ticks_per_frame) << c.speed;
    }
    // Moved without speed (a bump): the quickest animation, without a division by zero.
    player& car = place_car(0, 1, 500, 500);
    car.y_vel = 2;
    animate_car(*rs, 0);
    EXPECT_LT(car.ani_timing, 0);
}

}  // namespace
