// The plain way of drawing (drawing_way.h): Allegro's own routines, slow but never wrong. The
// fast way hands every case it does not cover to these, and the tests compare the two.
#include "engine/drawing_way.h"
#include "engine/map_class.h"

namespace {

void fill_tiles(map_class& m, DATAFILE* tiles, BITMAP* buffer, int x1, int y1, int x2, int y2,
                int shift_x, int shift_y) {
    clear_to_color(buffer, 0);
    if (tiles) m.draw_tile_map(tiles, buffer, x1, y1, x2, y2, shift_x, shift_y);
}

void text(BITMAP* bmp, const FONT* f, const char* s, int x, int y, int colour, int bg) {
    textout_ex(bmp, f, s, x, y, colour, bg);
}

void recolour(BITMAP* buffer, BITMAP* frame) {
    clear_bitmap(buffer);
    draw_lit_sprite(buffer, frame, 0, 0, 0);
}

void clear_buffer(BITMAP* buffer) {
    clear_bitmap(buffer);
}

void mini_map(map_class& m, BITMAP* bmp, int x, int y) {
    m.lil_map(bmp, x, y, 1, 1);
}

void fill_ground(int, map_class& m, DATAFILE* tiles, BITMAP* buffer, int x1, int y1, int x2, int y2,
                 int shift_x, int shift_y) {
    fill_tiles(m, tiles, buffer, x1, y1, x2, y2, shift_x, shift_y);
}

void sprite(BITMAP* bmp, BITMAP* picture, int x, int y) {
    draw_sprite(bmp, picture, x, y);
}

// Allegro's inline pivot_scaled_sprite shifts the position left by 16 bits, which is undefined
// for the negative positions of a picture partly off the buffer; this is the routine it calls.
void pivot(BITMAP* bmp, BITMAP* picture, const pivot_at& at) {
    bmp->vtable->pivot_scaled_sprite_flip(bmp, picture, at.x, at.y, at.cx, at.cy, at.angle,
                                          at.scale, FALSE);
}

void pivot_car(BITMAP* bmp, BITMAP* buffer, BITMAP* frame, const pivot_at& at) {
    recolour(buffer, frame);
    pivot(bmp, buffer, at);
    clear_buffer(buffer);
}

}  // namespace

const drawing_way plain_way = {
    .name = "plain",
    .fill_tiles = fill_tiles,
    .text = text,
    .recolour = recolour,
    .clear = clear_buffer,
    .mini_map = mini_map,
    .fill_ground = fill_ground,
    .sprite = sprite,
    .pivot = pivot,
    .pivot_car = pivot_car,
    .compose_in_place = false,
    .share_split_field = false,
};
