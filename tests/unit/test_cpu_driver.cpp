// CPU drivers: throttle or brake by the raw heading error, steering the short way, firing the
// held item, and aiming at the next gate or the finish.
#include <gtest/gtest.h>

#include "race/checkpoints.h"
#include "race/cpu_driver.h"
#include "tests/unit/race_test.h"

namespace {

using cpu_driver = race_test;

TEST_F(cpu_driver, pedals_and_steering_follow_the_raw_heading_error) {
    enum { NONE, LEFT, RIGHT };
    const struct {
        int type, angle, dir;
        bool brake;
        int steer;
    } cases[] = {
        {1, 0, 200, false, LEFT},  // type 1 (turn rate 3) never brakes
        {1, 10, 10, false, NONE},  {1, 10, 12, false, RIGHT},
        {3, 5, 250, true, LEFT},    // true error 11, raw error 245: brakes, steers left
        {3, 250, 10, true, RIGHT},  // d = -240: right through 0
        {3, 10, 250, true, LEFT},  {3, 40, 72, false, RIGHT},
        {3, 40, 73, true, RIGHT},  {2, 40, 104, false, RIGHT},
        {2, 40, 105, true, RIGHT}, {4, 100, 60, true, LEFT},
        {2, 200, 77, true, LEFT},   // d = -123: inside the plain band for turn rate 4
        {2, 200, 76, true, RIGHT},  // d = -124 <= 4 - 128: the short way, right
    };
    for (const auto& c : cases) {
        rs = std::make_unique<race_state>();
        player& car = place_car(0, c.type, 1000, 1000);
        car.angle = c.angle;
        car.dir = c.dir;
        cpu_input(*rs, 0);
        const controller& ctl = rs->player_controller[0];
        const int steer = ctl.left_flag ? LEFT : ctl.right_flag ? RIGHT : NONE;
        EXPECT_EQ(ctl.button2_flag, c.brake) << c.type << ": " << c.angle << " -> " << c.dir;
        EXPECT_EQ(ctl.button1_flag, !c.brake) << c.type << ": " << c.angle << " -> " << c.dir;
        EXPECT_EQ(steer, c.steer) << c.type << ": " << c.angle << " -> " << c.dir;
    }
}

TEST_F(cpu_driver, the_item_is_fired_most_often_near_the_top_left) {
    const struct {
        int x, y;
        int min_fires, max_fires;  // out of 2000 ticks
    } cases[] = {{4, 5, 2000, 2000}, {50, 50, 150, 250}, {2400, 2400, 0, 15}};
    for (const auto& c : cases) {
        int fires = 0;
        for (int t = 0; t < 2000; t++) {
            rs = std::make_unique<race_state>();
            player& car = place_car(0, 1, c.x, c.y);
            car.item = 6;
            cpu_input(*rs, 0);
            const controller& ctl = rs->player_controller[0];
            fires += ctl.button1_flag && ctl.button2_flag;
        }
        EXPECT_GE(fires, c.min_fires) << c.x;
        EXPECT_LE(fires, c.max_fires) << c.x;
    }
    place_car(0, 1, 4, 5).item = 0;
    cpu_input(*rs, 0);
    EXPECT_FALSE(rs->player_controller[0].button1_flag && rs->player_controller[0].button2_flag);
}

TEST_F(cpu_driver, aims_at_the_next_gate_then_at_the_finish) {
    race_track.tile_map[10][10] = 37;
    race_track.tile_map[10][40] = 38;
    race_track.tile_map[40][40] = 39;
    find_checkpoints(*rs);
    set_finish_zone(*rs, 40, 10);
    player& car = place_car(0, 1, 10 * 32, 20 * 32);
    car.dir = 5;
    cpu_gates_and_aim(*rs, 0);
    EXPECT_EQ(car.dir, 128);  // gate 1 lies below
    car.check_point_counter = 2;
    car.y = 10 * 32;
    cpu_gates_and_aim(*rs, 0);
    EXPECT_EQ(car.dir, 64);  // the finish box centre, the start tile's corner, to the right

    // A CPU car inside the box but not the square keeps aiming at the gate.
    car.check_point_counter = 0;
    car.x = 10 * 32 + 200;
    car.y = 40 * 32 - 40;
    cpu_gates_and_aim(*rs, 0);
    EXPECT_EQ(car.check_point_counter, 0);

    // Without gates the aim stays.
    rs = std::make_unique<race_state>();
    player& lone = place_car(0, 1, 500, 500);
    lone.dir = 77;
    cpu_gates_and_aim(*rs, 0);
    EXPECT_EQ(lone.dir, 77);
}

}  // namespace
