// How well the game's texts stand out from what lies under them, measured on the data files the
// game loads: WCAG 2's relative luminance and contrast ratio, the share of a picture's pixels a
// text colour does not stand out from, and the random text colours a backdrop swallows. The
// tool (main.cpp) prints the figures; the readability test holds them.
#pragma once
#include <allegro.h>

#include <vector>

// WCAG 2's floor for large text (at least 14 pt bold, about 19 px) and for graphics: the HUD's
// 24-px bold font and the front end's 30-px font are large text.
constexpr float READABLE_CONTRAST = 3.0f;

// The colour of the race's HUD texts and of the front end's fixed white texts.
constexpr int HUD_TEXT_COLOUR = 255;

// Relative luminance (0 black .. 1 white) of a palette entry (channels 0..63).
float relative_luminance(const RGB& c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
float contrast_ratio(const RGB& a, const RGB& b);

// Share (0..1) of the pixels of `picture` that text in palette colour `text` would not stand
// out from (contrast below READABLE_CONTRAST).
float unreadable_share(const BITMAP* picture, const RGB* pal, int text);

struct tile_figure {
    int tile;
    float share;  // unreadable_share of the tile's picture
};
// Every tile picture of track.dat (objects 1..36) against colour `text`, worst first.
std::vector<tile_figure> tile_figures(DATAFILE* track, int text);

// The colours 0..254 that rand() % 255 gives which a backdrop swallows: text in such a colour
// stays below READABLE_CONTRAST on more than `tolerance` (0..1) of the backdrop's pixels. The
// front end's backdrop is one tile repeated and scrolling, so a text meets all of its pixels.
std::vector<int> swallowed_colours(const BITMAP* backdrop, const RGB* pal, float tolerance);

// The tolerance the figures use: a text may cross a few stray pixels.
constexpr float BACKDROP_TOLERANCE = 0.05f;
