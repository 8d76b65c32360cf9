// The field of a race drawn into a buffer: the cars (recoloured in their two colours, turned,
// grown while jumping) and the pool's objects, at any world offset, and the rules for which of
// them a view draws. A view of its own (race_screen.cpp) and the buffer the split screen's two
// views share (split_screen.cpp) draw through the same functions, so both give the same pixels.
#pragma once
#include <allegro.h>

#include "race/race_state.h"
#include "race/weapons.h"

// A picture of "race.dat" / "track.dat" by index; null when the file or the object is missing.
BITMAP* race_bitmap(int index);
BITMAP* track_bitmap(int index);

// A heading as Allegro's fixed-point angle. Headings are briefly outside 0..255 between a
// steering step and the next wrap; the same turn within one circle draws the same.
inline fixed turn(int angle) {
    return itofix(angle & 0xff);
}
// rotate_sprite: the picture turned about its centre, its top-left corner at (x, y).
void rotate_picture(BITMAP* bmp, BITMAP* picture, int x, int y, fixed angle);

inline bool in_view(const screen_class& s, int x, int y) {
    return s.visible_x1 <= x && x <= s.visible_x2 && s.visible_y1 <= y && y <= s.visible_y2;
}
// Whether a view's pass draws car `car`: the same test for a view of its own and for the buffer
// two views share.
bool car_drawn(const screen_class& s, const player& car);
inline bool is_short_lived(const sprite& o) {
    return o.type == OBJ_DUST || o.type == OBJ_SMOKE || o.type == OBJ_EXPLOSION;
}
// Shields and missiles grow with their owner when it jumps.
inline bool is_turned(const sprite& o) {
    return o.type == OBJ_FORCEFIELD || o.type == OBJ_MISSILE;
}
float object_scale(const race_state& rs, const sprite& o);

// Car `car` drawn into `bmp`, whose top-left pixel is world pixel (ox, oy).
void draw_car(BITMAP* bmp, int ox, int oy, player& car);
// Object `o` drawn into `bmp`, whose top-left pixel is world pixel (ox, oy).
void draw_object(race_state& rs, BITMAP* bmp, int ox, int oy, const sprite& o);

// Slot a's car and object in the edition's order (in versus the object first), for every slot.
template <typename car_step, typename object_step>
void in_draw_order(car_step car, object_step object) {
    for (int a = 0; a < POOL_SIZE; a++) {
        if (edition->objects_before_cars) {
            object(a);
            car(a);
        } else {
            car(a);
            object(a);
        }
    }
}

// View s's cars and objects in pool order, over its track in `bmp`, whose top-left pixel is
// world pixel (ox, oy). Short-lived effects that lie outside the view are removed.
void draw_field(race_state& rs, const screen_class& s, BITMAP* bmp, int ox, int oy);
