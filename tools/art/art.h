// What each part of the art generator draws. Every picture is made here from code; fonts are
// rasterised from Debian font packages named in fonts.cpp.
#pragma once
#include <string>
#include <vector>

#include "canvas.h"
#include "datafile_writer.h"
#include "engine/data_index.h"

// Track tile t (1..36), 32 x 32, every pixel a colour (no index 0).
pixmap draw_tile(int t, const rgb pal[256]);

// Car frames. `type` 1..4; `steer` 0 straight, 1 right, 2 left; `phase` 0..3 is the frame's
// place in its run of four objects (the game plays them from the highest object down).
pixmap draw_car(int type, int steer, int phase, const rgb pal[256]);
// True (and the frame's type, steer and phase) when race.dat object `index` is a car frame.
bool car_frame_of(int index, int& type, int& steer, int& phase);

// race.dat objects that are neither cars nor fonts: effects, icons, the item frame.
pixmap draw_race_sprite(int index, const rgb pal[256]);

// bigpics.dat pictures (objects 1, 2, 4, 5, 7, 8, 9, 10, 11).
pixmap draw_big_picture(int index, const rgb pal[256]);

// The round emblem: a ring around a chequered disc with a chrome Z, drawn to scale at `size`
// pixels square (bigpics object 10 is the 90-pixel one; the desktop icons use it too). With
// `two_players` the ring's right half is blue, for the two-player edition's icon.
image draw_emblem(int size, bool two_players);

// Fonts of the game, by their use.
enum font_use { FONT_SMALL, FONT_LARGE, FONT_HUD, FONT_MESSAGE };
// Rasterises characters 32..126; false (with a message on stderr) when the font file is missing.
bool make_font(font_use use, std::vector<dat_font_range>& out);
// Draws text with a made font into an image (for the pictures that carry words).
void draw_text(image& im, const std::vector<dat_font_range>& font, int x, int y,
               const std::string& text, rgb colour, float opacity = 1);
int text_width(const std::vector<dat_font_range>& font, const std::string& text);

// Large anti-aliased lettering for logos and banners: coverage of `text` set in DejaVu Sans Bold
// at `pixel_size`, slanted by `shear`, in an image just big enough (plus `margin` all round).
image text_mask(const std::string& text, int pixel_size, float shear, int margin);
