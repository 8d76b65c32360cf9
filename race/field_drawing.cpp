// The field of a race drawn into a buffer (field_drawing.h). Choices worth knowing: a car is
// drawn when its top-left corner is in view; grown pictures (jumps) are pivoted on their centre.
#include "race/field_drawing.h"

#include "engine/datafiles.h"
#include "engine/drawing_way.h"
#include "engine/settings.h"

namespace {

BITMAP* object_bitmap(DATAFILE* file, int index, int count) {
    if (file == nullptr || index < 0 || index >= count || file[index].type != DAT_BITMAP)
        return nullptr;
    return static_cast<BITMAP*>(file[index].dat);
}

// Turned by `angle` and grown by `scale` about the picture's centre. Allegro 4.4's
// rotate_scaled_sprite keeps the top-left corner of the grown picture in place instead, which
// would make a jumping car drift down and right.
pivot_at turned_at(const BITMAP* picture, int x, int y, int angle, float scale) {
    const int cx = picture->w / 2, cy = picture->h / 2;
    return {(x + cx) * 65536, (y + cy) * 65536, cx * 65536, cy * 65536, turn(angle), ftofix(scale)};
}
// rotate_sprite's pivot: the picture's exact centre (a half pixel for an odd size). Worked out
// by multiplication, as Allegro's inline shift of a negative position is undefined.
pivot_at rotated_at(const BITMAP* picture, int x, int y, fixed angle) {
    return {x * 65536 + picture->w * 65536 / 2,
            y * 65536 + picture->h * 65536 / 2,
            picture->w * 32768,
            picture->h * 32768,
            angle,
            0x10000};
}

}  // namespace

BITMAP* race_bitmap(int index) {
    return object_bitmap(data, index, RACE_COUNT);
}
BITMAP* track_bitmap(int index) {
    return object_bitmap(track_data, index, TRACK_COUNT);
}

void rotate_picture(BITMAP* bmp, BITMAP* picture, int x, int y, fixed angle) {
    drawing->pivot(bmp, picture, rotated_at(picture, x, y, angle));
}

bool car_drawn(const screen_class& s, const player& car) {
    return car.buffer != nullptr && race_bitmap(car.framez) != nullptr && in_view(s, car.x, car.y);
}

float object_scale(const race_state& rs, const sprite& o) {
    return (o.item >= 0 && o.item < racers()) ? rs.car[o.item].z : 1.0f;
}

void draw_car(BITMAP* bmp, int ox, int oy, player& car) {
    BITMAP* frame = race_bitmap(car.framez);
    // Recolour through row 0 of color_map: 2 and 3 to the first colour, 11 and 15 to the second.
    my_map[2] = my_map[3] = static_cast<unsigned char>(car.color_1 & 0xff);
    my_map[11] = my_map[15] = static_cast<unsigned char>(car.color_2 & 0xff);
    if (color_map != &my_map_table) {
        old_map = color_map;
        color_map = &my_map_table;
    }
    const int x = car.x - ox;
    const int y = car.y - oy;
    // Recoloured into the car's buffer, turned (grown while jumping), the buffer left clear.
    drawing->pivot_car(bmp, car.buffer, frame,
                       car.z > 1.0f ? turned_at(car.buffer, x, y, car.angle, car.z)
                                    : rotated_at(car.buffer, x, y, turn(car.angle)));
}

void draw_object(race_state& rs, BITMAP* bmp, int ox, int oy, const sprite& o) {
    BITMAP* picture = race_bitmap(o.framez);
    if (picture == nullptr) return;
    int x = o.x - ox;
    int y = o.y - oy;
    if (is_turned(o))
        drawing->pivot(bmp, picture, turned_at(picture, x, y, o.dir, object_scale(rs, o)));
    else
        draw_picture(bmp, picture, x, y);
}

void draw_field(race_state& rs, const screen_class& s, BITMAP* bmp, int ox, int oy) {
    in_draw_order(
        [&](int a) {
            if (a < racers() && car_drawn(s, rs.car[a])) draw_car(bmp, ox, oy, rs.car[a]);
        },
        [&](int a) {
            sprite& o = rs.obj[a];
            if (o.state == 0) return;
            if (!in_view(s, o.x, o.y)) {
                // Short-lived effects vanish once they leave the view being drawn.
                if (is_short_lived(o)) o.deystroy();
                return;
            }
            draw_object(rs, bmp, ox, oy, o);
        });
}
