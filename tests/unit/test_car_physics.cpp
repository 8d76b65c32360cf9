// Car handling: tile effects, pedals and coasting, steering and the skid model, jumps and
// spin-outs, and bumps between cars. Cars are placed by hand and driven by setting their
// controller flags, one car-update step at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/datafiles.h"
#include "race/car_physics.h"
#include "race/weapons.h"
#include "tests/unit/race_test.h"

namespace {

// Fixture for the car tests: two racers, weapons off, and a map filled with tile 1. Tests that
// need other ground refill the map or call apply_tile_effect directly.
struct car_physics : race_test {
    void SetUp() override {
        race_test::SetUp();
        num_racers = 2;
        weapons = false;
        fill_map(1);
    }
    // memset writes tile into every byte, so each cell holds the tile value only while tile_map
    // cells are one byte wide and tile is 0..255.
    static void fill_map(int tile) {
        std::memset(race_track.tile_map, tile, sizeof race_track.tile_map);
    }
    // Reads through rs on each call, so it follows the race_state that a test has just replaced. A
    // reference kept from before the replacement would dangle.
    controller& ctl(int i = 0) { return rs->player_controller[i]; }
    // Holds the pedals for one pass of the ground block.
    void ground(bool throttle, bool brake, int i = 0) {
        ctl(i).button1_flag = throttle;
        ctl(i).button2_flag = brake;
        car_ground_block(*rs, i);
    }
    // Counts live sprites (state nonzero) of one type across the whole object pool, whichever car
    // spawned them.
    int objects_of_type(int type) const {
        int n = 0;
        for (const sprite& o : rs->obj) n += o.state != 0 && o.type == type;
        return n;
    }
};

TEST_F(car_physics, every_tile_group_has_its_effect) {
    // Turned on so that the start tile, 20, can hand out an item; the fixture turns weapons off.
    weapons = true;
    const struct {
        int tile;
        float accel;
        int top_speed;
        float speed;
        int x_vel, y_vel;
        bool jumping, spin_out, hydroplane, skid;
    } cases[] = {
        // Untouched values are the sentinels accel 9, top speed 99, speed 5, velocity (3, -4).
        {0, 0.4f, 15, 5, 3, -4, false, false, false, false},
        {9, 0.4f, 15, 5, 3, -4, false, false, false, false},
        {10, 0.7f, 10, 5, 3, -4, false, false, false, false},
        {13, 0.7f, 10, 5, 3, -4, false, false, false, false},
        {14, 0.9f, 5, 5, 3, -4, false, false, false, false},
        {17, 0.9f, 5, 5, 3, -4, false, false, false, false},
        {18, 0.9f, 10, 5, 3, -4, false, false, false, false},
        {19, 0.9f, 3, 5, 3, -4, false, false, false, false},
        {20, 0.4f, 15, 5, 3, -4, false, false, false, false},
        {21, 0.4f, 15, 5, 3, -4, true, false, false, false},
        {24, 0.4f, 15, 5, 3, -4, true, false, false, false},
        {25, 4.0f, 30, 30, 3, -4, false, false, false, false},
        {32, 4.0f, 30, 30, 3, -4, false, false, false, false},
        {33, 9, 99, 5, 3, -4, false, true, false, true},
        {34, 9, 99, 5, 3, -4, false, true, true, false},
        {35, 9, 99, 5, -3, 4, false, false, false, false},
        {36, 9, 99, 2, 3, -4, false, false, false, false},
        {37, 9, 99, 5, 3, -4, false, false, false, false},
        {255, 9, 99, 5, 3, -4, false, false, false, false},
    };
    // Groups read from the table: 0..9 and 20..24 give accel 0.4 and limit 15, with 21..24 also
    // starting a jump; 10..13 give 0.7 and 10; 14..17 give 0.9 and 5; 18 gives 0.9 and 10; 19
    // gives 0.9 and 3; 25..32 boost to 4.0 and 30 and set speed to 30; 33 spins and skids; 34
    // spins and hydroplanes; 35 reverses velocity; 36 cuts speed to 2; 37 and 255 change nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tile " << c.tile);
        // A fresh race_state for each tile, so an item, a jump or a sprite from the previous case
        // cannot carry over.
        rs = std::make_unique<race_state>();
        player& car = place_car(0, 1, 1000, 1000);
        car.accel = 9;
        car.top_speed = 99;
        car.speed = 5;
        car.x_vel = 3;
        car.y_vel = -4;
        // The glue case starts the car spinning, so the expected false shows that the tile ended
        // the spin.
        car.spin_out = c.tile == 36;  // glue ends a spin
        apply_tile_effect(*rs, 0, c.tile);
        EXPECT_FLOAT_EQ(car.accel, c.accel);
        EXPECT_EQ(car.top_speed, c.top_speed);
        EXPECT_FLOAT_EQ(car.speed, c.speed);
        EXPECT_EQ(car.x_vel, c.x_vel);
        EXPECT_EQ(car.y_vel, c.y_vel);
        EXPECT_EQ(car.jumping, c.jumping);
        EXPECT_EQ(car.spin_out, c.spin_out);
        EXPECT_EQ(car.hydroplane, c.hydroplane);
        EXPECT_EQ(car.skid_flag, c.skid);
        EXPECT_EQ(car.item != 0, c.tile == 20);  // the start tile hands out an item
    }
}

TEST_F(car_physics, rough_ground_throws_dust_at_speed_paced_by_the_cooldown) {
    const struct {
        int tile;
        float speed;
        bool cooling;
        int dust;
    } cases[] = {{14, 9, false, 1}, {19, 9, false, 1}, {14, 8, false, 0},
                 {14, 9, true, 0},  {18, 9, false, 0}, {12, 9, false, 0}};
    // Tiles 14 and 19 throw dust at speed 9 but not at 8, and never while the cooldown runs. Tiles
    // 18 and 12 never throw dust, even at speed.
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, 1, 1000, 1000);
        car.speed = c.speed;
        // shot_delay doubles as the dust cooldown; true means it is still running.
        car.shot_delay = c.cooling;
        apply_tile_effect(*rs, 0, c.tile);
        EXPECT_EQ(objects_of_type(OBJ_DUST), c.dust) << c.tile << " " << c.speed;
        if (c.dust) {
            // Throwing dust starts the cooldown, which paces the next puff.
            EXPECT_TRUE(car.shot_delay);
        }
    }
}

TEST_F(car_physics, throttle_climbs_to_just_below_the_limit_and_coasting_stops_exactly) {
    player& car = place_car(0, 1, 2000, 2000, true);
    // With no pedal held, a car at rest stays at exactly 0 rather than drifting negative.
    ground(false, false);
    EXPECT_EQ(car.speed, 0);
    for (int t = 0; t < 100; t++) ground(true, false);
    // 100 ticks at 0.4 a tick on tile 1 settle within one step below the limit of 15, between 14.6
    // and 15.
    EXPECT_LT(car.speed, 15);
    EXPECT_GT(car.speed, 15 - 0.4f - 1e-4f);
    EXPECT_FALSE(car.reverse);
    int ticks = 0;
    // The cap of 100 ticks keeps a car that never stops from hanging the test; the tick count
    // check then fails.
    while (car.speed > 0 && ticks < 100) {
        ground(false, false);
        ticks++;
        EXPECT_GE(car.speed, 0);
    }
    EXPECT_EQ(car.speed, 0);
    EXPECT_EQ(ticks, 37);  // 14.8 at 0.4 a tick
}

TEST_F(car_physics, braking_from_rest_reverses_up_to_the_limit_and_coasts_back_to_zero) {
    // Car type 3, whose reverse limit in this test is 17, reached in steps of 0.7.
    player& car = place_car(0, 3, 2000, 2000, true);
    // Braking from rest goes straight into reverse: the speed turns negative and the reverse flag
    // is set on the first tick.
    ground(false, true);
    EXPECT_LT(car.speed, 0);
    EXPECT_TRUE(car.reverse);
    for (int t = 0; t < 100; t++) ground(false, true);
    EXPECT_GT(car.speed, -17);
    EXPECT_LT(car.speed, -17 + 0.7f + 1e-4f);
    // Coasting in reverse climbs back to exactly 0, not past it.
    for (int t = 0; t < 100; t++) ground(false, false);
    EXPECT_EQ(car.speed, 0);
    // Throttle from rest clears the reverse flag.
    ground(true, false);
    EXPECT_FALSE(car.reverse);
}

TEST_F(car_physics, slow_ground_brakes_a_fast_car_toward_its_lower_limit) {
    // Tile 12 is in the 10..13 group, with limit 10 and accel 0.7.
    fill_map(12);
    const struct {
        bool throttle;
        float loss;
    } cases[] = {{true, 0.7f}, {false, 1.4f}};
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, 1, 2000, 2000, true);
        car.speed = 14;
        // A car above the limit loses one step (0.7) with the throttle held and two steps (1.4)
        // without it.
        ground(c.throttle, false);
        EXPECT_NEAR(car.speed, 14 - c.loss, 1e-4) << c.throttle;
        EXPECT_EQ(car.top_speed, 10);
    }
}

TEST_F(car_physics, a_booster_with_the_throttle_held_runs_at_twice_the_limit_less_one_step) {
    fill_map(25);
    player& car = place_car(0, 1, 2000, 2000, true);
    // Tile 25 sets limit 30 and accel 4.0: speed 10 becomes 2 × 15 − 4 = 26, not 30.
    car.speed = 10;
    ground(true, false);
    EXPECT_FLOAT_EQ(car.speed, 26);
}

TEST_F(car_physics, steering_turns_a_moving_car_and_skids_above_a_third_of_its_limit) {
    const struct {
        int type;
        float speed;
        bool left;
        int angle;
        bool skid;
    } cases[] = {
        {3, 0, false, 100, false},   {3, 0, true, 100, false}, {3, 5, false, 102, false},
        {3, 5.1f, false, 102, true}, {3, 6, true, 98, true},   {2, 4, true, 96, false},
        {2, 6, false, 104, true},
    };
    // Car type 3 turns 2 a tick and type 2 turns 4. Right raises the angle and left lowers it. At
    // speed 0 neither turns. For type 3 the skid threshold lies between 5 and 5.1, and for type 2
    // between 4 and 6.
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, c.type, 2000, 2000);
        car.angle = 100;
        car.speed = c.speed;
        // The skid flag is cleared first, so a true result is the one this call set.
        car.skid_flag = false;
        ctl().left_flag = c.left;
        ctl().right_flag = !c.left;
        car_steering(*rs, 0);
        EXPECT_EQ(car.angle, c.angle) << c.type << " " << c.speed;
        EXPECT_EQ(car.skid_flag, c.skid) << c.type << " " << c.speed;
    }
    // Left at standstill clears a skid; right at standstill leaves it.
    player& car = place_car(0, 1, 2000, 2000);
    car.skid_flag = true;
    ctl().left_flag = false;
    ctl().right_flag = true;
    car_steering(*rs, 0);
    EXPECT_TRUE(car.skid_flag);
    ctl().left_flag = true;
    ctl().right_flag = false;
    car_steering(*rs, 0);
    EXPECT_FALSE(car.skid_flag);
}

TEST_F(car_physics, below_a_third_of_the_limit_velocity_follows_the_heading_at_once) {
    // The degree factor 0.017453277 leaves axis-aligned speeds a hair short: truncated, 4
    // becomes 3.
    const struct {
        int angle;
        float speed;
        int x_vel, y_vel;
    } cases[] = {{0, 4, 0, -3},  {64, 4, 3, 0},    {128, 4, 0, 3}, {192, 4, -3, 0},
                 {32, 4, 2, -2}, {96, 4.5f, 3, 3}, {0, 0, 0, 0}};
    // The heading runs 256 to a turn: 0 is up (y negative), 64 right, 128 down and 192 left.
    // Velocity is speed along the heading, truncated: at angle 32, 4 × 0.707 ≈ 2.83 gives (2, −2);
    // at angle 96, 4.5 × 0.707 ≈ 3.18 gives (3, 3).
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, 1, 2000, 2000);
        car.angle = c.angle;
        car.speed = c.speed;
        car_velocity(car);
        EXPECT_EQ(car.x_vel, c.x_vel) << c.angle;
        EXPECT_EQ(car.y_vel, c.y_vel) << c.angle;
    }
}

TEST_F(car_physics, a_skidding_car_turns_its_velocity_by_one_pixel_a_tick) {
    player& car = place_car(0, 1, 2000, 2000);
    car.speed = 12;  // above 15 / 3: the skid model
    car.angle = 64;  // now facing right, still moving up
    car.x_vel = 0;
    car.y_vel = -12;
    // The previous velocity is seeded equal to the current one, so the skid starts from straight
    // up with nothing to blend.
    car.old_x_vel = 0;
    car.old_y_vel = -12;
    int last_x = car.x_vel, last_y = car.y_vel;
    // Each tick the velocity moves at most one pixel per axis toward the new heading. After 20
    // ticks it has swung from (0, −12) to (11, 0).
    for (int t = 0; t < 20; t++) {
        car_velocity(car);
        EXPECT_LE(std::abs(car.x_vel - last_x), 1);
        EXPECT_LE(std::abs(car.y_vel - last_y), 1);
        last_x = car.x_vel;
        last_y = car.y_vel;
    }
    EXPECT_EQ(car.x_vel, 11);
    EXPECT_EQ(car.y_vel, 0);
    car.hydroplane = true;  // a hydroplaning car keeps its velocity whatever the heading
    car.angle = 192;
    car_velocity(car);
    EXPECT_EQ(car.x_vel, 11);
}

TEST_F(car_physics, a_car_in_the_air_neither_steers_nor_feels_the_ground) {
    // Oil under the car. It would spin a grounded car, so an unspun car proves the tile was
    // ignored.
    fill_map(33);
    player& car = place_car(0, 1, 2000, 2000, true);
    // Any z above 1.0 counts as airborne here; 1.0 is the ground height that the jump test lands
    // on.
    car.z = 1.2f;
    car.speed = 8;
    car.angle = 40;
    ctl().right_flag = true;
    // With the throttle held, the speed must still stay at 8: no acceleration in the air.
    ground(true, false);
    EXPECT_EQ(car.angle, 40);
    EXPECT_FALSE(car.spin_out);
    EXPECT_EQ(car.speed, 8);
}

TEST_F(car_physics, jumps_rise_with_speed_and_hold_the_controls_until_landing) {
    const struct {
        float speed;
        int rise_min, rise_max;
    } cases[] = {{5, 2, 3}, {11, 2, 3}, {30, 39, 41}};  // slower than 7 jumps as 11
    // Speeds 5 and 11 rise for 2 or 3 ticks, and speed 30 for 39 to 41. The fall takes within 2
    // ticks of the rise, and the controls stay locked for the whole flight.
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, 1, 2000, 2000);
        car.speed = c.speed;
        car.jumping = true;
        int rise = 0, fall = 0;
        // Both loops stop at 100 ticks, so a car that never lands fails the count checks instead
        // of hanging.
        while (car.jumping && rise < 100) {
            car_jump_and_spin(*rs, 0);
            rise++;
            EXPECT_TRUE(ctl().ignore_control);
        }
        while (car.z > 1.0f && fall < 100) {
            EXPECT_TRUE(ctl().ignore_control);
            car_jump_and_spin(*rs, 0);
            fall++;
        }
        EXPECT_GE(rise, c.rise_min) << c.speed;
        EXPECT_LE(rise, c.rise_max) << c.speed;
        EXPECT_NEAR(fall, rise, 2) << c.speed;
        // The landing sets z to exactly 1.0, so the fall loop ends on equality and not on
        // overshoot.
        EXPECT_EQ(car.z, 1.0f);
        EXPECT_FALSE(ctl().ignore_control);
    }
}

TEST_F(car_physics, a_spin_lasts_43_ticks_on_the_ground_and_never_ends_in_the_air) {
    player& car = place_car(0, 1, 2000, 2000);
    car.spin_out = true;
    int ticks = 0;
    // The spin is left to run out on its own; the cap stops a spin that never ends.
    while (car.spin_out && ticks < 100) {
        car_jump_and_spin(*rs, 0);
        ticks++;
    }
    EXPECT_EQ(ticks - 1, 43);  // the 44th call only ends it
    // The angle went up 6 a tick: 43 × 6 = 258. It is left above 255 because car_begin_tick does
    // the wrapping.
    EXPECT_EQ(car.angle, 258);
    EXPECT_EQ(car.speed, 3.0f);  // a stopped car spins at speed 3
    EXPECT_FALSE(ctl().ignore_control);

    // In the air the counter keeps stepping (300 to 306) but the spin is not ended, even past the
    // count that ends a spin on the ground.
    car.spin_out = true;
    car.spin_out_counter = 300;
    car.z = 1.5f;
    car_jump_and_spin(*rs, 0);
    EXPECT_TRUE(car.spin_out);
    EXPECT_EQ(car.spin_out_counter, 306);
}

TEST_F(car_physics, a_fast_spin_smokes_and_a_skidding_spin_slows) {
    player& car = place_car(0, 1, 2000, 2000);
    car.spin_out = true;
    // Above the smoke speed and skidding, so one tick both smokes and slows.
    car.speed = 12;
    car.skid_flag = true;
    car_jump_and_spin(*rs, 0);
    EXPECT_EQ(objects_of_type(OBJ_SMOKE), 1);
    EXPECT_TRUE(car.shot_delay);
    // A skidding spin takes 0.2 a tick off a forward car.
    EXPECT_NEAR(car.speed, 11.8f, 1e-5);
    // In reverse the same 0.2 is added instead, bringing 11.8 back to 12.
    car.reverse = true;
    car_jump_and_spin(*rs, 0);
    EXPECT_NEAR(car.speed, 12.0f, 1e-5);
    EXPECT_EQ(objects_of_type(OBJ_SMOKE), 1);  // the cooldown runs
}

TEST_F(car_physics, oil_shifts_the_car_down_and_right_and_water_makes_a_slow_car_drift) {
    // Oil moves the car by a random 0..16 pixels right and down on each axis. Twenty seeds check
    // that the range holds.
    for (unsigned seed = 1; seed <= 20; seed++) {
        srand(seed);
        player& car = place_car(0, 1, 1000, 1000);
        apply_tile_effect(*rs, 0, 33);
        EXPECT_GE(car.x, 1000);
        EXPECT_LE(car.x, 1016);
        EXPECT_GE(car.y, 1000);
        EXPECT_LE(car.y, 1016);
    }
    player& car = place_car(0, 1, 1000, 1000);
    car.speed = 1;
    // On water, a car at speed 1 gets velocity (1, 1) whatever its heading.
    apply_tile_effect(*rs, 0, 34);
    EXPECT_EQ(car.x_vel, 1);
    EXPECT_EQ(car.y_vel, 1);
}

TEST_F(car_physics, the_heading_wraps_once_a_tick_and_the_cooldown_takes_ten_ticks) {
    const struct {
        int angle, wrapped;
    } cases[] = {{258, 0}, {256, 0}, {255, 255}, {-1, 255}, {-7, 255}};
    // Wrapping is not modular: 256 and above become 0, and any negative angle becomes 255.
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, 1, 1000, 1000);
        car.angle = c.angle;
        car_begin_tick(*rs, 0);
        EXPECT_EQ(car.angle, c.wrapped) << c.angle;
    }
    player& car = place_car(0, 1, 1000, 1000);
    car.shot_delay = true;
    int blocked = 0;
    // The count includes the call that clears the flag: 11 calls for a ten-tick cooldown.
    while (car.shot_delay && blocked < 50) {
        car_begin_tick(*rs, 0);
        blocked++;
    }
    EXPECT_EQ(blocked, 11);
}

TEST_F(car_physics, bumping_cars_trade_velocity_along_the_nose_axis) {
    const struct {
        int angle;
        bool reverse;
        int i_x_vel, i_y_vel, j_x_vel, j_y_vel;
        float i_speed, j_speed;
        bool turns;
    } cases[] = {
        {0, false, 8, -5, 0, -1, 9, 6, true},     // nose up: y halves, the other gets a quarter
        {130, false, 8, -5, 0, -1, 9, 6, true},   // nose down
        {64, false, 4, -10, 1, 0, 9, 6, true},    // nose right: x
        {200, true, 4, -10, 1, 0, 10, 5, true},   // in reverse: no speed traded
        {32, false, 4, -5, 1, -1, 10, 5, false},  // at a slant: both halve
    };
    // Car a is at (1000, 1000) with velocity (8, −10) and speed 10. Car b is 10 pixels off on each
    // axis, with speed 5. Headed forward on an axis, a trades one unit of speed to b (10 and 5
    // become 9 and 6). In reverse, or on a slant, the speeds stay.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        rs = std::make_unique<race_state>();
        player& a = place_car(0, 1, 1000, 1000);
        // Ten pixels apart on each axis, close enough to touch.
        player& b = place_car(1, 1, 1010, 1010);
        a.angle = c.angle;
        a.reverse = c.reverse;
        a.x_vel = 8;
        a.y_vel = -10;
        a.speed = 10;
        b.speed = 5;
        car_collisions(*rs, 0);
        EXPECT_EQ(a.x_vel, c.i_x_vel);
        EXPECT_EQ(a.y_vel, c.i_y_vel);
        EXPECT_EQ(b.x_vel, c.j_x_vel);
        EXPECT_EQ(b.y_vel, c.j_y_vel);
        EXPECT_FLOAT_EQ(a.speed, c.i_speed);
        EXPECT_FLOAT_EQ(b.speed, c.j_speed);
        EXPECT_GE(a.angle, c.angle);  // a random nudge of 0..14 with the nose on an axis
        EXPECT_LT(a.angle, c.turns ? c.angle + 15 : c.angle + 1);
        // The bump also shakes car a by up to 31 pixels on each axis.
        EXPECT_LE(std::abs(a.x - 1000), 31);  // shaken
        EXPECT_LE(std::abs(a.y - 1000), 31);
        EXPECT_TRUE(soundfx[SND_CRASH].queue_sound);
    }
}

TEST_F(car_physics, a_car_high_in_a_jump_passes_over_and_car_0_recentres_its_view) {
    // Car 0's view buffer is 640 wide, so recentring puts visible_x1 half a buffer, 320 pixels,
    // left of the car.
    rs->player_screen[0].buffer_w = 640;
    rs->player_screen[0].buffer_h = 480;
    rs->player_screen[0].border_width = rs->player_screen[0].border_height = 4800;
    player& a = place_car(0, 1, 1000, 1000);
    player& b = place_car(1, 1, 1010, 1010);
    a.y_vel = -10;
    // At z 1.5 car a is high enough to pass over b: its velocity and car 0's view are left alone.
    a.z = 1.5f;
    car_collisions(*rs, 0);
    EXPECT_EQ(a.y_vel, -10);
    EXPECT_EQ(rs->player_screen[0].visible_x1, 0);
    // At 1.4 over a grounded car they do collide: y_vel halves from −10 to −5 and car 0's view
    // recentres on x 1000.
    a.z = 1.4f;
    b.z = 1.0f;
    car_collisions(*rs, 0);
    EXPECT_EQ(a.y_vel, -5);
    EXPECT_EQ(rs->player_screen[0].visible_x1, 1000 - 320);
}

TEST_F(car_physics, shields_that_meet_explode_and_a_shield_spins_an_unshielded_car) {
    player& a = place_car(0, 1, 1000, 1000);
    player& b = place_car(1, 1, 1010, 1010);
    spawn_sprite(POOL_SIZE, rs->obj, 1000, 1000, 0, 0, 0, OBJ_FORCEFIELD, 0);
    spawn_sprite(POOL_SIZE, rs->obj, 1010, 1010, 0, 0, 0, OBJ_FORCEFIELD, 1);
    // Both cars' counters start at 6; the collision zeroes car 0's counter but not car 1's.
    a.counter = b.counter = 6;
    car_collisions(*rs, 0);
    // When shields meet, each gives an explosion.
    EXPECT_EQ(objects_of_type(OBJ_EXPLOSION), 2);
    EXPECT_EQ(a.counter, 0);
    EXPECT_EQ(b.counter, 6);  // until its own update

    rs = std::make_unique<race_state>();
    player& c = place_car(0, 1, 1000, 1000);
    player& d = place_car(1, 1, 1010, 1010);
    // Only car c is shielded, so a single explosion follows. The unshielded car spins out with its
    // speed negated, 7 becoming −7.
    spawn_sprite(POOL_SIZE, rs->obj, 1000, 1000, 0, 0, 0, OBJ_FORCEFIELD, 0);
    c.counter = 6;
    c.angle = 32;
    d.speed = 7;
    d.x_vel = d.y_vel = 5;
    car_collisions(*rs, 0);
    EXPECT_EQ(objects_of_type(OBJ_EXPLOSION), 1);
    EXPECT_TRUE(d.spin_out);
    EXPECT_EQ(d.speed, -7);
    EXPECT_EQ(c.counter, 0);
}

}  // namespace
