// Text drawn from glyph spans. Allegro's textout tests every pixel of every glyph as it draws;
// here each printable character of a font is drawn once by textout itself into a scratch bitmap
// and kept as the runs of pixels it inked, so a line of text becomes a few short fills. The
// result is pixel for pixel what textout_ex draws in a colour on a transparent background, which
// is how the game draws all its text on 8-bit memory buffers; any other case (a background
// colour, a video bitmap, a character outside 32..126) is handed to the plain way (textout_ex).
// This is the fast way's text (drawing_way.h); the game draws text with draw_text.
#pragma once
#include <allegro.h>

void draw_text_spans(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int colour,
                     int bg);

// Drops the spans of every font (call when fonts are unloaded).
void forget_text_spans();
