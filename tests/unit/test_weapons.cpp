// Items and pool objects: the item draw by place, each item's use, dropped hazard tiles, and the
// per-tick life and collisions of the objects, on a hand-made race with cars far apart.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "engine/map_class.h"
#include "engine/settings.h"
#include "race/game.h"
#include "race/weapons.h"

namespace {

// Each test gets a fresh race_state, default settings and srand(1), so the random item draws
// repeat from run to run. The cars stand in a row at y 2000, 600 pixels apart, and car i holds
// place i + 1.
class weapons_test : public ::testing::Test {
   protected:
    void SetUp() override {
        reset_settings();
        srand(1);
        // race_track is a global shared by all tests, so it is emptied here and in TearDown to
        // keep tiles from one test out of the next.
        race_track.clear_map();
        rs_ = std::make_unique<race_state>();
        for (int i = 0; i < MAX_CARS; i++) {
            player& c = car(i);
            c.state = 1;
            c.x = 400 + 600 * i;  // far apart: no car touches another's objects by accident
            c.y = 2000;
            c.width = c.height = 32;
            c.z = 1.0f;
            c.place = i + 1;
            c.accel_rate = 0.4f;
            c.max_top_speed = 15;
            c.shot_interval = 10;
        }
    }
    void TearDown() override { race_track.clear_map(); }

    race_state& rs() { return *rs_; }
    player& car(int i) { return rs_->car[i]; }
    sprite& obj(int a) { return rs_->obj[a]; }
    // Clears the cooldown and presses both buttons, the three conditions use_item checks in the
    // test below, then uses the item.
    void fire(int c, int item) {
        car(c).item = item;
        car(c).shot_delay = false;
        rs().player_controller[c].button1_flag = true;
        rs().player_controller[c].button2_flag = true;
        use_item(rs(), c);
    }
    // Puts an object straight into a slot, as the pool would hold it.
    sprite& put(int a, int type, int x, int y, int owner, int size = 16) {
        // Destroying the slot first lets a test reuse it and still start from a fresh init; item
        // holds the owner's car number.
        sprite& o = obj(a);
        o.deystroy();
        o.init(type, x, y, size, size);
        o.item = owner;
        return o;
    }
    int objects_in_use() {
        int n = 0;
        for (int a = 0; a < POOL_SIZE; a++) n += obj(a).state != 0;
        return n;
    }

    std::unique_ptr<race_state> rs_;
};

// 400 draws per place, with the fixed seed, are enough here to see every item that place can get.
TEST_F(weapons_test, item_draw_depends_on_place) {
    struct entry {
        int place;
        int lowest_possible;
    };
    // Six racers: places 4 to 6 only draw weapons (6..10), places 1 to 3 any item.
    for (entry e : {entry{3, 1}, entry{4, 6}, entry{6, 6}}) {
        std::set<int> seen;
        for (int n = 0; n < 400; n++) {
            car(0).item = 0;
            car(0).place = e.place;
            pick_item(rs(), 0);
            seen.insert(car(0).item);
        }
        EXPECT_EQ(*seen.begin(), e.lowest_possible) << "place " << e.place;
        EXPECT_EQ(*seen.rbegin(), 10) << "place " << e.place;
        // Together with the lowest and highest value, a set of 11 - lowest values means every item
        // in between was drawn, for example 6 to 10 for place 4.
        EXPECT_EQ(static_cast<int>(seen.size()), 11 - e.lowest_possible) << "place " << e.place;
    }
}

// An item in hand is kept rather than replaced, and with weapons off no item is drawn at all.
TEST_F(weapons_test, no_item_while_holding_one_or_with_weapons_off) {
    car(0).item = 3;
    pick_item(rs(), 0);
    EXPECT_EQ(car(0).item, 3);
    weapons = false;
    car(0).item = 0;
    pick_item(rs(), 0);
    EXPECT_EQ(car(0).item, 0);
}

// ox, oy give the object's offset from the car and ovx, ovy its speed. A bullet flies at 10:
// facing 64 it starts 32 below the car and moves right, heading 200 it moves left, and at rest it
// moves (10, 10). A bomb leaves from the corner it faces with twice the car's speed, e.g. (2, -3)
// gives (4, -6) from x + 32.
TEST_F(weapons_test, each_items_use) {
    struct entry {
        const char* name;
        int item;
        int angle;
        float speed;
        int x_vel, y_vel;
        int spawned_type;  // 0: nothing spawned
        int ox, oy;        // spawn position relative to the car
        int ovx, ovy;
    };
    const entry cases[] = {
        {"gun at rest", 6, 0, 0, 0, 0, OBJ_BULLET, 0, 0, 10, 10},
        {"gun moving forward", 6, 64, 5, 5, 0, OBJ_BULLET, 0, 32, 10, 0},
        {"gun heading left of 195", 6, 200, 5, -5, 0, OBJ_BULLET, 0, 0, -10, 0},
        {"shield", 7, 0, 4, 0, -4, OBJ_FORCEFIELD, 0, 0, 0, 0},
        {"missile", 8, 0, 4, 0, -4, OBJ_MISSILE, 0, 0, 0, 0},
        {"mine", 9, 0, 4, 0, -4, OBJ_MINE, 0, 0, 0, 0},
        {"bomb facing up-right", 10, 30, 4, 2, -3, OBJ_BOMB, 32, 0, 4, -6},
        {"bomb facing down-right", 10, 100, 4, 3, 2, OBJ_BOMB, 32, 32, 6, 4},
        {"bomb facing down-left", 10, 196, 4, -3, 2, OBJ_BOMB, 0, 32, -6, 4},
        {"bomb facing up-left", 10, 197, 4, -3, -2, OBJ_BOMB, 0, 0, -6, -4},
    };
    for (const entry& e : cases) {
        // SetUp again per case so the pool is empty and the new object lands in slot 0.
        SetUp();
        player& c = car(2);
        c.angle = e.angle;
        c.speed = e.speed;
        c.x_vel = e.x_vel;
        c.y_vel = e.y_vel;
        fire(2, e.item);
        EXPECT_EQ(c.item, 0) << e.name;
        EXPECT_TRUE(c.shot_delay) << e.name;
        const sprite& o = obj(0);
        ASSERT_EQ(o.state, 1) << e.name;
        EXPECT_EQ(o.type, e.spawned_type) << e.name;
        EXPECT_EQ(o.item, 2) << e.name;
        EXPECT_EQ(o.x - c.x, e.ox) << e.name;
        EXPECT_EQ(o.y - c.y, e.oy) << e.name;
        EXPECT_EQ(o.x_vel, e.ovx) << e.name;
        EXPECT_EQ(o.y_vel, e.ovy) << e.name;
        // Only the shield sets the car's counter, to 6; that value marks an active shield in the
        // collision tests.
        EXPECT_EQ(c.counter, e.item == 7 ? 6 : 0) << e.name;
    }
}

// Turbo gives 8 times the accel_rate of 0.4 and a top speed and speed of 30, twice max_top_speed
// 15; the hop only sets jumping and spawns nothing.
TEST_F(weapons_test, turbo_and_hop) {
    fire(0, 1);
    EXPECT_FLOAT_EQ(car(0).accel, 0.4f * 8.0f);
    EXPECT_EQ(car(0).top_speed, 30);
    EXPECT_FLOAT_EQ(car(0).speed, 30);
    EXPECT_EQ(car(0).item, 0);
    fire(1, 5);
    EXPECT_TRUE(car(1).jumping);
    EXPECT_EQ(car(1).item, 0);
    EXPECT_EQ(objects_in_use(), 0);
}

TEST_F(weapons_test, fire_needs_both_buttons_a_free_controller_and_no_cooldown) {
    struct entry {
        const char* name;
        bool b1, b2, ignored, cooling;
        int item_after;
    };
    const entry cases[] = {
        {"both buttons", true, true, false, false, 0},
        {"button 1 only", true, false, false, false, 9},
        {"button 2 only", false, true, false, false, 9},
        {"controller ignored", true, true, true, false, 9},
        {"cooling down", true, true, false, true, 9},
    };
    for (const entry& e : cases) {
        car(0).item = 9;
        car(0).shot_delay = e.cooling;
        controller& ctl = rs().player_controller[0];
        ctl.button1_flag = e.b1;
        ctl.button2_flag = e.b2;
        ctl.ignore_control = e.ignored;
        use_item(rs(), 0);
        EXPECT_EQ(car(0).item, e.item_after) << e.name;
    }
    // No item, or no such item: nothing happens, but the cooldown still starts.
    for (int item : {0, 11, -4}) {
        // Item 0 and the out-of-range 11 and -4 are left in hand, yet shot_delay is still set.
        fire(0, item);
        EXPECT_EQ(car(0).item, item);
        EXPECT_TRUE(car(0).shot_delay);
    }
}

// The car stands at 320, 640, so its own cell is (10, 20). Facing 0 the hazard goes to the cell
// below, facing 128 to its own cell; oil turns right at 150 but water only at 151, while glue at
// 99 and at 201 still goes below. Road tiles 1, 3 and 5 take the hazard; tile 6 and 0 keep theirs
// and the item is not spent.
TEST_F(weapons_test, dropped_tiles_only_cover_road) {
    struct entry {
        const char* name;
        int item;
        int angle;
        int col, row;  // the cell behind the car (car at 320, 640, 32 x 32)
        int tile_before;
        int tile_after;
        bool spent;
    };
    const entry cases[] = {
        {"oil over road 3", 2, 0, 10, 21, 3, 33, true},
        {"oil over road 1", 2, 0, 10, 21, 1, 33, true},
        {"oil over road 5", 2, 0, 10, 21, 5, 33, true},
        {"oil over grass 6 kept", 2, 0, 10, 21, 6, 6, false},
        {"oil over empty ground kept", 2, 0, 10, 21, 0, 0, false},
        {"oil facing down: own cell", 2, 128, 10, 20, 2, 33, true},
        {"oil at 150: right cell", 2, 150, 11, 20, 2, 33, true},
        {"water at 150: own cell", 3, 150, 10, 20, 2, 34, true},
        {"water at 151: right cell", 3, 151, 11, 20, 2, 34, true},
        {"glue at 201: cell below", 4, 201, 10, 21, 4, 36, true},
        {"glue at 99: cell below", 4, 99, 10, 21, 4, 36, true},
    };
    for (const entry& e : cases) {
        race_track.clear_map();
        car(0).x = 320;
        car(0).y = 640;
        car(0).angle = e.angle;
        // tile_map is indexed column first, then row.
        race_track.tile_map[e.col][e.row] = static_cast<unsigned char>(e.tile_before);
        fire(0, e.item);
        EXPECT_EQ(race_track.tile_map[e.col][e.row], e.tile_after) << e.name;
        EXPECT_EQ(car(0).item, e.spent ? 0 : e.item) << e.name;
    }
}

TEST_F(weapons_test, dropped_tile_never_writes_off_the_map) {
    // At the right edge the cell to the right is column 150: no such cell, the item is kept.
    car(0).x = MAP_PIXELS - 20;
    // Facing 160 the oil goes to the cell to the right, which lies past the last column.
    car(0).y = 640;
    car(0).angle = 160;
    fire(0, 2);
    EXPECT_EQ(car(0).item, 2);
}

TEST_F(weapons_test, bullet_bounces_at_the_edge_and_stays_on_the_map) {
    // A bullet 20 pixels from the right edge moving 10 right bounces: its speed flips to -10, x is
    // set to MAP_PIXELS - 18, and its width becomes 10 although put gave it 16.
    sprite& b = put(0, OBJ_BULLET, MAP_PIXELS - 20, 1000, 1);
    b.x_vel = 10;
    update_objects(rs());
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(b.x_vel, -10);
    EXPECT_EQ(b.x, MAP_PIXELS - 16 - 2);
    EXPECT_EQ(b.width, 10);
    // A thousand more ticks of bouncing must keep it alive and inside 0 to MAP_PIXELS.
    for (int t = 0; t < 1000; t++) update_objects(rs());
    EXPECT_EQ(b.state, 1);
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.x, MAP_PIXELS);
}

TEST_F(weapons_test, objects_leaving_the_map_are_freed) {
    sprite& m = put(0, OBJ_MISSILE, 3000, 10, 0);
    m.dir = 0;  // its owner leads: no target, it keeps flying up
    // At x 1 moving 6 left the bomb leaves the map in the first update and is freed; the missile
    // at y 10 only turns upward then and leaves in the second update.
    sprite& bomb = put(1, OBJ_BOMB, 1, 3000, 0);
    bomb.x_vel = -6;
    update_objects(rs());
    EXPECT_EQ(bomb.state, 0);
    EXPECT_EQ(m.state, 1);  // still on the map; now flying up
    EXPECT_LT(m.y_vel, -19);
    update_objects(rs());
    EXPECT_EQ(m.state, 0);
}

TEST_F(weapons_test, missile_homes_on_the_car_one_place_ahead) {
    // Owner car 3 is in place 4, so the target is car 1 in place 3, straight above the missile.
    // dir going from 64 to 0 with no sideways speed shows 0 is straight up.
    car(3).place = 4;
    car(2).place = 2;
    car(1).place = 3;  // one place ahead of car 3, straight above the missile
    car(1).x = 1000;
    car(1).y = 500;
    sprite& m = put(0, OBJ_MISSILE, 1000, 1500, 3);
    m.dir = 64;
    update_objects(rs());
    EXPECT_EQ(m.dir, 0);
    EXPECT_EQ(m.x_vel, 0);
    EXPECT_LT(m.y_vel, -19);
}

// A hit spins the car and reverses its speed, 6 becoming -6; a car at z 1.3 is treated as in the
// air and passes over. An active shield, counter 6, takes the hit instead, is spent even in the
// air, and the object still explodes.
TEST_F(weapons_test, armed_objects_against_cars) {
    struct entry {
        const char* name;
        int type;
        int owner;
        float z;
        bool shielded;
        bool car_spins;
        bool shield_after;
        bool object_explodes;
    };
    const entry cases[] = {
        {"mine spares its owner", OBJ_MINE, 2, 1.0f, false, false, false, false},
        {"mine hits another car", OBJ_MINE, 1, 1.0f, false, true, false, true},
        {"bullet hits another car", OBJ_BULLET, 1, 1.0f, false, true, false, true},
        {"missile hits another car", OBJ_MISSILE, 1, 1.0f, false, true, false, true},
        {"jumping car passes over a mine", OBJ_MINE, 1, 1.3f, false, false, false, false},
        {"jumping car passes over a bullet", OBJ_BULLET, 1, 1.3f, false, false, false, false},
        {"jumping car passes over a missile", OBJ_MISSILE, 1, 1.3f, false, false, false, false},
        {"shield takes the hit", OBJ_MINE, 1, 1.0f, true, false, false, true},
        {"shield spent in the air too", OBJ_BULLET, 1, 1.3f, true, false, false, true},
    };
    for (const entry& e : cases) {
        SetUp();
        player& c = car(2);
        c.z = e.z;
        c.speed = 6;
        c.x_vel = 3;
        c.counter = e.shielded ? 6 : 0;
        // Placed 4 pixels inside the car's box so the boxes overlap.
        sprite& o = put(0, e.type, c.x + 4, c.y + 4, e.owner);
        o.dir = 0;
        c.x_vel = 0;  // keep the car where it is; the object update does not move cars
        update_objects(rs());
        EXPECT_EQ(c.spin_out, e.car_spins) << e.name;
        EXPECT_FLOAT_EQ(c.speed, e.car_spins ? -6 : 6) << e.name;
        EXPECT_EQ(c.counter == 6, e.shield_after) << e.name;
        EXPECT_EQ(o.type == OBJ_EXPLOSION, e.object_explodes) << e.name;
    }
}

// An object finds a car exactly when their boxes touch, edges included, however far the boxes
// reach: the quick first test over all boxes must never drop a touching one.
TEST_F(weapons_test, mine_finds_a_car_exactly_when_the_boxes_touch) {
    // Edges count: a 32-wide car at x 1000 ends at 1032, so a mine at 1032 touches and one at 1033
    // does not; a 16 mine at 984 ends at 1000 and touches. A car 40000 wide from 1000 covers 3000,
    // one 41100 wide from -40000 ends at 1100 over the mine at 1050, while one 41000 wide ends at
    // 1000, short of it.
    struct entry {
        const char* name;
        int car_x, car_y, car_w, car_h;
        int mine_x, mine_y, mine_size;
        bool touches;
    };
    const entry cases[] = {
        {"on the car's right edge", 1000, 2000, 32, 32, 1032, 2000, 16, true},
        {"a pixel right of it", 1000, 2000, 32, 32, 1033, 2000, 16, false},
        {"on the car's left edge", 1000, 2000, 32, 32, 984, 2010, 16, true},
        {"a pixel left of it", 1000, 2000, 32, 32, 983, 2010, 16, false},
        {"corner on corner", 1000, 2000, 32, 32, 1032, 2032, 16, true},
        {"a pixel below", 1000, 2000, 32, 32, 1000, 2033, 16, false},
        {"a pixel above", 1000, 2000, 32, 32, 1000, 1983, 16, false},
        {"a mine of negative size", 1000, 2000, 32, 32, 1030, 2010, -8, true},
        {"a mine of negative size, reaching up short of the car", 1000, 2000, 32, 32, 1030, 2007,
         -8, false},
        {"a car reaching beyond 16 bits", 1000, 2000, 40000, 32, 3000, 2000, 16, true},
        {"a car from beyond 16 bits", -40000, 2000, 41100, 32, 1050, 2000, 16, true},
        {"a car from beyond 16 bits, short of the mine", -40000, 2000, 41000, 32, 1050, 2000, 16,
         false},
    };
    for (const entry& e : cases) {
        SetUp();
        // Every other car moves to y 200, far from the mine, so a spin can only be car 1's.
        for (int i = 0; i < MAX_CARS; i++) car(i).y = 200;  // only car 1 is near
        player& c = car(1);
        c.x = e.car_x;
        c.y = e.car_y;
        c.width = e.car_w;
        c.height = e.car_h;
        sprite& o = put(0, OBJ_MINE, e.mine_x, e.mine_y, 2, e.mine_size);
        update_objects(rs());
        EXPECT_EQ(c.spin_out, e.touches) << e.name;
        EXPECT_EQ(o.type == OBJ_EXPLOSION, e.touches) << e.name;
    }
}

TEST_F(weapons_test, bomb_goes_off_after_fifteen_contacts) {
    // Each update with the car over the bomb counts one contact and cuts the car's speed from 8 to
    // 2; after 15 contacts the bomb explodes in the first update without one.
    player& c = car(0);
    sprite& bomb = put(0, OBJ_BOMB, c.x, c.y, 4);
    for (int contact = 1; contact <= 15; contact++) {
        c.speed = 8;
        bomb.x = c.x + 4;  // the kicks jostle it; keep it under the car
        bomb.y = c.y + 4;
        update_objects(rs());
        ASSERT_EQ(bomb.type, OBJ_BOMB) << "contact " << contact;
        EXPECT_EQ(bomb.counter, contact);
        EXPECT_FLOAT_EQ(c.speed, 2);
    }
    bomb.x = c.x + 500;
    update_objects(rs());
    EXPECT_EQ(bomb.type, OBJ_EXPLOSION);
}

TEST_F(weapons_test, item_box_gives_an_item_and_stays) {
    player& c = car(1);
    // A 64-pixel box placed 10 pixels up and left of the car covers it.
    sprite& box = put(0, OBJ_ITEM_BOX, c.x - 10, c.y - 10, 0, 64);
    update_objects(rs());
    EXPECT_GE(c.item, 1);
    EXPECT_EQ(box.state, 1);
    EXPECT_EQ(box.type, OBJ_ITEM_BOX);
    // With weapons off the box gives nothing, as pick_item does.
    weapons = false;
    c.item = 0;
    update_objects(rs());
    EXPECT_EQ(c.item, 0);
}

TEST_F(weapons_test, full_pool_drops_the_new_object_but_spends_the_item) {
    // Every slot holds a bullet of car 5, so the missile fired next has nowhere to go, yet its
    // item is used up.
    for (int a = 0; a < POOL_SIZE; a++) put(a, OBJ_BULLET, 100 + a, 100, 5);
    fire(0, 8);
    EXPECT_EQ(car(0).item, 0);
    for (int a = 0; a < POOL_SIZE; a++) EXPECT_EQ(obj(a).type, OBJ_BULLET);
}

TEST_F(weapons_test, object_against_object) {
    struct entry {
        const char* name;
        int type_a, owner_a, type_b, owner_b;
        int type_a_after;
        bool b_freed;
    };
    // Objects of two cars destroy each other: slot 3 turns to an explosion and slot 7 is freed.
    // Two mines of one car, or a mine and a bomb, leave both. Of two shields of one car the one in
    // slot 3 stays, with its counter reset to 0, and the one in slot 7 is freed.
    const entry cases[] = {
        {"bullet and mine of two cars", OBJ_BULLET, 1, OBJ_MINE, 2, OBJ_EXPLOSION, true},
        {"missile and shield of two cars", OBJ_MISSILE, 1, OBJ_FORCEFIELD, 2, OBJ_EXPLOSION, true},
        {"two mines of one car", OBJ_MINE, 1, OBJ_MINE, 1, OBJ_MINE, false},
        {"mine and bomb", OBJ_MINE, 1, OBJ_BOMB, 2, OBJ_MINE, false},
        {"two shields of one car: the lower slot stays", OBJ_FORCEFIELD, 3, OBJ_FORCEFIELD, 3,
         OBJ_FORCEFIELD, true},
    };
    for (const entry& e : cases) {
        SetUp();
        // Shields follow their owner, so put both at the owner's place, away from other cars.
        int x = 3000, y = 3000;
        for (int i = 0; i < MAX_CARS; i++) car(i).y = 200;
        car(e.owner_a).x = car(e.owner_b).x = x;
        car(e.owner_a).y = car(e.owner_b).y = y;
        // Both owners at z 2 and unshielded, so neither car reacts to the objects and only the
        // object pair is tested.
        car(e.owner_a).z = car(e.owner_b).z = 2.0f;  // in the air, unshielded: cars untouched
        sprite& a = put(3, e.type_a, x, y, e.owner_a);
        // Set far from 0 so the shield case can show its counter reset.
        a.counter = 700;
        sprite& b = put(7, e.type_b, x + 5, y + 5, e.owner_b);
        update_objects(rs());
        EXPECT_EQ(a.type, e.type_a_after) << e.name;
        EXPECT_EQ(b.state == 0, e.b_freed) << e.name;
        if (e.type_a_after == OBJ_FORCEFIELD && e.b_freed) {
            EXPECT_EQ(a.counter, 0) << e.name;
        }
    }
}

TEST_F(weapons_test, shield_follows_its_owner_and_expires) {
    // Placed at 0, 0 so following the car is seen in the first update; its width becomes 35.
    sprite& f = put(0, OBJ_FORCEFIELD, 0, 0, 4);
    car(4).z = 2.0f;
    update_objects(rs());
    EXPECT_EQ(f.x, car(4).x);
    EXPECT_EQ(f.y, car(4).y);
    EXPECT_EQ(f.width, 35);
    // From 4998 the shield lives through one more update and is freed in the next.
    f.counter = 4998;
    update_objects(rs());
    EXPECT_EQ(f.state, 1);
    update_objects(rs());
    EXPECT_EQ(f.state, 0);
}

TEST_F(weapons_test, effects_end_with_their_animation) {
    struct entry {
        int type;
        // Dust and smoke live 8 x 6 = 48 ticks, an explosion 6 x 4 = 24, each checked within 2
        // ticks.
        int ticks_alive;  // frames x (ani_timing + 2)
    };
    for (entry e : {entry{OBJ_DUST, 8 * 6}, entry{OBJ_SMOKE, 8 * 6}, entry{OBJ_EXPLOSION, 6 * 4}}) {
        sprite& o = put(0, e.type, 3000, 3000, 0);
        int ticks = 0;
        // Capped at 1000 ticks so an object that is never freed fails the check instead of hanging
        // the test.
        while (o.state != 0 && ticks < 1000) {
            update_objects(rs());
            ticks++;
        }
        EXPECT_NEAR(ticks, e.ticks_alive, 2) << "type " << e.type;
    }
}

TEST_F(weapons_test, stray_owners_and_racer_counts_stay_inside_the_tables) {
    // Owners outside the car table must never be used as car numbers: a stray owner's shield
    // follows no car, and nothing of the race outside the pool changes (a car number past either
    // end of the table reads or writes there, or beyond the race altogether).
    const auto outside_pool = [this] {
        // The bytes of race_state before and after the object pool, so pool changes made by the
        // calls below are left out of the comparison.
        const auto* all = reinterpret_cast<const unsigned char*>(&rs());
        const auto* pool = reinterpret_cast<const unsigned char*>(rs().obj);
        std::vector<unsigned char> b(all, pool);
        b.insert(b.end(), pool + sizeof rs().obj, all + sizeof(race_state));
        return b;
    };
    const std::vector<unsigned char> before = outside_pool();
    // Owners below 0 and from 6 upward, including a large negative one, are all outside the car
    // table.
    for (int owner : {-1, 6, 99, -100000}) {
        const sprite& shield = put(0, OBJ_FORCEFIELD, 1000, 1000, owner);
        put(1, OBJ_MISSILE, 1200, 1000, owner);
        for (int t = 0; t < 3; t++) update_objects(rs());
        // The shield keeps the place put gave it, so it moved after no car.
        EXPECT_EQ(shield.x, 1000) << "owner " << owner;
        EXPECT_EQ(shield.y, 1000) << "owner " << owner;
        pick_item(rs(), owner);
        use_item(rs(), owner);
        EXPECT_TRUE(outside_pool() == before) << "owner " << owner;
    }
    // A corrupt setting: the race still has MAX_CARS cars, and the last of them still counts.
    num_racers = 40;
    // num_racers is set beyond the table; the mine under the last car must still explode and spin
    // it.
    player& last = car(MAX_CARS - 1);
    put(2, OBJ_MINE, last.x, last.y, 0);
    update_objects(rs());
    EXPECT_EQ(obj(2).type, OBJ_EXPLOSION);
    EXPECT_TRUE(last.spin_out);
}

TEST_F(weapons_test, placing_items_at_set_up) {
    struct entry {
        bool weapons_on, track_items_on;
    };
    for (entry e : {entry{true, true}, entry{false, true}, entry{true, false}}) {
        SetUp();
        weapons = e.weapons_on;
        track_items = e.track_items_on;
        // 300 checkpoint tiles, and one of each other tile.
        for (int i = 0; i < 300; i++) race_track.tile_map[i % 150][i / 150 + 10] = 37 + i % 60;
        // Row 100 holds each tile from 0 to 36 once, in the column of its own number.
        for (int t = 0; t <= 36; t++) race_track.tile_map[t][100] = static_cast<unsigned char>(t);
        // Exactly 6 objects must come out, all in slots 0 to 5, at least one a bomb and none a box
        // with weapons off. Afterwards no tile above 36 remains, and without track items none
        // above 20, while tile 20 stays and tile 30 becomes 1.
        place_track_items(rs());

        int bombs = 0, boxes = 0;
        for (int a = 0; a < POOL_SIZE; a++) {
            if (a > 5) {
                EXPECT_EQ(obj(a).state, 0) << "slot " << a;
            }
            bombs += obj(a).state && obj(a).type == OBJ_BOMB;
            boxes += obj(a).state && obj(a).type == OBJ_ITEM_BOX;
        }
        EXPECT_EQ(bombs + boxes, 6);
        EXPECT_GT(bombs, 0);
        if (!e.weapons_on) {
            EXPECT_EQ(boxes, 0);
        }
        for (int c = 0; c < MAP_TILES; c++)
            for (int r = 0; r < MAP_TILES; r++) {
                int t = race_track.tile_map[c][r];
                EXPECT_LE(t, e.track_items_on ? 36 : 20);
            }
        EXPECT_EQ(race_track.tile_map[20][100], 20);  // the start tile always stays
        EXPECT_EQ(race_track.tile_map[30][100], e.track_items_on ? 30 : 1);
    }
}

}  // namespace
