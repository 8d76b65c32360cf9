// The fast way's kept ground (kept_ground.h). Map cell (x, y) lives in cell (x mod cols,
// y mod rows) of its ground's buffer, so a view's range, however it moves, always finds its
// cells apart from each other, and the rows it copies wrap around at most once. Each cell
// remembers which map cell and tile it shows; each tile picture in view is compared with a copy
// of it on every call, so a data file loaded anew at the same address is never drawn from stale
// cells.
#include "engine/kept_ground.h"

#include <cstring>
#include <vector>

#include "engine/drawing_way.h"
#include "engine/map_class.h"

namespace {

constexpr int TILE_BYTES = TILE_SIZE * TILE_SIZE;
constexpr int NOT_DRAWN = -1;

struct cell_tag {
    int x = 0, y = 0;
    int tile = NOT_DRAWN;  // 0: cleared ground
};

struct ground {
    BITMAP* cells = nullptr;  // cols x rows tiles
    int cols = 0, rows = 0;
    std::vector<cell_tag> tags;  // row by row
};
ground grounds[KEPT_GROUNDS];

// Each tile picture as the kept cells were drawn from it.
struct kept_tile {
    const BITMAP* from = nullptr;
    unsigned char pixels[TILE_BYTES];
};
kept_tile kept_tiles[T_LAST_PICTURE + 1];  // [0]: cleared ground, all 0

// A map cell's tile number as the cells draw it: 0 for a number without a picture.
struct picture_numbers {
    unsigned char of[256];
    constexpr picture_numbers() : of() {
        for (int t = T_ASPHALT; t <= T_LAST_PICTURE; t++) of[t] = static_cast<unsigned char>(t);
    }
};
constexpr picture_numbers picture_number;
constexpr const unsigned char* with_picture = picture_number.of;

int wrap(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// A tile picture the cells can copy: an 8-bit 32 x 32 memory bitmap. Its pixels are compared
// with the kept copy, which is renewed when they differ; `changed` is set when cells may have
// been drawn from the old copy.
bool check_tile(const BITMAP* b, kept_tile& k, bool& changed) {
    if (!b || !is_memory_bitmap(const_cast<BITMAP*>(b)) ||
        bitmap_color_depth(const_cast<BITMAP*>(b)) != 8 || b->w != TILE_SIZE || b->h != TILE_SIZE)
        return false;
    bool same = k.from == b;
    if (same && b->line[TILE_SIZE - 1] == b->line[0] + (TILE_SIZE - 1) * TILE_SIZE) {
        same = std::memcmp(k.pixels, b->line[0], TILE_BYTES) == 0;
    } else {
        for (int r = 0; same && r < TILE_SIZE; r++)
            same = std::memcmp(k.pixels + r * TILE_SIZE, b->line[r], TILE_SIZE) == 0;
    }
    if (!same) {
        for (int r = 0; r < TILE_SIZE; r++)
            std::memcpy(k.pixels + r * TILE_SIZE, b->line[r], TILE_SIZE);
        changed |= k.from != nullptr;
        k.from = b;
    }
    return true;
}

void forget_cells() {
    for (ground& g : grounds)
        for (cell_tag& t : g.tags) t.tile = NOT_DRAWN;
}

// Ground g with room for cols x rows tiles; false when its buffer cannot be made.
bool make_room(ground& g, int cols, int rows) {
    if (g.cells && cols <= g.cols && rows <= g.rows) return true;
    if (g.cells) destroy_bitmap(g.cells);
    g.cols = cols > g.cols ? cols : g.cols;
    g.rows = rows > g.rows ? rows : g.rows;
    g.cells = create_bitmap_ex(8, g.cols * TILE_SIZE, g.rows * TILE_SIZE);
    g.tags.assign(static_cast<size_t>(g.cols) * g.rows, cell_tag{});
    return g.cells != nullptr;
}

}  // namespace

void fill_kept_ground(int which, map_class& m, DATAFILE* tiles, BITMAP* buffer, int x1, int y1,
                      int x2, int y2, int shift_x, int shift_y) {
    const int cl = buffer->cl, cr = buffer->cr, ct = buffer->ct, cb = buffer->cb;
    // The cells the clip rectangle shows, first and last, counted from the range's first.
    const int i0 = (shift_x + cl) / TILE_SIZE, i1 = (shift_x + cr - 1) / TILE_SIZE;
    const int j0 = (shift_y + ct) / TILE_SIZE, j1 = (shift_y + cb - 1) / TILE_SIZE;
    const bool keep = which >= 0 && which < KEPT_GROUNDS && tiles && is_memory_bitmap(buffer) &&
                      bitmap_color_depth(buffer) == 8 && buffer->clip && shift_x >= 0 &&
                      shift_x < TILE_SIZE && shift_y >= 0 && shift_y < TILE_SIZE && cl < cr &&
                      ct < cb && i1 < x2 - x1 && j1 < y2 - y1 && x2 - x1 <= MAX_FAST_FILL_TILES &&
                      y2 - y1 <= MAX_FAST_FILL_TILES;
    ground& g = grounds[keep ? which : 0];
    if (!keep || !make_room(g, i1 - i0 + 1, j1 - j0 + 1)) {
        fast_way.fill_tiles(m, tiles, buffer, x1, y1, x2, y2, shift_x, shift_y);
        return;
    }
    // Cells that show another map cell or tile than they should are drawn anew: a tile copied
    // whole, its transparent pixels 0 as on the cleared buffer fill_tiles draws it on. Each
    // picture is checked the first time a cell of this call shows it; one that changed makes
    // every kept cell stale, and the cells are gone through again.
    bool checked[T_LAST_PICTURE + 1] = {};
again:
    for (int i = i0; i <= i1; i++) {
        const int x = x1 + i, col = wrap(x, g.cols);
        const unsigned char* column = x >= 0 && x < MAP_TILES ? m.tile_map[x] : nullptr;
        cell_tag* tags = g.tags.data() + col;
        int row = wrap(y1 + j0, g.rows);
        for (int y = y1 + j0; y <= y1 + j1; y++, row = row + 1 == g.rows ? 0 : row + 1) {
            const int t = column && y >= 0 && y < MAP_TILES ? with_picture[column[y]] : 0;
            if (t && !checked[t]) {
                checked[t] = true;
                bool changed = false;
                if (!check_tile(static_cast<const BITMAP*>(tiles[t].dat), kept_tiles[t], changed)) {
                    fast_way.fill_tiles(m, tiles, buffer, x1, y1, x2, y2, shift_x, shift_y);
                    return;
                }
                if (changed) {
                    forget_cells();
                    goto again;
                }
            }
            cell_tag& tag = tags[static_cast<size_t>(row) * g.cols];
            if (tag.tile == t && tag.y == y && tag.x == x) continue;
            tag = {x, y, t};
            unsigned char* const* out = g.cells->line + row * TILE_SIZE;
            const unsigned char* in = kept_tiles[t].pixels;
            for (int r = 0; r < TILE_SIZE; r++)
                std::memcpy(out[r] + col * TILE_SIZE, in + r * TILE_SIZE, TILE_SIZE);
        }
    }
    // Row by row into the clip rectangle; a row's cells wrap around at most once.
    const int wide = g.cols * TILE_SIZE, high = g.rows * TILE_SIZE;
    const int from_x = wrap(x1 * TILE_SIZE + shift_x + cl, wide);
    const size_t n = static_cast<size_t>(cr - cl);
    const size_t first = n < static_cast<size_t>(wide - from_x) ? n : wide - from_x;
    for (int r = ct; r < cb; r++) {
        const unsigned char* in = g.cells->line[wrap(y1 * TILE_SIZE + shift_y + r, high)];
        unsigned char* out = buffer->line[r] + cl;
        std::memcpy(out, in + from_x, first);
        if (first < n) std::memcpy(out + first, in, n - first);
    }
}

void forget_kept_ground() {
    for (ground& g : grounds) {
        if (g.cells) destroy_bitmap(g.cells);
        g = ground{};
    }
    for (kept_tile& k : kept_tiles) k.from = nullptr;
}
