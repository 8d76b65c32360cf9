// The one 256-colour palette shared by the race (track.dat) and the front end (bigpics.dat), and
// the named indices the pictures are drawn with. tools/art/README.md explains the layout.
#pragma once
#include <cstdint>
#include <vector>

#include "datafile_writer.h"

struct rgb {
    float r, g, b;  // 0..1
};

// Index ranges of the palette.
enum palette_layout {
    PAL_TILES_FIRST = 1,   // 1..36: tile t's own colour (mini-map)
    PAL_EARTH_FIRST = 37,  // 37..42: extra ground shades
    PAL_RAMPS_FIRST = 43,  // 43..234: 16 hue ramps of 12, dark to light
    PAL_RAMP_COUNT = 16,
    PAL_RAMP_LEN = 12,
    PAL_GREYS_FIRST = 235,  // 235..250: 16 greys, dark to light
    PAL_GREY_COUNT = 16,
    PAL_WARM_FIRST = 251,  // 251..254: browns and tan for wood, rubber, rust
    PAL_WHITE = 255
};

// The hue ramps in palette order.
enum ramp_hue {
    HUE_RED,
    HUE_VERMILION,
    HUE_ORANGE,
    HUE_AMBER,
    HUE_YELLOW,
    HUE_LIME,
    HUE_GREEN,
    HUE_EMERALD,
    HUE_TEAL,
    HUE_CYAN,
    HUE_SKY,
    HUE_BLUE,
    HUE_INDIGO,
    HUE_PURPLE,
    HUE_MAGENTA,
    HUE_ROSE
};

// Car paint indices: the race remaps 2 and 3 to a car's first colour, 11 and 15 to its second.
enum car_paint { PAINT_1 = 2, PAINT_1_DARK = 3, PAINT_2 = 11, PAINT_2_ALT = 15 };

// Index of shade 0..11 of a hue ramp.
inline int ramp(int hue, int shade) {
    return PAL_RAMPS_FIRST + hue * PAL_RAMP_LEN + shade;
}
// Index of grey 0..15 (0 nearly black, 15 nearly white).
inline int grey(int level) {
    return PAL_GREYS_FIRST + level;
}

// Fills the palette; entries are 0..1 floats.
void build_palette(rgb pal[256]);
// The palette as Allegro stores it (0..63 per channel).
void palette_to_dat(const rgb pal[256], dat_rgb out[256]);

// Nearest palette colour to c among indices [first, last]. Uses a cached lookup for the common
// full range 1..255.
int nearest_index(const rgb pal[256], rgb c, int first = 1, int last = 255);
// Nearest palette colour to c among the given indices.
int nearest_of(const rgb pal[256], rgb c, const std::vector<int>& candidates);

// Relative luminance (sRGB, 0 black .. 1 white), as contrast ratios are measured.
float luminance(rgb c);
// The colour with its luminance set to `target`, its hue and saturation kept (linear light
// scaled); black stays black.
rgb with_luminance(rgb c, float target);
