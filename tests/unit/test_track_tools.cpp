// The track tools: the source compiler paints what a source says, its maps load in the game as
// painted, and the rule checker passes every shipped track and catches broken ones, with the
// bounds it assumes for flights and speeds checked against the race's own car rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "engine/map_class.h"
#include "race/car_physics.h"
#include "tests/support/fixtures.h"
#include "tests/unit/race_test.h"
#include "track_grid.h"
#include "track_rules.h"
#include "track_source.h"

namespace {

// A small legal track: an oval with four rounded corners, the start on the left straight, tyre
// walls along the inner edge of the band the view cannot scroll into.
const char* const small_oval = R"(
name Test Oval
fill grass
road 7 kerbs loop
  20 70 cp
  20 20 round 8 cp
  60 20 round 8 cp
  60 100 round 8 cp
  20 100 round 8 cp
end
start 22 80 chequer
border bumper 10
border bushes 8
)";

compiled_track compile_ok(const std::string& source) {
    compiled_track t;
    EXPECT_TRUE(compile_track(source, t));
    for (const std::string& e : t.errors) ADD_FAILURE() << e;
    return t;
}

bool any_contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(track_source, paints_roads_kerbs_start_and_checkpoints) {
    compiled_track t = compile_ok(small_oval);
    const track_grid& g = t.grid;
    EXPECT_EQ(t.name, "Test Oval");

    // Row 50 of the left straight: kerb, five cells of asphalt, kerb; grass outside.
    EXPECT_EQ(g.t[16][50], 10);
    EXPECT_EQ(g.t[17][50], 2);
    for (int x = 18; x <= 22; x++) EXPECT_EQ(g.t[x][50], 1) << x;
    EXPECT_EQ(g.t[23][50], 2);
    EXPECT_EQ(g.t[24][50], 10);
    // The top straight has horizontal kerbs.
    EXPECT_EQ(g.t[40][17], 3);
    EXPECT_EQ(g.t[40][23], 3);

    // Start tile, the chequered line across the road through it, checkpoints in source order.
    EXPECT_EQ(g.t[22][80], 20);
    for (int x = 17; x <= 23; x++) {
        if (x == 22) continue;
        EXPECT_EQ(g.t[x][80], 9) << x;
    }
    EXPECT_EQ(g.t[20][70], 37);
    int markers = 0;
    for (auto& col : g.t)
        for (uint8_t v : col) markers += v >= 37;
    EXPECT_EQ(markers, 5);
}

const char* const shapes = R"(
fill grass
rect sand 10 10 12 11
disc mud 50 50 2
line dirt 1 30 30 34 30
cell rocks 70 70 71 71
rect oil 9 9 13 13 on sand
legend x bumper
grid 80 80
  x.x
  .x
end
scatter flowers 50 on grass in 100 100 139 139
arc gravel 1 120 20 5 90 180
)";

TEST(track_source, shapes_filters_grids_and_scatter) {
    compiled_track t = compile_ok(shapes);
    const track_grid& g = t.grid;
    EXPECT_EQ(g.t[10][10], 33);  // oil only where there was sand
    EXPECT_EQ(g.t[12][11], 33);
    EXPECT_EQ(g.t[9][9], 10);
    EXPECT_EQ(g.t[13][12], 10);
    EXPECT_EQ(g.t[50][52], 16);  // disc radius 2
    EXPECT_EQ(g.t[50][53], 10);
    EXPECT_EQ(g.t[52][52], 10);
    for (int x = 30; x <= 34; x++) EXPECT_EQ(g.t[x][30], 13) << x;
    EXPECT_EQ(g.t[30][31], 10);
    EXPECT_EQ(g.t[70][70], 19);
    EXPECT_EQ(g.t[71][71], 19);
    EXPECT_EQ(g.t[80][80], 35);
    EXPECT_EQ(g.t[81][80], 10);
    EXPECT_EQ(g.t[82][80], 35);
    EXPECT_EQ(g.t[81][81], 35);

    // About half the area, and the same cells on every compile.
    int flowers = 0;
    for (int x = 100; x < 140; x++)
        for (int y = 100; y < 140; y++) flowers += g.t[x][y] == 12;
    EXPECT_GT(flowers, 1600 * 40 / 100);
    EXPECT_LT(flowers, 1600 * 60 / 100);
    // The arc: a quarter circle of radius 5 from east to south of cell (120, 20).
    EXPECT_EQ(g.t[125][20], 17);
    EXPECT_EQ(g.t[120][25], 17);
    EXPECT_EQ(g.t[123][24], 17);
    EXPECT_EQ(g.t[115][20], 10);
    EXPECT_EQ(g.t[120][15], 10);
    EXPECT_EQ(g.t[120][20], 10);

    compiled_track again = compile_ok(shapes);
    EXPECT_EQ(std::memcmp(again.grid.t, g.t, sizeof g.t), 0);
}

// A corner's options: "inside" moves its checkpoint toward the corner's centre (the racing line),
// "tyres" stands a tyre stack a cell behind the inner kerb in the middle of the arc.
TEST(track_source, corner_checkpoints_inside_and_tyre_stacks) {
    const char* plain = "fill grass\nroad 9 kerbs\n  20 100\n  20 20 round 10 cp\n  100 20\nend\n";
    const char* inside =
        "fill grass\nroad 9 kerbs\n  20 100\n  20 20 round 10 cp inside 3 tyres\n  100 20\nend\n";
    auto gate = [](const compiled_track& t, int& gx, int& gy) {
        for (int x = 0; x < GRID; x++)
            for (int y = 0; y < GRID; y++)
                if (t.grid.t[x][y] == 37) gx = x, gy = y;
    };
    int px = 0, py = 0, ix = 0, iy = 0;
    compiled_track a = compile_ok(plain), b = compile_ok(inside);
    gate(a, px, py);
    gate(b, ix, iy);
    // The arc's centre is at (30.5, 30.5) in cell units; the plain gate lies on the centre line
    // (10 cells from it), the other 3 cells closer, both on the diagonal.
    EXPECT_NEAR(std::hypot(px + 0.5 - 30.5, py + 0.5 - 30.5), 10, 1);
    EXPECT_NEAR(std::hypot(ix + 0.5 - 30.5, iy + 0.5 - 30.5), 7, 1);
    EXPECT_EQ(px, py);
    EXPECT_EQ(ix, iy);
    // The stack: a cell behind the inner edge, 10 - 4.5 - 1 = 4.5 cells from the centre.
    EXPECT_EQ(b.grid.t[27][27], 35);
    EXPECT_EQ(a.grid.t[27][27], 10);
    int walls = 0;
    for (auto& col : b.grid.t)
        for (uint8_t v : col) walls += v == 35;
    EXPECT_GE(walls, 5);
    EXPECT_LE(walls, 9);
}

TEST(track_source, reports_mistakes_with_their_line) {
    struct bad_case {
        const char* source;
        const char* message;
    };
    const bad_case cases[] = {
        {"fill grass\npaint asphalt", "line 2: unknown command \"paint\""},
        {"fill lava", "line 1: \"lava\" is not a tile"},
        {"fill 37", "line 1: \"37\" is not a tile"},
        {"rect grass 1 2 3", "line 1: \"rect\" needs 4 numbers"},
        {"road 7\n 10 10\n 20 10\n", "line 1: \"road\" has no \"end\""},
        {"road 7\n 10 10 bend\nend", "line 2: unknown point option \"bend\""},
        {"grid 1 1\n qq\nend", "line 2: 'q' has no legend entry"},
        {"start 150 10", "line 1: cell is off the map"},
        {"scatter flowers 10 grass", "line 1: use: scatter"},
        {"arc bumper 2 10 10 5 0", "line 1: \"arc\" needs 6 numbers"},
        {"road 7 inside\n 10 10\nend", "line 1: unknown road option \"inside\""},
    };
    for (const bad_case& c : cases) {
        compiled_track t;
        EXPECT_FALSE(compile_track(c.source, t)) << c.source;
        EXPECT_TRUE(any_contains(t.errors, c.message))
            << c.source << " gave " << (t.errors.empty() ? "" : t.errors[0]);
    }
}

TEST(track_source, compiled_map_loads_in_the_game_cell_for_cell) {
    compiled_track t = compile_ok(small_oval);
    const std::string path = scratch_dir("track_tools") + "/track1.map";
    ASSERT_TRUE(write_map_file(path, t.grid));

    map_class m;
    m.init_tile_stuff("racer2");
    ASSERT_EQ(m.load_map(path.c_str()), 0);
    EXPECT_EQ(std::memcmp(m.tile_map, t.grid.t, sizeof m.tile_map), 0);

    track_grid back;
    EXPECT_EQ(read_map_file(path, back), "");
    EXPECT_EQ(std::memcmp(back.t, t.grid.t, sizeof back.t), 0);
}

TEST(track_rules, every_shipped_track_keeps_the_rules) {
    for (int n = 1; n <= 20; n++) {
        const std::string path = game_path("track" + std::to_string(n) + ".map");
        track_grid g;
        ASSERT_EQ(read_map_file(path, g), "") << path;
        rule_report r = check_track(g);
        for (const std::string& f : r.faults) ADD_FAILURE() << path << ": " << f;
        EXPECT_TRUE(r.band_640) << path;
        EXPECT_GE(r.checkpoints, 3) << path;
        EXPECT_LE(r.checkpoints, 70) << path;
    }
}

TEST(track_rules, catches_broken_tracks) {
    const track_grid good = compile_ok(small_oval).grid;
    ASSERT_TRUE(check_track(good).ok());
    for (const std::string& f : check_track(good).faults) ADD_FAILURE() << f;

    auto find = [](track_grid& g, int tile, int& fx, int& fy) {
        for (int x = 0; x < GRID; x++)
            for (int y = 0; y < GRID; y++)
                if (g.t[x][y] == tile) fx = x, fy = y;
    };
    struct broken_case {
        const char* name;
        std::function<void(track_grid&)> breaks;
        const char* fault;
    };
    const broken_case cases[] = {
        {"no start tile", [](track_grid& g) { g.t[22][80] = 1; }, "no start tile"},
        {"two start tiles", [](track_grid& g) { g.t[60][60] = 20; }, "2 start tiles"},
        {"checkpoint gap",
         [&](track_grid& g) {
             int x = 0, y = 0;
             find(g, 39, x, y);
             g.t[x][y] = 1;
         },
         "checkpoint 39 is missing"},
        {"checkpoint twice", [](track_grid& g) { g.t[60][50] = 38; }, "checkpoint 38 appears 2"},
        {"gate off the road",
         [&](track_grid& g) {
             int x = 0, y = 0;
             find(g, 39, x, y);
             g.t[x][y] = 1;
             g.t[40][60] = 39;  // in the grass of the infield
         },
         "gate 2 at (40, 60) is off the road"},
        {"grid on grass", [](track_grid& g) { g.t[19][84] = 10; }, "grid below the start tile"},
        {"road across the finish band",
         [](track_grid& g) {
             for (int y = 70; y < 90; y++) g.t[30][y] = 1;
         },
         "finish band crosses other road"},
        {"wall on the line",
         [](track_grid& g) {
             for (int x = 17; x <= 23; x++) g.t[x][45] = 35;
         },
         "of a wall"},
        {"a gap in the tyre wall", [](track_grid& g) { g.t[8][50] = g.t[9][50] = 10; },
         "0 tiles from the left edge (nothing"},
        {"a tyre wall one tile thick",
         [](track_grid& g) {
             for (int y = 40; y < 60; y++) g.t[8][y] = 10;
         },
         "through the wall one tile thick at (9, "},
        {"a ramp that throws cars over the wall",
         [](track_grid& g) {
             for (int x = 17; x <= 23; x++) g.t[x][28] = 21;
         },
         "flying from the ramp at ("},
        {"too many checkpoints",
         [](track_grid& g) {
             for (int k = 5; k < 71; k++) g.t[18 + k % 2][30 + k / 2] = 37 + k;
         },
         "71 checkpoints"},
    };
    for (const broken_case& c : cases) {
        track_grid g = good;
        c.breaks(g);
        rule_report r = check_track(g);
        EXPECT_TRUE(any_contains(r.faults, c.fault))
            << c.name << ": " << (r.faults.empty() ? "no fault" : r.faults[0]);
    }
}

TEST(track_rules, reports_file_faults) {
    const std::string dir = scratch_dir("track_rules_files");
    track_grid g;
    struct file_case {
        std::string bytes;
        const char* fault;
    };
    const std::string header("racer2\0\1\0\0\0", 11);
    const file_case cases[] = {
        {"", "does not begin with"},
        {std::string("racer3\0\1\0\0\0", 11), "does not begin with"},
        {std::string("racer2\0\1\0", 9), "ends inside the header"},
        {std::string("racer2\0\2\0\0\0", 11), "version 2"},
        {header + std::string(100, '\1'), "is 111 bytes long"},
        {header + std::string(GRID * GRID + 1, '\1'), "bytes after the last tile"},
    };
    for (const file_case& c : cases) {
        const std::string path = dir + "/t.map";
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
        std::fclose(f);
        const std::string fault = read_map_file(path, g);
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.fault << " / " << fault;
    }
    EXPECT_EQ(read_map_file(dir + "/none.map", g), "cannot be opened");
}

// The speeds the checker assumes bound every car type: the fastest top speed and a rival's bump,
// what a booster leaves (twice the top speed less ten times the acceleration) and a bump, and
// the slowest loss of speed after a booster.
TEST(track_rules, speed_bounds_cover_every_car_type) {
    for (int type = 1; type <= 4; type++) {
        const car_type_info& t = car_type_of(type);
        EXPECT_LE(t.max_top_speed + 1, GROUND_SPEED) << type;
        EXPECT_LE(2 * t.max_top_speed - 10 * t.accel_rate + 1, BOOST_SPEED) << type;
        EXPECT_GE(t.accel_rate, SLOWEST_SPEED_LOSS) << type;
    }
}

struct track_flights : race_test {};

// A car thrown up by the race's own jump step lands within the distance the checker allows it,
// and not much short of it.
TEST_F(track_flights, no_jump_flies_farther_than_the_checker_allows) {
    for (float speed : {5.0f, 8.0f, 11.0f, 14.0f, 17.0f, 18.0f, 27.0f}) {
        player& car = place_car(0, 3, 2400, 4000);
        car.speed = speed;
        car.y_vel = -static_cast<int>(speed);
        car.jumping = true;
        car_jump_and_spin(*rs, 0);  // the tick of the take-off
        int flown = 0;
        while (car.z > 1.0f && flown < 5000) {
            const int y = car.y;
            car_begin_tick(*rs, 0);
            car_jump_and_spin(*rs, 0);
            flown += y - car.y;
        }
        EXPECT_LE(flown, flight_pixels(speed)) << speed;
        EXPECT_GE(flown, flight_pixels(speed) - 3 * speed) << speed;
    }
}
