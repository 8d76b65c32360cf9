// The fast way of drawing (drawing_way.h): the routines the race's drawing pass spends most of
// its time in, each giving exactly the plain way's picture, faster where its conditions hold and
// handing the call to the plain way where they do not. Text from glyph spans is text_spans.h's,
// the kept ground kept_ground.h's, the pictures kept as runs kept_pictures.h's.
#include <cstring>
#include <vector>

#include "engine/drawing_way.h"
#include "engine/kept_ground.h"
#include "engine/kept_pictures.h"
#include "engine/map_class.h"
#include "engine/text_spans.h"

namespace {

// --- Tiles: the plain way's picture (the buffer cleared, then each tile drawn masked), but a
// tile without a transparent pixel is copied row by row into place and only what no such tile
// covers is cleared. A shift of 0..TILE_SIZE-1 each way draws the range that much up and left (a
// view's offset within its first tile), clipped to the buffer's clip rectangle.

// A tile picture that can be copied as rows: 8-bit memory, exactly one tile, no pixel of the
// mask colour 0. Checked on every call (a memchr per row), so a reloaded data file is never
// judged by a stale answer.
bool opaque_tile(const BITMAP* b) {
    if (!b || !is_memory_bitmap(const_cast<BITMAP*>(b)) ||
        bitmap_color_depth(const_cast<BITMAP*>(b)) != 8 || b->w != TILE_SIZE || b->h != TILE_SIZE)
        return false;
    if (b->line[TILE_SIZE - 1] == b->line[0] + (TILE_SIZE - 1) * TILE_SIZE)
        return !std::memchr(b->line[0], 0, TILE_SIZE * TILE_SIZE);
    for (int r = 0; r < TILE_SIZE; r++)
        if (std::memchr(b->line[r], 0, TILE_SIZE)) return false;
    return true;
}

void fill_tiles(map_class& m, DATAFILE* da_datafile, BITMAP* buffer, int rangex1, int rangey1,
                int rangex2, int rangey2, int shift_x, int shift_y) {
    const int cols = rangex2 - rangex1, rows = rangey2 - rangey1;
    bool fast = da_datafile && is_memory_bitmap(buffer) && shift_x >= 0 && shift_y >= 0 &&
                bitmap_color_depth(buffer) == 8 && cols >= 0 && rows >= 0 &&
                cols <= MAX_FAST_FILL_TILES && rows <= MAX_FAST_FILL_TILES;
    // Per tile number, once seen: 1 copied as rows, -1 drawn masked afterwards.
    signed char kind[T_LAST_PICTURE + 1] = {};
    bool any_masked = false;
    // The picture (or null for a cleared cell) of each cell of the range, column by column.
    const unsigned char* const* pictures[MAX_FAST_FILL_TILES][MAX_FAST_FILL_TILES];
    for (int i = 0; fast && i < cols; i++)
        for (int j = 0; j < rows; j++) {
            const int x = rangex1 + i, y = rangey1 + j;
            const bool on_map = x >= 0 && x < MAP_TILES && y >= 0 && y < MAP_TILES;
            const int t = on_map ? m.tile_map[x][y] : 0;
            pictures[i][j] = nullptr;
            if (t < T_ASPHALT || t > T_LAST_PICTURE) continue;  // no picture: cleared
            const BITMAP* b = static_cast<const BITMAP*>(da_datafile[t].dat);
            if (kind[t] == 0) {
                kind[t] = opaque_tile(b) ? 1 : -1;
                // A picture of another size may overlap its neighbours: only the plain order
                // of draw_tile_map gives the right overlap then.
                if (kind[t] < 0 && (!b || b->w != TILE_SIZE || b->h != TILE_SIZE)) fast = false;
                any_masked |= kind[t] < 0;
            }
            if (kind[t] > 0) pictures[i][j] = b->line;
        }
    if (!fast) {
        plain_way.fill_tiles(m, da_datafile, buffer, rangex1, rangey1, rangex2, rangey2, shift_x,
                             shift_y);
        return;
    }
    // Cell by cell, each clipped to the buffer's clip rectangle; a whole cell is 32 rows of a
    // fixed-size copy, which the compiler turns into a few moves.
    const int cl = buffer->cl, cr = buffer->cr, ct = buffer->ct, cb = buffer->cb;
    for (int j = 0; j < rows; j++) {
        const int top = j * TILE_SIZE - shift_y;
        const int y0 = top > ct ? top : ct;
        const int y1 = top + TILE_SIZE < cb ? top + TILE_SIZE : cb;
        for (int i = 0; i < cols && y0 < y1; i++) {
            const int left = i * TILE_SIZE - shift_x;
            const int x0 = left > cl ? left : cl;
            const int x1 = left + TILE_SIZE < cr ? left + TILE_SIZE : cr;
            if (x0 >= x1) continue;
            const unsigned char* const* picture = pictures[i][j];
            const size_t n = static_cast<size_t>(x1 - x0);
            if (!picture) {
                for (int r = y0; r < y1; r++) std::memset(buffer->line[r] + x0, 0, n);
            } else if (n == TILE_SIZE) {
                for (int r = y0; r < y1; r++)
                    std::memcpy(buffer->line[r] + x0, picture[r - top], TILE_SIZE);
            } else {
                for (int r = y0; r < y1; r++)
                    std::memcpy(buffer->line[r] + x0, picture[r - top] + (x0 - left), n);
            }
        }
    }
    // What the cells do not cover: right of them, and below them (a shift never uncovers the
    // left or top).
    const int right = cols * TILE_SIZE - shift_x > cl ? cols * TILE_SIZE - shift_x : cl;
    const int below = rows * TILE_SIZE - shift_y > ct ? rows * TILE_SIZE - shift_y : ct;
    for (int r = ct; r < cb; r++) {
        const int from = r < below ? right : cl;
        if (from < cr) std::memset(buffer->line[r] + from, 0, static_cast<size_t>(cr - from));
    }
    if (!any_masked) return;
    // Pictures with transparent pixels, over their cleared cells, in draw_tile_map's order.
    for (int i = 0; i < cols; i++)
        for (int j = 0; j < rows; j++) {
            const int x = rangex1 + i, y = rangey1 + j;
            if (x < 0 || x >= MAP_TILES || y < 0 || y >= MAP_TILES) continue;
            const int t = m.tile_map[x][y];
            if (t < T_ASPHALT || t > T_LAST_PICTURE || kind[t] > 0) continue;
            draw_sprite(buffer, static_cast<BITMAP*>(da_datafile[t].dat), i * TILE_SIZE - shift_x,
                        j * TILE_SIZE - shift_y);
        }
}

// --- Cars: the frame recoloured into the car's buffer, and the buffer cleared after use.

// The car's frame recoloured into its buffer: what draw_lit_sprite with colour 0 draws on a
// cleared buffer, the frame's transparent pixels left 0, in one pass over plain bytes.
void recolour(BITMAP* buffer, BITMAP* frame) {
    if (!is_memory_bitmap(buffer) || !is_memory_bitmap(frame) || bitmap_color_depth(buffer) != 8 ||
        bitmap_color_depth(frame) != 8) {
        plain_way.recolour(buffer, frame);
        return;
    }
    const unsigned char* map = color_map->data[0];
    const int w = frame->w < buffer->w ? frame->w : buffer->w;
    for (int y = 0; y < buffer->h; y++) {
        unsigned char* out = buffer->line[y];
        int x = 0;
        if (y < frame->h) {
            const unsigned char* in = frame->line[y];
            if (map[0] == 0)  // as the game's map has it: transparent stays 0 by the table alone
                for (; x < w; x++) out[x] = map[in[x]];
            else
                for (; x < w; x++) out[x] = in[x] ? map[in[x]] : 0;
        }
        for (; x < buffer->w; x++) out[x] = 0;
    }
}

// One fill when the buffer's rows lie end to end in memory, as a memory bitmap's do.
void clear_buffer(BITMAP* buffer) {
    if (is_memory_bitmap(buffer) && bitmap_color_depth(buffer) == 8 && buffer->h > 0 &&
        buffer->line[buffer->h - 1] == buffer->line[0] + (buffer->h - 1) * buffer->w)
        std::memset(buffer->line[0], 0, static_cast<size_t>(buffer->w) * buffer->h);
    else
        plain_way.clear(buffer);
}

// --- The mini-map.

// The mini-map as map_class::lil_map draws it at one pixel per tile (tiles 0..17 plotted in
// their own colour, higher tiles leave the picture underneath), but from a picture that is
// rebuilt only when the map changes, copied as the runs of plotted pixels of each row.
struct lil_map_run {
    unsigned char row, from, length;
};
struct lil_map_cache_typ {
    bool valid = false;
    unsigned char tiles[MAP_TILES][MAP_TILES];    // the map the picture was made from
    unsigned char picture[MAP_TILES][MAP_TILES];  // [row][column]; SEE_THROUGH = not plotted
    std::vector<lil_map_run> runs;                // row by row, left to right
};
constexpr unsigned char SEE_THROUGH = 0xff;
lil_map_cache_typ lil_cache;

void mini_map(map_class& m, BITMAP* bmp, int x, int y) {
    bool fits = is_memory_bitmap(bmp) && bitmap_color_depth(bmp) == 8 && x >= bmp->cl &&
                y >= bmp->ct && x + MAP_TILES <= bmp->cr && y + MAP_TILES <= bmp->cb;
    if (!fits) {
        plain_way.mini_map(m, bmp, x, y);
        return;
    }
    if (!lil_cache.valid || std::memcmp(lil_cache.tiles, m.tile_map, sizeof lil_cache.tiles) != 0) {
        std::memcpy(lil_cache.tiles, m.tile_map, sizeof lil_cache.tiles);
        for (int a = 0; a < MAP_TILES; a++)
            for (int b = 0; b < MAP_TILES; b++) {
                unsigned char t = lil_cache.tiles[a][b];
                lil_cache.picture[b][a] = t <= T_LAST_ON_MINI_MAP ? t : SEE_THROUGH;
            }
        lil_cache.runs.clear();
        for (int b = 0; b < MAP_TILES; b++)
            for (int a = 0; a < MAP_TILES;) {
                if (lil_cache.picture[b][a] == SEE_THROUGH) {
                    a++;
                    continue;
                }
                int end = a;
                while (end < MAP_TILES && lil_cache.picture[b][end] != SEE_THROUGH) end++;
                lil_cache.runs.push_back({static_cast<unsigned char>(b),
                                          static_cast<unsigned char>(a),
                                          static_cast<unsigned char>(end - a)});
                a = end;
            }
        lil_cache.valid = true;
    }
    for (const lil_map_run& r : lil_cache.runs)
        std::memcpy(bmp->line[y + r.row] + x + r.from, &lil_cache.picture[r.row][r.from], r.length);
}

}  // namespace

const drawing_way fast_way = {
    .name = "fast",
    .fill_tiles = fill_tiles,
    .text = draw_text_spans,
    .recolour = recolour,
    .clear = clear_buffer,
    .mini_map = mini_map,
    .fill_ground = fill_kept_ground,
    .sprite = sprite_kept,
    .pivot = pivot_kept,
    .pivot_car = pivot_car_kept,
    .compose_in_place = true,
    .share_split_field = true,
};

void forget_kept_pictures() {
    forget_kept_ground();
    forget_kept_runs();
}
