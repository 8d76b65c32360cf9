// Weapons, track items and effect objects: bombs and item boxes placed at set-up, the ten items a
// car can hold, and the per-tick life and collisions of every object of the 25-slot pool.
// An object's `item` is its owner's car number; it is only ever used as an index after a range
// check, so a stray owner cannot reach outside the car table.
#include "race/weapons.h"

#include <cmath>

#include "engine/datafiles.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "race/box_set.h"

namespace {

bool valid_car(int c) {
    return c >= 0 && c < racers();
}

bool armed(int type) {
    return type == OBJ_BULLET || type == OBJ_MINE || type == OBJ_FORCEFIELD || type == OBJ_MISSILE;
}

void sound_at(int slot, int x, int y) {
    add_to_queue(&soundfx[slot], x, y);
}

void explode(sprite& o) {
    o.type = OBJ_EXPLOSION;
    o.framez = 0;
    o.speed = 0;
    o.x_vel = 0;
    o.y_vel = 0;
}

// Road tiles a dropped hazard may cover.
bool is_road(int tile) {
    return tile >= T_ASPHALT && tile <= T_LAST_DROP_TARGET;
}

// Drops `tile` into the cell behind car c; false when that cell is not road (or off the map).
bool drop_tile(const player& car, int item, int tile) {
    // Oil turns over to the right-hand cell one heading step earlier than water and glue.
    int first_end = item == ITEM_OIL ? 149 : 150;
    int col = car.x / TILE_SIZE;
    int row = (car.y + car.height) / TILE_SIZE;
    if (car.angle >= 100 && car.angle <= first_end) {
        col = car.x / TILE_SIZE;
        row = car.y / TILE_SIZE;
    } else if (car.angle > first_end && car.angle <= 200) {
        col = (car.x + car.width) / TILE_SIZE;
        row = car.y / TILE_SIZE;
    }
    if (col < 0 || col >= MAP_TILES || row < 0 || row >= MAP_TILES) return false;
    if (!is_road(race_track.tile_map[col][row])) return false;
    race_track.tile_map[col][row] = static_cast<unsigned char>(tile);
    return true;
}

void spawn(race_state& rs, int x, int y, int x_vel, int y_vel, int type, int owner) {
    spawn_sprite(POOL_SIZE, rs.obj, x, y, 0, x_vel, y_vel, type, owner);
}

void place_object(sprite& o, int type, int x, int y, int size, int picture) {
    o.init(type, x, y, size, size);
    o.framez = picture;  // shown right away, before the first object update
}

// The missile's velocity: 21 pixels per tick along `dir`.
void missile_velocity(sprite& o) {
    double r = (450 - 1.40625 * o.dir) * 0.017453277;
    o.x_vel = static_cast<int>(21 * std::cos(r));
    o.y_vel = static_cast<int>(-21 * std::sin(r));
}

void home_missile(race_state& rs, sprite& o) {
    if (valid_car(o.item)) {
        const player& owner = rs.car[o.item];
        // Aim at the car one place ahead of the owner; the last such car wins.
        for (int c = 0; c < racers(); c++) {
            if (owner.place - rs.car[c].place == 1) o.set_target_dir(rs.car[c].x, rs.car[c].y);
        }
    }
    missile_velocity(o);
}

int toward_zero(int v) {
    return v > 0 ? v - 1 : (v < 0 ? v + 1 : 0);
}

// Per-kind behaviour of one tick; false when the object was freed.
bool behave(race_state& rs, sprite& o) {
    switch (o.type) {
        case OBJ_BULLET:
            o.ani_timing = 0;
            o.check_boundries(1, 0, 0, MAP_PIXELS, MAP_PIXELS);
            o.animate(bullet_framez, 2, true);
            o.width = o.height = 10;
            break;
        case OBJ_BOMB:
            o.framez = RACE_BOMB;
            o.x_vel = toward_zero(o.x_vel);
            o.y_vel = toward_zero(o.y_vel);
            if (o.counter > 14) {  // kicked 15 times: it goes off
                o.framez = 0;
                o.type = OBJ_EXPLOSION;
            }
            break;
        case OBJ_MINE:
            o.framez = RACE_MINE;
            break;
        case OBJ_DUST:
        case OBJ_SMOKE:
            o.ani_timing = 4;
            o.animate(o.type == OBJ_DUST ? dust_framez : smoke_framez, 8, false);
            if (o.frame_point > 7) {
                o.deystroy();
                return false;
            }
            break;
        case OBJ_FORCEFIELD:
            o.ani_timing = 1;
            o.animate(forcefield_framez, 5, true);
            if (valid_car(o.item)) {
                o.x = rs.car[o.item].x;
                o.y = rs.car[o.item].y;
            }
            o.width = o.height = 35;
            o.counter++;
            if (o.counter > 4999) {
                o.deystroy();
                return false;
            }
            break;
        case OBJ_MISSILE:
            o.ani_timing = 1;
            o.animate(missle_framez, 2, true);
            home_missile(rs, o);
            break;
        case OBJ_EXPLOSION:
            o.ani_timing = 2;
            o.animate(exp_framez, 6, false);
            if (o.frame_point > 5) {
                o.deystroy();
                return false;
            }
            break;
        case OBJ_ITEM_BOX:
            o.framez = RACE_ITEM_BOX;
            break;
        default:
            break;
    }
    return true;
}

// Object a touching car z; true when a was turned into an explosion (it takes no further part).
bool hit_car(race_state& rs, sprite& o, int z) {
    player& car = rs.car[z];
    if (armed(o.type) && o.item != z) {
        if (car.z == 1.0f && car.counter != 6) {
            car.speed = -car.speed;
            car.spin_out = true;
            car.spin_out_counter = 0;
            car.x_vel = car.y_vel = 0;
            explode(o);
            sound_at(SND_HIT, car.x, car.y);
            return true;
        }
        if (car.counter == 6) {  // the shield takes the hit, on the ground or in the air
            explode(o);
            sound_at(SND_SHIELD, car.x, car.y);
            car.counter = 0;
            return true;
        }
        return false;  // in the air without a shield: passes over
    }
    if (o.type == OBJ_BOMB && car.z <= 1.0f) {
        o.x += rand() % 10;
        o.y += rand() % 10;
        o.x -= rand() % 10;
        o.y -= rand() % 10;
        o.x_vel = 2 * car.x_vel;
        o.y_vel = 2 * car.y_vel;
        car.speed /= 4.0f;
        sound_at(SND_SHIELD, car.x, car.y);
        o.counter++;
    } else if (o.type == OBJ_ITEM_BOX && car.z <= 1.0f) {
        pick_item(rs, z);
    }
    return false;
}

// Object a touching object z; true when a was turned into an explosion.
bool hit_object(race_state& rs, sprite& o, sprite& other) {
    if (armed(o.type) && armed(other.type) && o.item != other.item) {
        other.deystroy();
        explode(o);
        sound_at(SND_HIT, o.x, o.y);
        return true;
    }
    if (o.type == OBJ_FORCEFIELD && other.type == OBJ_FORCEFIELD && o.item == other.item) {
        // A second shield of the same car renews the first one instead.
        o.counter = 0;
        other.deystroy();
    }
    return false;
}

}  // namespace

void place_track_items(race_state& rs) {
    int g = 0;
    for (int col = 0; col < MAP_TILES; col++) {
        for (int row = 0; row < MAP_TILES; row++) {
            unsigned char& tile = race_track.tile_map[col][row];
            if (tile_is_checkpoint(tile)) {
                tile = T_ASPHALT;
                int h = rand() % 10 + 1;
                if (h == 1) {
                    place_object(rs.obj[g], OBJ_BOMB, col * TILE_SIZE, row * TILE_SIZE, 16,
                                 RACE_BOMB);
                    if (g <= 4) g++;
                } else if (h == 2 && weapons) {
                    place_object(rs.obj[g], OBJ_ITEM_BOX, col * TILE_SIZE, row * TILE_SIZE, 64,
                                 RACE_ITEM_BOX);
                    if (g <= 4) g++;
                }
            }
            tile = static_cast<unsigned char>(tile_as_raced(tile, track_items));
        }
    }
}

void pick_item(race_state& rs, int c) {
    if (!valid_car(c) || !weapons) return;
    player& car = rs.car[c];
    if (car.item != 0) return;
    // The back half of the field only draws weapons.
    if (car.place > num_racers / 2)
        car.item = rand() % 5 + 1 + (FIRST_WEAPON - 1);
    else
        car.item = rand() % 10 + 1;
    sound_at(SND_PICKUP, car.x, car.y);
}

void use_item(race_state& rs, int c) {
    if (!valid_car(c)) return;
    player& car = rs.car[c];
    const controller& ctl = rs.player_controller[c];
    if (!(ctl.button1_flag && ctl.button2_flag) || ctl.ignore_control || car.shot_delay) return;
    car.shot_delay = true;

    switch (car.item) {
        case ITEM_TURBO:
            car.accel = car.accel_rate * 8.0f;
            car.top_speed = car.max_top_speed * 2;
            car.speed = car.max_top_speed * 2;
            sound_at(SND_BOOSTER, car.x, car.y);
            break;
        case ITEM_OIL:
        case ITEM_WATER:
        case ITEM_GLUE: {
            static const int hazard[ITEM_GLUE + 1] = {0, 0, T_OIL, T_WATER, T_GLUE};
            if (!drop_tile(car, car.item, hazard[car.item])) return;  // kept for a road cell
            break;
        }
        case ITEM_HOP:
            car.jumping = true;
            sound_at(SND_JUMP, car.x, car.y);
            break;
        case ITEM_GUN:
            if (car.speed == 0)
                spawn(rs, car.x, car.y, 10, 10, OBJ_BULLET, c);
            else
                spawn(rs, car.x, car.angle > 195 ? car.y : car.y + car.height, 2 * car.x_vel,
                      2 * car.y_vel, OBJ_BULLET, c);
            sound_at(SND_GUN, car.x, car.y);
            break;
        case ITEM_SHIELD:
            spawn(rs, car.x, car.y, 0, 0, OBJ_FORCEFIELD, c);
            car.counter = 6;
            sound_at(SND_PICKUP, car.x, car.y);
            break;
        case ITEM_MISSILE:
            spawn(rs, car.x, car.y, 0, 0, OBJ_MISSILE, c);
            sound_at(SND_GUN, car.x, car.y);
            break;
        case ITEM_MINE:
            spawn(rs, car.x, car.y, 0, 0, OBJ_MINE, c);
            break;
        case ITEM_BOMB: {  // thrown from the corner the car faces
            int bx = car.x, by = car.y;
            if (car.angle >= 0 && car.angle <= 64) {
                bx = car.x + car.width;
            } else if (car.angle >= 65 && car.angle <= 128) {
                bx = car.x + car.width;
                by = car.y + car.height;
            } else if (car.angle >= 129 && car.angle <= 196) {
                by = car.y + car.height;
            }
            spawn(rs, bx, by, 2 * car.x_vel, 2 * car.y_vel, OBJ_BOMB, c);
            break;
        }
        default:  // no item, or no such item
            return;
    }
    car.item = ITEM_NONE;
}

// One box set holds the pool's slots, then the cars.
constexpr int FIRST_CAR_BOX = POOL_SIZE;
static_assert(FIRST_CAR_BOX + MAX_CARS <= 32, "update_objects marks slots and cars in one word");

void update_objects(race_state& rs) {
    const int cars = racers();
    // The box of every pool slot and car, for a quick first test of all of them at once. Cars
    // do not move here, and a slot moves only in its own turn (after which its entry is renewed)
    // or is freed by another's hit (then its state, read at the full test, says so). Made when
    // the first object searches (an empty pool needs none), from where everything is then.
    box_set<(FIRST_CAR_BOX + MAX_CARS + 7) / 8 * 8> boxes;
    bool boxes_made = false;
    const unsigned all_cars = (1u << cars) - 1, all_slots = (1u << POOL_SIZE) - 1;
    for (int a = 0; a < POOL_SIZE; a++) {
        sprite& o = rs.obj[a];
        if (o.state == 0) continue;

        o.x += o.x_vel;
        o.y += o.y_vel;
        // Bullets bounce at the edge instead (below).
        if (o.type != OBJ_BULLET &&
            (o.x < -1 || o.y < -1 || o.x > MAP_PIXELS + 1 || o.y > MAP_PIXELS + 1)) {
            o.deystroy();
            continue;
        }
        if (behave(rs, o)) {
            // Car z, then object z, in z order; the first hit ends the search. The cars and
            // slots whose box touches o's are marked first; a hit that lets o go on may have
            // moved it, so the rest are marked again.
            unsigned near_cars = 0, near_objects = 0;
            const auto mark = [&](int first_car, int first_object) {
                const unsigned near = boxes.touching(o);
                near_cars = all_cars & ~((1u << first_car) - 1) & (near >> FIRST_CAR_BOX);
                near_objects = all_slots & ~((1u << first_object) - 1) & ~(1u << a) & near;
            };
            if (!boxes_made) {
                for (int z = 0; z < POOL_SIZE; z++) boxes.set(z, rs.obj[z]);
                for (int c = 0; c < cars; c++) boxes.set(FIRST_CAR_BOX + c, rs.car[c]);
                boxes_made = true;
            }
            mark(0, 0);
            while (near_cars | near_objects) {
                const int z = __builtin_ctz(near_cars | near_objects);
                if (near_cars & (1u << z)) {
                    near_cars &= ~(1u << z);
                    if (o.sprite_collision(&rs.car[z])) {
                        if (hit_car(rs, o, z)) break;
                        mark(z + 1, z);
                    }
                }
                if (near_objects & (1u << z)) {
                    near_objects &= ~(1u << z);
                    sprite& other = rs.obj[z];
                    if (other.state != 0 && o.sprite_collision(&other)) {
                        if (hit_object(rs, o, other)) break;
                        mark(z + 1, z + 1);
                    }
                }
            }
        }
        if (boxes_made) boxes.set(a, o);
    }
}
