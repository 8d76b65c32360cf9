// A scrolling view: the camera rectangle over the map, the tile range and sub-tile offset that
// follow from it, and the two off-screen buffers a frame is composed in. The camera starts on
// a car and is then pushed by the car's own velocity once the car passes the middle of the view.
#include "race/screen_class.h"

#include "engine/presentation.h"

// Video memory where the presentation has it, else (or when video memory runs out) a memory
// bitmap; cleared to colour 0. Null when both fail.
static BITMAP* make_view_bitmap(int w, int h) {
    BITMAP* bmp = presentation->video_bitmap(w, h);
    if (!bmp) bmp = create_bitmap(w, h);
    if (bmp) clear_to_color(bmp, 0);
    return bmp;
}

void screen_class::init_scroll_screen(int _buffer_x, int _buffer_y, int _buffer_w, int _buffer_h,
                                      int _tile_width, int _tile_height, int border_w,
                                      int border_h) {
    visible_x1 = 0;
    visible_y1 = 0;
    visible_x2 = _buffer_w;
    visible_y2 = _buffer_h;
    buffer_x = _buffer_x;
    buffer_y = _buffer_y;
    buffer_w = _buffer_w;
    buffer_h = _buffer_h;
    border_width = border_w;
    border_height = border_h;
    paralax = 0;
    paralax_layer = false;
    buffer_type = 1;
    tile_width = _tile_width;
    tile_height = _tile_height;
    screen2 = make_view_bitmap(2 * tile_width + buffer_w, 2 * tile_height + buffer_h);
    screen1 = make_view_bitmap(buffer_w, buffer_h);
    exist = true;
}

void screen_class::adjust_scroll_vars() {
    // The range comes from the rectangle before it is pulled back inside the area; the
    // corrected rectangle shows from the next call on.
    visible_tile_x1 = visible_x1 / tile_width;
    visible_offset_x1 = visible_x1 % tile_width;
    visible_tile_y1 = visible_y1 / tile_height;
    visible_offset_y1 = visible_y1 % tile_height;
    visible_tile_x2 = visible_x2 / tile_width + (visible_x2 % tile_width ? 1 : 0);
    visible_tile_y2 = visible_y2 / tile_height + (visible_y2 % tile_height ? 1 : 0);

    if (visible_x2 > border_width) {
        visible_x1 = border_width - buffer_w;
        visible_x2 = border_width;
    } else if (visible_x1 < 0) {
        visible_x1 = 0;
        visible_x2 = buffer_w;
    }
    if (visible_y2 > border_height) {
        visible_y1 = border_height - buffer_h;
        visible_y2 = border_height;
    } else if (visible_y1 < 0) {
        visible_y1 = 0;
        visible_y2 = buffer_h;
    }
}

void screen_class::clear_buffers() {
    if (screen2) clear_to_color(screen2, 0);
}

void screen_class::camera_on_sprite(int x, int y) {
    visible_x1 = x - buffer_w / 2;
    visible_y1 = y - buffer_h / 2;
    visible_x2 = visible_x1 + buffer_w;
    visible_y2 = visible_y1 + buffer_h;
    if (visible_x1 < 0) {
        visible_x1 = 1;
        visible_x2 = visible_x1 + buffer_w;
    }
    if (visible_y1 < 0) {
        visible_y1 = 1;
        visible_y2 = visible_y1 + buffer_h;
    }
    if (visible_x2 >= border_width) {
        visible_x1 = border_width - buffer_w;
        visible_x2 = visible_x1 + buffer_w;
    }
    if (visible_y2 >= border_height) {
        visible_y1 = border_height - buffer_h;
        visible_y2 = visible_y1 + buffer_h;
    }
}

// The camera moves by exactly the followed point's velocity, so a point past the middle keeps
// its place on the screen. The up test is inclusive, the other three strict.
void screen_class::check_scroll_up(int y, int speed) {
    if (y - (visible_y1 + visible_offset_y1) <= buffer_h / 2 && visible_y1 > 0) {
        visible_y1 += speed;
        visible_y2 += speed;
    }
}

void screen_class::check_scroll_down(int y, int speed) {
    if ((visible_y1 + buffer_h + visible_offset_y1) - y < buffer_h / 2 &&
        visible_y2 < border_height) {
        visible_y1 += speed;
        visible_y2 += speed;
    }
}

void screen_class::check_scroll_left(int x, int speed) {
    if (x - (visible_x1 + visible_offset_x1) < buffer_w / 2 && visible_x1 > 0) {
        visible_x1 += speed;
        visible_x2 += speed;
    }
}

void screen_class::check_scroll_right(int x, int speed) {
    if ((visible_x1 + buffer_w + visible_offset_x1) - x < buffer_w / 2 &&
        visible_x2 < border_width) {
        visible_x1 += speed;
        visible_x2 += speed;
    }
}

void screen_class::deystroy_screen() {
    if (screen2) destroy_bitmap(screen2);
    if (screen1) destroy_bitmap(screen1);
    screen2 = nullptr;
    screen1 = nullptr;
}
