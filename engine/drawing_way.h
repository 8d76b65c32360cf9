// The two ways the game draws what it draws most, chosen in one place as a renderer picks its
// blitter. `plain_way` is Allegro's own routines: slow, but never wrong. `fast_way` copies tiles
// as rows, draws text from glyph spans, recolours a car in one pass over plain bytes, copies the
// mini-map from a cached picture, composes a view straight into its view buffer and lets the
// split screen's two views draw the field they both show once; wherever its conditions do not
// hold (a video bitmap, another colour depth, a range too wide) it hands the call to the plain
// way. The game draws the fast way; tests and benchmarks pick either with use_drawing_way, and
// a test proves both give the same pixels.
#pragma once
#include <allegro.h>

struct map_class;

// The widest tile range (each way) the fast way copies as rows: a view of up to 1024 pixels.
constexpr int MAX_FAST_FILL_TILES = 34;

struct drawing_way {
    const char* name;
    // `buffer` cleared to colour 0, then the pictures of map m's tiles of columns x1..x2-1 and
    // rows y1..y2-1 as map_class::draw_tile_map places them.
    void (*fill_tiles)(map_class& m, DATAFILE* tiles, BITMAP* buffer, int x1, int y1, int x2,
                       int y2, int shift_x, int shift_y);
    // Text in `colour` on background `bg` (-1: none), as textout_ex draws it.
    void (*text)(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int colour, int bg);
    // A car's frame through row 0 of color_map into its buffer: what draw_lit_sprite with colour
    // 0 draws on the buffer cleared.
    void (*recolour)(BITMAP* buffer, BITMAP* frame);
    // The buffer cleared to colour 0.
    void (*clear)(BITMAP* buffer);
    // Map m at one pixel per tile, its top-left corner at (x, y): m.lil_map(bmp, x, y, 1, 1).
    void (*mini_map)(map_class& m, BITMAP* bmp, int x, int y);
    // A view's field is drawn straight into its view buffer (an 8-bit memory bitmap) instead of
    // into its tile buffer and then copied.
    bool compose_in_place;
    // The split screen's two views may draw the field they both show once, into one buffer.
    bool share_split_field;
};

extern const drawing_way plain_way;  // plain_drawing.cpp
extern const drawing_way fast_way;   // fast_drawing.cpp

// The way the game draws: the fast one, unless a test or benchmark picks the other.
inline const drawing_way* drawing = &fast_way;
inline void use_drawing_way(const drawing_way& way) {
    drawing = &way;
}

// Text in the way in force.
inline void draw_text(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int colour,
                      int bg) {
    drawing->text(bmp, f, text, x, y, colour, bg);
}
