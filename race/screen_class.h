// A scrolling view onto the 4800 x 4800 track (or a front-end background): the camera rectangle,
// the tile range it covers, and the tile buffer and view buffer a frame is composed in.
#pragma once
#include <allegro.h>

struct screen_class {
    int visible_x1 = 0, visible_y1 = 0, visible_x2 = 0, visible_y2 = 0;
    int visible_tile_x1 = 0, visible_offset_x1 = 0;
    int visible_tile_y1 = 0, visible_offset_y1 = 0;
    int visible_tile_x2 = 0, visible_tile_y2 = 0;
    int tile_width = 0, tile_height = 0;
    int buffer_w = 0, buffer_h = 0;
    int paralax = 0;
    int buffer_x = 0, buffer_y = 0;
    int border_height = 0, border_width = 0;
    bool paralax_layer = false;
    int buffer_type = 0;
    bool exist = false;
    BITMAP* screen1 = nullptr;       // view buffer, buffer_w x buffer_h
    BITMAP* screen2 = nullptr;       // tile buffer, one tile of margin on every side
    BITMAP* scroll_layer = nullptr;  // never created

    void init_scroll_screen(int _buffer_x, int _buffer_y, int _buffer_w, int _buffer_h,
                            int _tile_width, int _tile_height, int border_w, int border_h);
    void adjust_scroll_vars();
    void clear_buffers();
    void camera_on_sprite(int x, int y);
    void check_scroll_up(int y, int speed);
    void check_scroll_down(int y, int speed);
    void check_scroll_left(int x, int speed);
    void check_scroll_right(int x, int speed);
    void deystroy_screen();
};
