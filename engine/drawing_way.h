// The two ways the game draws what it draws most, chosen in one place as a renderer picks its
// blitter. `plain_way` is Allegro's own routines: slow, but never wrong. `fast_way` copies tiles
// as rows, keeps each view's ground between frames and draws only the tiles that come into
// view, keeps masked pictures as runs of pixels and turned ones (cars, missiles, shields) by
// angle (a car recoloured only when its frame or colours change), draws text from glyph spans,
// copies the mini-map from a cached picture, composes a view straight into its view buffer and lets
// the split screen's two views draw the field they both show once; wherever its conditions do not
// hold (a video bitmap, another colour depth, a range too wide) it hands the call to the plain way.
// The game draws the fast way; tests and benchmarks pick either with use_drawing_way, and a test
// proves both give the same pixels.
#pragma once
#include <allegro.h>

struct map_class;

// The widest tile range (each way) the fast way copies as rows: a view of up to 1024 pixels.
constexpr int MAX_FAST_FILL_TILES = 34;

// The grounds a race keeps between frames: one per view, and the split screen's shared field.
constexpr int KEPT_GROUNDS = 3;
constexpr int SHARED_FIELD_GROUND = 2;

// Where and how a picture is turned: its point (cx, cy) goes to (x, y) of the target, turned by
// `angle` and grown by `scale` about that point (Allegro's fixed-point values, as its
// pivot_scaled_sprite takes them).
struct pivot_at {
    fixed x, y, cx, cy, angle, scale;
};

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
    // What fill_tiles draws, for a caller that draws the same ground frame after frame and
    // names it `ground` (0..KEPT_GROUNDS-1): the fast way keeps it and draws only the tiles that
    // came into the range or changed since.
    void (*fill_ground)(int ground, map_class& m, DATAFILE* tiles, BITMAP* buffer, int x1, int y1,
                        int x2, int y2, int shift_x, int shift_y);
    // `picture` with its top-left corner at (x, y), its pixels of colour 0 left out: Allegro's
    // draw_sprite.
    void (*sprite)(BITMAP* bmp, BITMAP* picture, int x, int y);
    // `picture` turned as `at` says, its pixels of colour 0 left out: Allegro's
    // pivot_scaled_sprite.
    void (*pivot)(BITMAP* bmp, BITMAP* picture, const pivot_at& at);
    // A car: `frame` recoloured into `buffer` (recolour), `buffer` turned as `at` says (pivot),
    // and `buffer` cleared (clear).
    void (*pivot_car)(BITMAP* bmp, BITMAP* buffer, BITMAP* frame, const pivot_at& at);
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

// A masked picture in the way in force.
inline void draw_picture(BITMAP* bmp, BITMAP* picture, int x, int y) {
    drawing->sprite(bmp, picture, x, y);
}

// Drops whatever the fast way keeps between frames (kept grounds and pictures; call when
// the race's data files are unloaded). What it keeps is checked against the pictures on each use
// anyway: this only gives the memory back.
void forget_kept_pictures();

// Text in the way in force.
inline void draw_text(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int colour,
                      int bg) {
    drawing->text(bmp, f, text, x, y, colour, bg);
}
