// The fast way's kept pictures (drawing_way.h: sprite, pivot, pivot_car). Allegro draws a masked
// or turned picture pixel by pixel, testing each one, every time it is drawn; here a picture is
// kept as the runs of pixels it draws, so drawing it again is a few row copies. A picture turned
// by a whole angle (0..255) at its own size is made once by Allegro itself into a scratch bitmap:
// Allegro's turn depends only on the fraction of the pivot's position, never on where the whole
// pixel lies or on the clip rectangle, so the runs, placed and clipped, give its very pixels. A
// car's frame is recoloured only when the frame or its colours change. Anything else (a grown
// picture, a video bitmap, another depth, an angle between steps) is drawn by Allegro as it
// comes.
#pragma once
#include <allegro.h>

#include <cstddef>

struct pivot_at;

void sprite_kept(BITMAP* bmp, BITMAP* picture, int x, int y);
void pivot_kept(BITMAP* bmp, BITMAP* picture, const pivot_at& at);
void pivot_car_kept(BITMAP* bmp, BITMAP* buffer, BITMAP* frame, const pivot_at& at);

// Gives back the memory of every kept picture.
void forget_kept_runs();
// The bytes the kept pictures hold (for the benchmarks).
size_t kept_runs_bytes();
