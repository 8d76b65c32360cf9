// The fast way's kept ground (drawing_way.h, fill_ground): each view's tiles stay drawn between
// frames in a buffer that wraps around both ways, so a view that moves draws only the tiles
// that came into its range (or that changed under it, like a dropped oil patch), and copies the
// rest as rows.
#pragma once
#include <allegro.h>

struct map_class;

// What fill_tiles draws (the range's tiles, the rest of the clip rectangle cleared), taken from
// kept ground `ground`. Hands the call to the fast fill_tiles where it cannot keep the ground:
// another kind of buffer, a shift outside the first tile, a range that does not cover the clip
// rectangle, a tile picture that is not an 8-bit 32 x 32 memory bitmap.
void fill_kept_ground(int ground, map_class& m, DATAFILE* tiles, BITMAP* buffer, int x1, int y1,
                      int x2, int y2, int shift_x, int shift_y);

// Gives back the memory of every kept ground.
void forget_kept_ground();
