// The tiled background that drifts diagonally behind the car selection, the result screen and
// "TOP RACERS". One view (bufferz) over an area twice the screen: the camera is pushed every
// tick and pulled back at the edges, so the drawn offsets follow scroll_x and scroll_y, which
// only ever grow.
#include <allegro.h>

#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/presentation.h"

namespace {

constexpr int TILE_W = 130;
constexpr int TILE_H = 50;
constexpr int SCROLL_STEP = 2;

}  // namespace

void setup_backdrop() {
    bufferz.init_scroll_screen(0, 0, GAME_SCREEN_W, GAME_SCREEN_H, TILE_W, TILE_H,
                               2 * GAME_SCREEN_W, 2 * GAME_SCREEN_H);
}

void backdrop_tick() {
    scroll_x += SCROLL_STEP;
    scroll_y += SCROLL_STEP;
    bufferz.visible_x1 += scroll_x;
    bufferz.visible_x2 += scroll_x;
    bufferz.visible_y1 += scroll_y;
    bufferz.visible_y2 += scroll_y;
    bufferz.adjust_scroll_vars();
    // Both pushes move the horizontal edges only; once at the right edge they do nothing.
    bufferz.check_scroll_right(scroll_x <= 319 ? scroll_x + 320 : scroll_x, SCROLL_STEP);
    bufferz.check_scroll_right(scroll_y <= 239 ? scroll_y + 240 : scroll_y, SCROLL_STEP);
}

void draw_backdrop() {
    BITMAP* tiles = bufferz.screen2;
    acquire_bitmap(tiles);
    bufferz.clear_buffers();
    BITMAP* tile = static_cast<BITMAP*>(bigpics_data[BIG_BACKGROUND_TILE].dat);
    for (int i = 0; i * TILE_W < tiles->w; i++)
        for (int j = 0; j * TILE_H < tiles->h; j++)
            blit(tile, tiles, 0, 0, i * TILE_W, j * TILE_H, TILE_W, TILE_H);
    blit(tiles, bufferz.screen1, bufferz.visible_offset_x1, bufferz.visible_offset_y1, 0, 0,
         GAME_SCREEN_W, GAME_SCREEN_H);
    release_bitmap(tiles);
}
