// Everything that moves in a race: the sprite record and its operations, the car record, the
// four car types with their handling and animation frames, and taking a free pool slot.
#pragma once
#include <allegro.h>

#include "engine/data_index.h"

struct sprite {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int x_vel = 0;
    int y_vel = 0;
    float speed = 0;
    int angle = 0;   // heading 0..255, 0 up, clockwise
    int dir = 1;     // heading toward the current target
    int framez = 1;  // race.dat object to draw
    int type = 0;    // car type 1..4, or pool object kind
    bool changable_ani = false;
    int ani_timer = 0;
    int ani_timing = 0;
    int frame_point = 0;
    int state = 0;    // 1 in use, 0 free
    int counter = 0;  // cars: 6 while shielded; objects: per-kind counter
    int item = 0;     // cars: held item; objects: owning car

    void init(int type, int x, int y, int width, int height);
    void deystroy();
    void animate(const int* frames, int count, bool loop);
    // Box test, asked hundreds of times a tick: inline. Touching edges collide too.
    int sprite_collision(const sprite* o) const {
        return !(x > o->x + o->width || o->x > x + width || y > o->y + o->height ||
                 o->y > y + height);
    }
    void check_boundries(int mode, int left, int top, int right, int bottom);
    int set_target_dir(int target_x, int target_y);
};

struct player : sprite {
    float z = 0;  // 1.0 on the ground, above while jumping
    bool flash_flag = false;
    bool jumping = false;
    bool win_flag = false;
    bool spin_out = false;
    bool hydroplane = false;
    bool skid_flag = false;
    bool shot_delay = false;
    bool reverse = false;
    int god_time = 0;
    int spin_out_counter = 0;
    int check_point_counter = 0;
    int shot_timer = 0;
    int shot_interval = 0;
    double radian_angle = 0;
    float accel = 0;
    float accel_rate = 0;
    int x_momentum = 0;
    int y_momentum = 0;
    int old_x_vel = 0;
    int old_y_vel = 0;
    int top_speed = 0;
    int max_top_speed = 0;
    int turn_rate = 0;
    int color_1 = 0;
    int color_2 = 0;
    int laps = 0;
    int place = 0;
    int lap_decimal = 0, lap_seconds = 0, lap_minutes = 0;
    int best_lap_decimal = 0, best_lap_seconds = 0, best_lap_minutes = 0;
    int old_time = 0, new_time = 0;  // versus: lap times in milliseconds
    int cur_tile_offsetx = 0, cur_tile_offsety = 0;
    BITMAP* buffer = nullptr;  // owned: the recoloured frame before rotation
};

// Frame tables of the pool objects (race.dat objects); the cars' frames are their car_model's
// (engine/data_index.h).
inline constexpr int bullet_framez[2] = {RACE_BULLET_1, RACE_BULLET_2};
inline constexpr int dust_framez[RACE_DUST_FRAMES] = {27, 28, 29, 30, 31, 32, 33, 34};
inline constexpr int smoke_framez[RACE_SMOKE_FRAMES] = {58, 59, 60, 61, 62, 63, 64, 65};
inline constexpr int forcefield_framez[RACE_FORCEFIELD_FRAMES] = {43, 44, 45, 46, 47};
inline constexpr int missle_framez[RACE_MISSILE_FRAMES] = {52, 53, 54};
inline constexpr int exp_framez[RACE_EXPLOSION_FRAMES] = {35, 36, 37, 38, 39, 40};
static_assert(dust_framez[0] == RACE_DUST_FIRST && smoke_framez[0] == RACE_SMOKE_FIRST &&
                  forcefield_framez[0] == RACE_FORCEFIELD_FIRST &&
                  missle_framez[0] == RACE_MISSILE_FIRST && exp_framez[0] == RACE_EXPLOSION_FIRST,
              "frame runs start where the data file's runs start");

// How a car type handles.
struct car_type_info {
    float accel_rate;
    int max_top_speed;
    int turn_rate;
};

// Indexed by car type 1..4 (entry 0 is type 1's values, for out-of-range types).
extern const car_type_info car_types[NUM_CAR_TYPES + 1];
const car_type_info& car_type_of(int type);

// Takes the first free slot among the first `count`, makes it a 16 x 16 object.
void spawn_sprite(int count, sprite* pool, int x, int y, int ignored, int x_vel, int y_vel,
                  int type, int item);
