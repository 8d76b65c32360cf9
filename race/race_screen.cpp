// The race's drawing pass: each human view is composed off screen (track, cars, objects,
// mini-map, HUD, locator, messages, demo overlay) and copied to the screen with one blit.
// Choices worth knowing: the flicker colours of the markers and messages come from a generator
// of their own, so the frame rate never shifts the race's rand() sequence; the lap counter of a
// finished car stays at its last lap ("Laps 3/3", not 4/3); the mini-map is drawn from a cached
// picture; grown pictures (jumps) are pivoted on their centre.
#include "race/race_screen.h"

#include <cstdio>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/plain_drawing.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/text_spans.h"
#include "engine/timers.h"
#include "race/checkpoints.h"
#include "race/hud_layout.h"
#include "race/race_pictures.h"
#include "race/weapons.h"

namespace {

const char credit_line[] = "www.zoomvale-racing.example";

// Cosmetic randomness (marker flicker, message colours), kept apart from the race's rand().
unsigned cosmetic_seed = 12345u;
int cosmetic_rand() {
    cosmetic_seed = cosmetic_seed * 1103515245u + 12345u;
    return static_cast<int>((cosmetic_seed >> 16) & 0x7fff);
}

}  // namespace

bool last_race_draw_shared = false;

void restart_cosmetic_rand(unsigned seed) {
    cosmetic_seed = seed;
}

namespace {

int racers() {
    return num_racers < 0 ? 0 : (num_racers > MAX_CARS ? MAX_CARS : num_racers);
}

void print(BITMAP* bmp, const FONT* f, int x, int y, int colour, const char* text) {
    draw_text(bmp, f, text, x, y, colour, _textmode);
}

// A heading as Allegro's fixed-point angle. Headings are briefly outside 0..255 between a
// steering step and the next wrap; the same turn within one circle draws the same.
fixed turn(int angle) {
    return itofix(angle & 0xff);
}

// Allegro's inline rotate_sprite and pivot_scaled_sprite shift the position left by 16 bits,
// which is undefined for the negative positions of a picture partly off the tile buffer; these
// work the same fixed-point values out by multiplication and call the routine they call.
void pivot_picture(BITMAP* bmp, BITMAP* picture, fixed x, fixed y, fixed cx, fixed cy, fixed angle,
                   fixed scale) {
    bmp->vtable->pivot_scaled_sprite_flip(bmp, picture, x, y, cx, cy, angle, scale, FALSE);
}

// rotate_sprite: the picture turned about its centre, its top-left corner at (x, y).
void rotate_picture(BITMAP* bmp, BITMAP* picture, int x, int y, fixed angle) {
    pivot_picture(bmp, picture, x * 65536 + picture->w * 65536 / 2,
                  y * 65536 + picture->h * 65536 / 2, picture->w * 32768, picture->h * 32768, angle,
                  0x10000);
}

// Turned by `angle` and grown by `scale` about the picture's centre. Allegro 4.4's
// rotate_scaled_sprite keeps the top-left corner of the grown picture in place instead, which
// would make a jumping car drift down and right.
void draw_turned(BITMAP* bmp, BITMAP* picture, int x, int y, int angle, float scale) {
    int cx = picture->w / 2, cy = picture->h / 2;
    pivot_picture(bmp, picture, (x + cx) * 65536, (y + cy) * 65536, cx * 65536, cy * 65536,
                  turn(angle), ftofix(scale));
}

// The car's frame recoloured into its buffer: what draw_lit_sprite with colour 0 draws on a
// cleared buffer, the frame's transparent pixels left 0, in one pass over plain bytes.
void recolour_car(BITMAP* buffer, BITMAP* frame) {
    if (plain_drawing || !is_memory_bitmap(buffer) || !is_memory_bitmap(frame) ||
        bitmap_color_depth(buffer) != 8 || bitmap_color_depth(frame) != 8) {
        clear_bitmap(buffer);
        draw_lit_sprite(buffer, frame, 0, 0, 0);
        return;
    }
    const unsigned char* map = color_map->data[0];
    const int w = frame->w < buffer->w ? frame->w : buffer->w;
    for (int y = 0; y < buffer->h; y++) {
        unsigned char* out = buffer->line[y];
        int x = 0;
        if (y < frame->h) {
            const unsigned char* in = frame->line[y];
            if (map[0] == 0)  // as the game's map has it: transparent stays 0 by the table alone
                for (; x < w; x++) out[x] = map[in[x]];
            else
                for (; x < w; x++) out[x] = in[x] ? map[in[x]] : 0;
        }
        for (; x < buffer->w; x++) out[x] = 0;
    }
}

// Whether a view's pass draws car `car`: the same test for a view of its own and for the buffer
// two views share.
bool car_drawn(const screen_class& s, const player& car) {
    return car.buffer != nullptr && race_bitmap(car.framez) != nullptr && s.shows(car.x, car.y);
}
bool is_short_lived(const sprite& o) {
    return o.type == OBJ_DUST || o.type == OBJ_SMOKE || o.type == OBJ_EXPLOSION;
}
// Shields and missiles grow with their owner when it jumps.
bool is_turned(const sprite& o) {
    return o.type == OBJ_FORCEFIELD || o.type == OBJ_MISSILE;
}
float object_scale(const race_state& rs, const sprite& o) {
    return (o.item >= 0 && o.item < racers()) ? rs.car[o.item].z : 1.0f;
}

// The recolour buffer left clear after use: one fill when its rows lie end to end in memory, as
// a memory bitmap's do.
void clear_recolour_buffer(BITMAP* buffer) {
    if (!plain_drawing && is_memory_bitmap(buffer) && bitmap_color_depth(buffer) == 8 &&
        buffer->h > 0 &&
        buffer->line[buffer->h - 1] == buffer->line[0] + (buffer->h - 1) * buffer->w)
        std::memset(buffer->line[0], 0, static_cast<size_t>(buffer->w) * buffer->h);
    else
        clear_bitmap(buffer);
}

// Car `car` drawn into `bmp`, whose top-left pixel is world pixel (ox, oy).
void draw_car(BITMAP* bmp, int ox, int oy, player& car) {
    BITMAP* frame = race_bitmap(car.framez);
    // Recolour through row 0 of color_map: 2 and 3 to the first colour, 11 and 15 to the second.
    my_map[2] = my_map[3] = static_cast<unsigned char>(car.color_1 & 0xff);
    my_map[11] = my_map[15] = static_cast<unsigned char>(car.color_2 & 0xff);
    if (color_map != &my_map_table) {
        old_map = color_map;
        color_map = &my_map_table;
    }
    recolour_car(car.buffer, frame);
    int x = car.x - ox;
    int y = car.y - oy;
    if (car.z > 1.0f)
        draw_turned(bmp, car.buffer, x, y, car.angle, car.z);
    else
        rotate_picture(bmp, car.buffer, x, y, turn(car.angle));
    clear_recolour_buffer(car.buffer);
}

// Object `o` drawn into `bmp`, whose top-left pixel is world pixel (ox, oy).
void draw_object(race_state& rs, BITMAP* bmp, int ox, int oy, const sprite& o) {
    BITMAP* picture = race_bitmap(o.framez);
    if (picture == nullptr) return;
    int x = o.x - ox;
    int y = o.y - oy;
    if (is_turned(o))
        draw_turned(bmp, picture, x, y, o.dir, object_scale(rs, o));
    else
        draw_sprite(bmp, picture, x, y);
}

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
// world pixel (ox, oy).
void draw_field(race_state& rs, const screen_class& s, BITMAP* bmp, int ox, int oy) {
    in_draw_order(
        [&](int a) {
            if (a < racers() && car_drawn(s, rs.car[a])) draw_car(bmp, ox, oy, rs.car[a]);
        },
        [&](int a) {
            sprite& o = rs.obj[a];
            if (o.state == 0) return;
            if (!s.shows(o.x, o.y)) {
                // Short-lived effects vanish once they leave the view being drawn.
                if (is_short_lived(o)) o.deystroy();
                return;
            }
            draw_object(rs, bmp, ox, oy, o);
        });
}

// The mini-map as race_track.lil_map draws it at one pixel per tile (tiles 0..17 plotted in
// their own colour, higher tiles leave the picture underneath), but from a picture that is
// rebuilt only when the map changes, copied as the runs of plotted pixels of each row.
struct lil_map_run {
    unsigned char row, from, length;
};
struct lil_map_cache_typ {
    bool valid = false;
    unsigned char tiles[MAP_TILES][MAP_TILES];    // the map the picture was made from
    unsigned char picture[MAP_TILES][MAP_TILES];  // [row][column]; SEE_THROUGH = not plotted
    std::vector<lil_map_run> runs;                // row by row, left to right
};
constexpr unsigned char SEE_THROUGH = 0xff;
lil_map_cache_typ lil_cache;

}  // namespace

void draw_race_lil_map(BITMAP* bmp, int x, int y) {
    bool fits = !plain_drawing && is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 8 &&
                x >= bmp->cl && y >= bmp->ct && x + MAP_TILES <= bmp->cr &&
                y + MAP_TILES <= bmp->cb;
    if (!fits) {
        race_track.lil_map(bmp, x, y, 1, 1);
        return;
    }
    if (!lil_cache.valid ||
        std::memcmp(lil_cache.tiles, race_track.tile_map, sizeof lil_cache.tiles) != 0) {
        std::memcpy(lil_cache.tiles, race_track.tile_map, sizeof lil_cache.tiles);
        for (int a = 0; a < MAP_TILES; a++)
            for (int b = 0; b < MAP_TILES; b++) {
                unsigned char t = lil_cache.tiles[a][b];
                lil_cache.picture[b][a] = t <= T_LAST_ON_MINI_MAP ? t : SEE_THROUGH;
            }
        lil_cache.runs.clear();
        for (int b = 0; b < MAP_TILES; b++)
            for (int a = 0; a < MAP_TILES;) {
                if (lil_cache.picture[b][a] == SEE_THROUGH) {
                    a++;
                    continue;
                }
                int end = a;
                while (end < MAP_TILES && lil_cache.picture[b][end] != SEE_THROUGH) end++;
                lil_cache.runs.push_back({static_cast<unsigned char>(b),
                                          static_cast<unsigned char>(a),
                                          static_cast<unsigned char>(end - a)});
                a = end;
            }
        lil_cache.valid = true;
    }
    for (const lil_map_run& r : lil_cache.runs)
        std::memcpy(bmp->line[y + r.row] + x + r.from, &lil_cache.picture[r.row][r.from], r.length);
}

namespace {

void draw_mini_map(race_state& rs, BITMAP* bmp, int w, int h) {
    int x = w - 150, y = h - 150;
    draw_race_lil_map(bmp, x, y);
    for (int c = 0; c < racers(); c++) {
        // Human players' markers flicker so they stand out from the CPU cars.
        int colour = c < num_human_players ? cosmetic_rand() % 255 : 255;
        race_track.lil_map_sprites(bmp, x, y, 3, 3, rs.car[c].x, rs.car[c].y, colour);
    }
}

void draw_held_item(BITMAP* bmp, const player& car, int w) {
    if (!weapons) return;
    if (BITMAP* box = race_bitmap(RACE_ITEM_FRAME))
        draw_sprite(bmp, box, item_box_x(w), ITEM_BOX_Y);
    const item_icon& icon = held_item_icon(car.item);
    if (icon.index < 0) return;
    BITMAP* picture = icon.from_track ? track_bitmap(icon.index) : race_bitmap(icon.index);
    if (picture) draw_sprite(bmp, picture, item_box_x(w) + icon.dx, icon.y);
}

void draw_hud(const race_state& rs, int v, BITMAP* bmp) {
    const FONT* f = race_font(RACE_HUD_FONT);
    hud_line lines[HUD_MAX_LINES];
    const int n = hud_lines(rs, v, lines);
    for (int i = 0; i < n; i++) print(bmp, f, lines[i].x, lines[i].y, 255, lines[i].text);
}

void run_marquee(string_typ& s, BITMAP* bmp, int start_x, int w, int h) {
    s.color = cosmetic_rand() % 255;
    scrolling_marquee(data, bmp, RACE_MESSAGE_FONT, &s, start_x, h / 2, w + 50, h / 2);
}

void set_message(string_typ& s, const char* text) {
    std::strncpy(s.da_string, text, sizeof s.da_string - 1);
    s.da_string[sizeof s.da_string - 1] = '\0';
}

// "%d Laps to go!" / "FINAL LAP!!" crossing the view once.
void draw_lap_message(race_state& rs, int v, BITMAP* bmp, const player& car, int w, int h) {
    if (!rs.scroll_message[v]) return;
    string_typ& s = rs.string_struct[v];
    int to_go = num_laps - car.laps;
    if (to_go > 1)
        std::snprintf(s.da_string, sizeof s.da_string, "%d Laps to go!", to_go);
    else
        set_message(s, "FINAL LAP!!");
    s.x_vel = 3;
    run_marquee(s, bmp, -50, w, h);
    if (!s.move_flag) rs.scroll_message[v] = false;
}

// The result of a finished car, repeating until the race ends.
void draw_result(race_state& rs, int v, BITMAP* bmp, int w, int h) {
    const char* text = race_result(rs, v);
    if (text == nullptr) return;
    string_typ& s = rs.string_struct[v];
    set_message(s, text);
    bool qualified = std::strcmp(text, "You did not qualify") != 0;
    s.x_vel = qualified ? 3 : 2;
    run_marquee(s, bmp, qualified ? -190 : -120, w, h);
}

void draw_demo_overlay(race_state& rs, BITMAP* bmp, int w, int h) {
    if (rs.demo_counter > 25)
        print(bmp, race_font(RACE_MESSAGE_FONT), w / 4, h / 2, 255, "Press Enter");
    print(bmp, race_font(RACE_HUD_FONT), 150, 450, 15, credit_line);
}

// While the race is paused the view keeps its last picture (messages and flickers stand still
// too), with the word in a dark box over its middle: in a split view the HUD lines run there.
void draw_paused(BITMAP* view) {
    const FONT* f = race_font(RACE_MESSAGE_FONT);
    const int w = text_length(f, "PAUSED"), h = text_height(f);
    const int x = (view->w - w) / 2, y = (view->h - h) / 2;
    rectfill(view, x - 12, y - 6, x + w + 11, y + h + 5, 0);
    textout_ex(view, f, "PAUSED", x, y, 255, -1);
}

// The view's overlays over its view buffer, which already shows the track: mini-map, locator,
// place, held item, HUD, messages and the demo's lines.
void draw_overlays(race_state& rs, int v) {
    screen_class& s = rs.player_screen[v];
    player& car = rs.car[v];
    BITMAP* view = s.screen1;
    const int w = s.buffer_w, h = s.buffer_h;
    if (lilmap_on) draw_mini_map(rs, view, w, h);
    if (rs.check_point_checker[v]) {
        print(view, race_font(RACE_HUD_FONT), w / 4 + 25, h / 8, 255, "CHECK POINT LOCATOR");
        if (BITMAP* arrow = track_bitmap(TRACK_LOCATOR_ARROW))
            rotate_picture(view, arrow, w / 2, h / 10 + 50, turn(rs.check_point_arrow[v]));
    }
    if (car.place >= 1 && car.place <= 6) {
        if (BITMAP* icon = race_bitmap(RACE_PLACE_ICON[car.place]))
            draw_sprite(view, icon, place_icon_x(w), PLACE_ICON_Y);
    }
    draw_held_item(view, car, w);
    draw_hud(rs, v, view);
    draw_lap_message(rs, v, view, car, w, h);
    if (car.win_flag) draw_result(rs, v, view, w, h);
    if (demo_mode) draw_demo_overlay(rs, view, w, h);
}

// --- The split screen's shared buffer ---
// When the two players are near each other their views show much of the same ground, and each
// would draw the same tiles, cars and objects. Then the track is drawn once into one buffer over
// both views' tile ranges and each view copies its part. That is only done when it gives each
// view exactly the pixels of its own pass: a car or object drawn for one view must not reach
// into the other view's picture unless that view draws it too (a view skips what lies just off
// its top or left edge, and the first view's pass removes short-lived effects it does not show).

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

// Composes the track layer of both views of the split screen through one shared buffer; false
// (having changed nothing) when that would not give each view its own pass's pixels, or would
// not save work.
bool compose_shared_track(race_state& rs) {
    if (plain_drawing || num_human_players != 2) return false;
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
        const bool in[2] = {s[0].shows(o.x, o.y), s[1].shows(o.x, o.y)};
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
    for (int v = 0; v < 2; v++)
        serve_sound_queue(s[v].visible_x1, s[v].visible_y1, s[v].visible_x2, s[v].visible_y2);
    race_track.fill_tile_map(track_data, buffer, tx1, ty1, tx2, ty2);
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

}  // namespace

void compose_race_view(race_state& rs, int v) {
    screen_class& s = rs.player_screen[v];
    serve_sound_queue(s.visible_x1, s.visible_y1, s.visible_x2, s.visible_y2);
    const int tx = s.visible_tile_x1 * TILE_SIZE, ty = s.visible_tile_y1 * TILE_SIZE;
    const int dx = s.visible_offset_x1, dy = s.visible_offset_y1;
    if (!plain_drawing && is_memory_bitmap(s.screen1) && bitmap_color_depth(s.screen1) == 8 &&
        dx >= 0 && dx < TILE_SIZE && dy >= 0 && dy < TILE_SIZE) {
        // Straight into the view buffer, tiles shifted by the view's offset into its first tile:
        // the same picture as the tile buffer's visible part, without that buffer and its copy.
        acquire_bitmap(s.screen1);
        race_track.fill_tile_map(track_data, s.screen1, s.visible_tile_x1, s.visible_tile_y1,
                                 s.visible_tile_x2, s.visible_tile_y2, dx, dy);
        draw_field(rs, s, s.screen1, tx + dx, ty + dy);
        draw_overlays(rs, v);
        release_bitmap(s.screen1);
        return;
    }
    acquire_bitmap(s.screen2);
    // Clears the tile buffer too.
    race_track.fill_tile_map(track_data, s.screen2, s.visible_tile_x1, s.visible_tile_y1,
                             s.visible_tile_x2, s.visible_tile_y2);
    draw_field(rs, s, s.screen2, tx, ty);
    acquire_bitmap(s.screen1);
    blit(s.screen2, s.screen1, s.visible_offset_x1, s.visible_offset_y1, 0, 0, s.buffer_w,
         s.buffer_h);
    release_bitmap(s.screen2);
    draw_overlays(rs, v);
    release_bitmap(s.screen1);
}

void race_draw(race_state& rs) {
    int views = num_human_players < 1 ? 1 : (num_human_players > 2 ? 2 : num_human_players);
    const bool shared = !rs.paused && views == 2 && compose_shared_track(rs);
    last_race_draw_shared = shared;
    for (int v = 0; v < views; v++) {
        screen_class& s = rs.player_screen[v];
        if (!s.exist) continue;
        if (rs.paused) {
            draw_paused(s.screen1);
        } else if (shared) {
            acquire_bitmap(s.screen1);
            draw_overlays(rs, v);
            release_bitmap(s.screen1);
        } else {
            compose_race_view(rs, v);
        }
        if (vsync_on) presentation->retrace();
        presentation->show(s.screen1, s.buffer_x, s.buffer_y, s.buffer_w, s.buffer_h);
    }
}
