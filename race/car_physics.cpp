// Car handling. Every car, human or CPU, is moved by the same fixed steps per logic tick: the
// controller flags become speed and heading changes, the ground changes the speed limit and
// acceleration or throws the car into a jump, spin or slide, heading and speed become a
// whole-pixel velocity (with a simple skid model), and cars that touch bounce apart.
#include "race/car_physics.h"

#include <cmath>

#include "engine/datafiles.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "race/checkpoints.h"
#include "race/cpu_driver.h"
#include "race/weapons.h"

static void sound_at(int slot, const sprite& s) {
    add_to_queue(&soundfx[slot], s.x, s.y);
}

void car_begin_tick(race_state& rs, int i) {
    player& c = rs.car[i];
    controller& ctl = rs.player_controller[i];
    c.x += c.x_vel;
    c.y += c.y_vel;
    // Once per tick only: a heading of 258 becomes 0, not 2.
    if (c.angle > 255)
        c.angle = 0;
    else if (c.angle < 0)
        c.angle = 255;
    ctl.refresh_controller();
    ctl.set_input_flags();
    // Cooldown of effects and items: a cooldown started in one tick ends in the 11th.
    c.shot_interval = 10;
    if (c.shot_delay) {
        if (c.shot_timer < c.shot_interval) {
            c.shot_timer++;
        } else {
            c.shot_delay = false;
            c.shot_timer = 0;
        }
    }
    c.check_boundries(1, 0, 0, MAP_PIXELS, MAP_PIXELS);
}

int car_tile(const player& c) {
    int heading = c.angle;
    if (c.reverse) heading = c.angle <= 127 ? c.angle + 128 : c.angle - 128;
    return race_track.tile_collision(c.x, c.y, c.width, c.height, heading);
}

// Dust on rough ground, paced by the cooldown.
static void throw_dust(race_state& rs, player& c) {
    if (c.shot_delay || c.speed <= 8.0f) return;
    spawn_sprite(POOL_SIZE, rs.obj, c.x, c.y, 0, c.x_vel / 3, c.y_vel / 3, OBJ_DUST, 0);
    c.shot_delay = true;
}

// accel_rate + a step is worked out in double precision and stored as a float.
static float accel_plus(const player& c, double step) {
    return static_cast<float>(c.accel_rate + step);
}

void apply_tile_effect(race_state& rs, int i, int tile) {
    player& c = rs.car[i];
    if (tile_is_road(tile)) {
        c.accel = c.accel_rate;
        c.top_speed = c.max_top_speed;
    } else if (tile_is_verge(tile)) {
        c.accel = accel_plus(c, 0.3);
        c.top_speed = c.max_top_speed - 5;
    } else if (tile_is_rough(tile)) {
        c.accel = accel_plus(c, 0.5);
        c.top_speed = c.max_top_speed - 10;
        throw_dust(rs, c);
    } else if (tile == T_BUSHES) {
        c.accel = accel_plus(c, 0.5);
        c.top_speed = c.max_top_speed - 5;
    } else if (tile == T_ROCKS) {
        c.accel = accel_plus(c, 0.5);
        c.top_speed = c.max_top_speed - 12;
        throw_dust(rs, c);
    } else if (tile == T_START) {
        c.accel = c.accel_rate;
        c.top_speed = c.max_top_speed;
        pick_item(rs, i);
    } else if (tile_is_ramp(tile)) {
        c.accel = c.accel_rate;
        c.top_speed = c.max_top_speed;
        c.jumping = true;
        sound_at(SND_JUMP, c);
    } else if (tile_is_booster(tile)) {
        c.accel = c.accel_rate * 10;
        c.top_speed = c.max_top_speed * 2;
        c.speed = static_cast<float>(c.max_top_speed * 2);
        sound_at(SND_BOOSTER, c);
    } else if (tile == T_OIL) {
        c.spin_out = true;
        c.spin_out_counter = 0;
        c.skid_flag = true;
        c.x += rand() % 9;
        c.x += rand() % 9;
        c.y += rand() % 9;
        c.y += rand() % 9;
        sound_at(SND_OIL, c);
    } else if (tile == T_WATER) {
        c.spin_out = true;
        c.spin_out_counter = 0;
        c.hydroplane = true;
        sound_at(SND_WATER, c);
        if (c.speed < 2.0f || (c.x_vel == 0 && c.y_vel == 0)) {
            c.x_vel = 1;
            c.y_vel = 1;
        }
    } else if (tile == T_BUMPER) {
        c.x_vel = -c.x_vel;
        c.y_vel = -c.y_vel;
    } else if (tile == T_GLUE) {
        c.speed = 2.0f;
        c.spin_out = false;
        c.hydroplane = false;
    }
}

void car_steering(race_state& rs, int i) {
    player& c = rs.car[i];
    const controller& ctl = rs.player_controller[i];
    const int skid_speed = c.max_top_speed / 3;
    if (ctl.right_flag) {
        if (!ctl.ignore_control && c.speed != 0) {
            c.angle += c.turn_rate;
            if (c.speed > skid_speed) c.skid_flag = true;
        }
    } else if (ctl.left_flag) {
        if (c.speed != 0 && !ctl.ignore_control) {
            c.angle -= c.turn_rate;
            if (c.speed > skid_speed) c.skid_flag = true;
        } else {
            c.skid_flag = false;
        }
    } else {
        c.skid_flag = false;
    }
}

void car_pedals(race_state& rs, int i) {
    player& c = rs.car[i];
    const controller& ctl = rs.player_controller[i];
    if (ctl.ignore_control) return;
    const bool b1 = ctl.button1_flag, b2 = ctl.button2_flag;
    if (b1 && !b2) {
        c.speed += c.accel;
        if (c.speed >= c.top_speed) c.speed -= c.accel;  // a step reaching the limit is undone
        if (c.speed > 0) c.reverse = false;
    } else if (b2 && !b1) {
        c.speed -= c.accel;
        if (c.speed < 0) c.reverse = true;
        if (c.speed <= -c.top_speed) c.speed += c.accel;
    } else if (b1 && b2 && !c.shot_delay) {
        use_item(rs, i);
        c.shot_delay = true;
    } else if (!c.reverse) {  // coasting never reverses the car by itself
        c.speed -= c.accel;
        if (c.speed <= 0) c.speed = 0;
    } else {
        c.speed += c.accel;
        if (c.speed >= 0) c.speed = 0;
    }
}

void car_velocity(player& c) {
    // Degrees counter-clockwise from +x, with this factor rather than the exact pi / 180.
    c.radian_angle = (c.angle * 1.40625 * -1 + 450) * 0.017453277;
    if (c.hydroplane) return;  // a hydroplaning car keeps its velocity
    const double vx = std::cos(c.radian_angle) * c.speed;
    const double vy = -std::sin(c.radian_angle) * c.speed;
    if (!c.skid_flag && c.top_speed / 3 > c.speed) {
        c.x_vel = static_cast<int>(vx);
        c.y_vel = static_cast<int>(vy);
        return;
    }
    // Skid: the velocity creeps toward what the heading asked for in the previous skid step.
    c.x_momentum = c.x_vel;
    c.y_momentum = c.y_vel;
    if (c.old_x_vel < c.x_momentum)
        c.x_vel--;
    else if (c.old_x_vel > c.x_momentum)
        c.x_vel++;
    if (c.old_y_vel < c.y_momentum)
        c.y_vel--;
    else if (c.old_y_vel > c.y_momentum)
        c.y_vel++;
    c.old_x_vel = static_cast<int>(vx);
    c.old_y_vel = static_cast<int>(vy);
    c.skid_flag = false;
}

void car_ground_block(race_state& rs, int i) {
    player& c = rs.car[i];
    if (c.z != 1.0f) return;  // in the air: no tile, pedals or steering; velocity stays
    if (is_cpu_car(rs, i) && !rs.player_controller[i].ignore_control) cpu_input(rs, i);
    apply_tile_effect(rs, i, car_tile(c));
    if (c.speed >= c.top_speed) c.speed -= c.accel;
    if (c.speed < 0 && !c.reverse) c.speed = 1.0f;
    car_steering(rs, i);
    car_pedals(rs, i);
    car_velocity(c);
}

void car_jump_and_spin(race_state& rs, int i) {
    player& c = rs.car[i];
    controller& ctl = rs.player_controller[i];
    if (c.jumping) {
        if (c.speed <= 7.0f) c.speed = 11.0f;
        ctl.ignore_control = true;
        c.z += 0.05;
        if (c.z >= c.speed / 10.0) c.jumping = false;
    } else if (c.z > 1.0f) {
        c.z -= 0.05;
    }
    if (c.z <= 1.0f) {
        ctl.ignore_control = false;
        c.z = 1.0f;
    }

    if (!c.spin_out) return;
    if (c.speed == 0) c.speed = 3.0f;
    ctl.ignore_control = true;
    if (!c.shot_delay && c.speed > 10.0f && c.z == 1.0f) {
        spawn_sprite(POOL_SIZE, rs.obj, c.x, c.y, 0, c.x_vel / 3, c.y_vel / 3, OBJ_SMOKE, 0);
        c.shot_delay = true;
    }
    if (c.skid_flag) {
        c.speed += c.reverse ? 0.2 : -0.2;
        c.x_momentum = c.x_vel;
        c.y_momentum = c.y_vel;
    }
    // A spin never ends in the air.
    if (c.spin_out_counter <= 254 || c.z > 1.0f) {
        c.angle += 6;
        c.spin_out_counter += 6;
    } else {
        c.spin_out = false;
        c.hydroplane = false;
        ctl.ignore_control = false;
        c.spin_out_counter = 0;
    }
}

// Force fields: car i's shield up when it touches car j.
static void force_fields(race_state& rs, int i, int j) {
    player& ci = rs.car[i];
    player& cj = rs.car[j];
    if (ci.counter != 6) return;
    if (cj.counter == 6) {
        for (sprite& o : rs.obj)
            if (o.state != 0 && (o.item == i || o.item == j)) o.type = OBJ_EXPLOSION;
        sound_at(SND_SHIELD, ci);
    } else {
        for (sprite& o : rs.obj) {
            if (o.state == 0 || o.item != i) continue;
            o.type = OBJ_EXPLOSION;
            o.framez = 0;
            o.dir = 0;
            o.speed = 0;
            o.angle = 0;
            cj.speed = -cj.speed;
            cj.spin_out = true;
            cj.spin_out_counter = 0;
            cj.x_vel = 0;
            cj.y_vel = 0;
            sound_at(SND_HIT, ci);
        }
    }
    ci.counter = 0;
}

// Car i bounces off car j along the axis its nose points, or both axes when it hits at a slant.
static void bounce(player& ci, player& cj) {
    const int a = ci.angle;
    const bool nose_vertical = a > 249 || a <= 9 || (a > 117 && a <= 136);
    const bool nose_horizontal = (a > 54 && a <= 73) || (a > 186 && a <= 205);
    if (nose_vertical || nose_horizontal) {
        int& vi = nose_vertical ? ci.y_vel : ci.x_vel;
        int& vj = nose_vertical ? cj.y_vel : cj.x_vel;
        vi /= 2;
        vj += vi / 4;
        ci.angle += rand() % 15;
        if (!ci.reverse) {
            ci.speed -= 1;
            cj.speed += 1;
        }
    } else {
        ci.x_vel /= 2;
        ci.y_vel /= 2;
        cj.x_vel += ci.x_vel / 4;
        cj.y_vel += ci.y_vel / 4;
    }
    ci.x += rand() % 32;
    ci.x -= rand() % 32;
    ci.y += rand() % 32;
    ci.y -= rand() % 32;
}

void car_collisions(race_state& rs, int i) {
    player& ci = rs.car[i];
    for (int j = 0; j < num_racers; j++) {
        if (j == i) continue;
        player& cj = rs.car[j];
        // A car high in a jump passes over the others.
        if (ci.sprite_collision(&cj) && std::fabs(ci.z - cj.z) < 0.5f) {
            if (i == 0) rs.player_screen[0].camera_on_sprite(ci.x, ci.y);
            if (i == 1 && num_human_players == 2) rs.player_screen[1].camera_on_sprite(ci.x, ci.y);
            force_fields(rs, i, j);
            sound_at(SND_CRASH, ci);
            bounce(ci, cj);
        }
        update_places(rs, i, j);
    }
}

void animate_car(race_state& rs, int i) {
    player& c = rs.car[i];
    const controller& ctl = rs.player_controller[i];
    const car_model& m = car_model_of(c.type);
    const int* frames = ctl.left_flag ? m.left : ctl.right_flag ? m.right : m.straight;
    if (c.x_vel == 0 && c.y_vel == 0 && c.speed == 0) {
        c.framez = frames[3];  // the still frame
        return;
    }
    // Faster cars step frames sooner; a car moved without speed (a bump) steps every 2 calls.
    if (c.speed == 0) {
        c.ani_timing = -1;
    } else {
        const double timing = 4.0 / c.speed;  // bounded: a float residue must not overflow
        c.ani_timing = static_cast<int>(timing > 1e6 ? 1e6 : timing < -1e6 ? -1e6 : timing);
    }
    c.animate(frames, 4, true);
}
