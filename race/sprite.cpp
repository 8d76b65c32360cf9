// Sprites and cars: setting up and freeing a sprite, frame animation, box collision, keeping a
// sprite inside the map, turning toward a target, taking a free pool slot, and the four car
// types with their handling values and animation frames.
#include "race/sprite.h"

const car_type_info car_types[NUM_CAR_TYPES + 1] = {
    {0.4f, 15, 3}, {0.4f, 15, 3}, {0.3f, 15, 4}, {0.7f, 17, 2}, {0.5f, 16, 2},
};

const car_type_info& car_type_of(int type) {
    return (type >= 1 && type <= 4) ? car_types[type] : car_types[0];
}

void sprite::init(int _type, int _x, int _y, int _width, int _height) {
    x = _x;
    y = _y;
    width = _width;
    height = _height;
    type = _type;
    ani_timing = 7;
    state = 1;
    speed = 0;
    counter = 0;
    item = 0;
}

void sprite::deystroy() {
    x = y = width = height = 0;
    x_vel = y_vel = 0;
    framez = 0;
    speed = 0;
    ani_timer = ani_timing = frame_point = 0;
    counter = 0;
    item = 0;
    state = 0;
    changable_ani = false;
}

void sprite::animate(const int* frames, int count, bool loop) {
    // One call counts past ani_timing, the next steps: a frame lasts ani_timing + 2 calls.
    if (changable_ani) {
        frame_point++;
        changable_ani = false;
    } else if (++ani_timer > ani_timing) {
        ani_timer = 0;
        changable_ani = true;
    }
    if (frame_point >= count) frame_point = loop ? 0 : count;
    if (frame_point < count) framez = frames[frame_point];
}

void sprite::check_boundries(int mode, int left, int top, int right, int bottom) {
    if (mode != 1) return;  // bounce is the only mode in use
    if (x <= left) {
        x = left + 2;
        x_vel = -x_vel;
        speed = -speed;
    }
    if (x + width >= right) {
        x = right - width - 2;
        x_vel = -x_vel;
        speed = -speed;
    }
    if (y <= top) {
        y = top + 2;
        y_vel = -y_vel;
        speed = -speed;
    }
    if (y + height >= bottom) {
        y = bottom - height - 2;
        y_vel = -y_vel;
        speed = -speed;
    }
}

// Allegro's itofix, written as a multiplication: its shift of a negative value is undefined
// behaviour in C++17.
static fixed to_fixed(int v) {
    return static_cast<fixed>(v * 65536);
}

int sprite::set_target_dir(int target_x, int target_y) {
    // fixdiv answers a division by zero with its largest value, so a target in the same
    // column starts at 64 before the column rule below.
    dir = fixtoi(fixatan(fixdiv(to_fixed(target_y - y), to_fixed(target_x - x))));
    if (target_x < x)
        dir -= 64;
    else if (target_x > x)
        dir += 64;
    else if (y > target_y)
        dir = 0;
    else if (y < target_y)
        dir = 128;
    while (dir < 0) dir += 256;
    dir %= 256;
    return dir;
}

void spawn_sprite(int count, sprite* pool, int x, int y, int ignored, int x_vel, int y_vel,
                  int type, int item) {
    for (int i = 0; i < count; i++) {
        if (pool[i].state != 0) continue;
        pool[i].init(type, x, y, 16, 16);
        pool[i].item = item;
        pool[i].x_vel = x_vel;
        pool[i].y_vel = y_vel;
        return;
    }
}
