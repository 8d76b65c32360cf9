// The split screen's shared buffer (split_screen.h). It is only used when it gives each view
// exactly the pixels of its own pass: a car or object drawn for one view must not reach into the
// other view's picture unless that view draws it too (a view skips what lies just off its top or
// left edge, and the first view's pass removes short-lived effects it does not show).
#include "race/split_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/datafiles.h"
#include "engine/drawing_way.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "race/field_drawing.h"

namespace {

struct area {
    int x1, y1, x2, y2;  // world pixels, right and bottom excluded
};
bool overlap(const area& a, const area& b) {
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}
// The world pixels view s shows.
area shown(const screen_class& s) {
    const int x = s.visible_tile_x1 * TILE_SIZE + s.visible_offset_x1;
    const int y = s.visible_tile_y1 * TILE_SIZE + s.visible_offset_y1;
    return {x, y, x + s.buffer_w, y + s.buffer_h};
}
// Every pixel a picture w x h at (x, y) can cover, turned about its centre and grown by scale.
area reach(int x, int y, int w, int h, float scale, bool turned) {
    if (!turned) return {x, y, x + w, y + h};
    const float grown = scale > 1.0f ? scale : 1.0f;
    const int r = static_cast<int>(std::sqrt(static_cast<float>(w * w + h * h)) * grown / 2) + 2;
    const int cx = x + w / 2, cy = y + h / 2;
    return {cx - r, cy - r, cx + r + 1, cy + r + 1};
}

BITMAP* shared_buffer = nullptr;  // grown as needed, kept for the next frame

// What each view's pass would draw of pool slot a, when drawn once for both.
struct shared_slot {
    bool car = false;
    bool object = false;
    bool remove_object = false;  // a short-lived effect some view's pass removes
};

}  // namespace

bool compose_shared_track(race_state& rs) {
    if (!drawing->share_split_field || num_human_players != 2) return false;
    const screen_class* s = rs.player_screen;
    if (!s[0].exist || !s[1].exist || !s[0].screen1 || !s[1].screen1) return false;
    area view[2];
    for (int v = 0; v < 2; v++) {
        // Each view's picture must come from its own tile range, as its own buffer has it.
        if (s[v].visible_offset_x1 < 0 || s[v].visible_offset_y1 < 0) return false;
        view[v] = shown(s[v]);
        if (view[v].x2 > s[v].visible_tile_x2 * TILE_SIZE ||
            view[v].y2 > s[v].visible_tile_y2 * TILE_SIZE)
            return false;
    }
    const int tx1 = std::min(s[0].visible_tile_x1, s[1].visible_tile_x1);
    const int ty1 = std::min(s[0].visible_tile_y1, s[1].visible_tile_y1);
    const int tx2 = std::max(s[0].visible_tile_x2, s[1].visible_tile_x2);
    const int ty2 = std::max(s[0].visible_tile_y2, s[1].visible_tile_y2);
    const int cols = tx2 - tx1, rows = ty2 - ty1;
    int own = 0;
    for (int v = 0; v < 2; v++)
        own += (s[v].visible_tile_x2 - s[v].visible_tile_x1) *
               (s[v].visible_tile_y2 - s[v].visible_tile_y1);
    if (cols > MAX_FAST_FILL_TILES || rows > MAX_FAST_FILL_TILES || cols * rows >= own)
        return false;

    shared_slot slot[POOL_SIZE];
    for (int a = 0; a < POOL_SIZE; a++) {
        bool drawn[2] = {false, false};
        area covers{};
        if (a < racers()) {
            const player& car = rs.car[a];
            for (int v = 0; v < 2; v++) drawn[v] = car_drawn(s[v], car);
            slot[a].car = drawn[0] || drawn[1];
            if (slot[a].car)
                covers = reach(car.x, car.y, car.buffer->w, car.buffer->h, car.z, true);
            for (int v = 0; slot[a].car && v < 2; v++)
                if (!drawn[v] && overlap(covers, view[v])) return false;
        }
        const sprite& o = rs.obj[a];
        if (o.state == 0) continue;
        // As the two passes go: the first view's removes an effect it does not show, so the
        // second view only shows an effect the first one shows too.
        const bool in[2] = {in_view(s[0], o.x, o.y), in_view(s[1], o.x, o.y)};
        const bool kept = !is_short_lived(o) || in[0];
        drawn[0] = in[0];
        drawn[1] = in[1] && kept;
        slot[a].remove_object = is_short_lived(o) && !(in[0] && in[1]);
        const BITMAP* picture = race_bitmap(o.framez);
        slot[a].object = picture != nullptr && (drawn[0] || drawn[1]);
        if (!slot[a].object) continue;
        covers = reach(o.x, o.y, picture->w, picture->h, object_scale(rs, o), is_turned(o));
        for (int v = 0; v < 2; v++)
            if (!drawn[v] && overlap(covers, view[v])) return false;
    }

    const int bw = cols * TILE_SIZE, bh = rows * TILE_SIZE;
    if (!shared_buffer || shared_buffer->w < bw || shared_buffer->h < bh) {
        // Grown to the largest range asked for so far, never shrunk.
        const int w = shared_buffer ? std::max(bw, shared_buffer->w) : bw;
        const int h = shared_buffer ? std::max(bh, shared_buffer->h) : bh;
        if (shared_buffer) destroy_bitmap(shared_buffer);
        shared_buffer = create_bitmap_ex(8, w, h);
        if (!shared_buffer) return false;
    }
    BITMAP* buffer = create_sub_bitmap(shared_buffer, 0, 0, bw, bh);
    if (!buffer) return false;
    drawing->fill_ground(SHARED_FIELD_GROUND, race_track, track_data, buffer, tx1, ty1, tx2, ty2, 0,
                         0);
    const int ox = tx1 * TILE_SIZE, oy = ty1 * TILE_SIZE;
    in_draw_order(
        [&](int a) {
            if (slot[a].car) draw_car(buffer, ox, oy, rs.car[a]);
        },
        [&](int a) {
            if (slot[a].object) draw_object(rs, buffer, ox, oy, rs.obj[a]);
            if (slot[a].remove_object) rs.obj[a].deystroy();
        });
    for (int v = 0; v < 2; v++)
        blit(buffer, s[v].screen1, view[v].x1 - ox, view[v].y1 - oy, 0, 0, s[v].buffer_w,
             s[v].buffer_h);
    destroy_bitmap(buffer);
    return true;
}
