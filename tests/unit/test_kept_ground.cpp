// The fast way's kept ground: whatever a view did in the frames before, each frame's ground is
// exactly what the plain way's fill_tiles draws. The views move along paths that cross tiles by
// one pixel, by many tiles at once and off the map's edges; tiles change under kept cells, tile
// pictures change in place (a data file loaded anew at the same address), and the grounds of
// two views and the shared field are drawn in turn at different sizes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/drawing_way.h"
#include "engine/map_class.h"

namespace {

// Tile pictures with a pattern (so a picture a pixel out of place shows) and, for every third
// tile, transparent pixels; object 0 stands in for the palette.
struct patterned_tiles {
    DATAFILE objects[T_LAST_PICTURE + 2] = {};
    std::vector<BITMAP*> bitmaps;
    patterned_tiles() {
        for (int t = 0; t <= T_LAST_PICTURE; t++) {
            BITMAP* b = create_bitmap_ex(8, TILE_SIZE, TILE_SIZE);
            for (int y = 0; y < TILE_SIZE; y++)
                for (int x = 0; x < TILE_SIZE; x++)
                    b->line[y][x] =
                        (t % 3 == 0 && (x + y) % 7 == 0) ? 0 : (t * 7 + x + 3 * y) % 255 + 1;
            bitmaps.push_back(b);
            objects[t] = {b, DAT_BITMAP, TILE_SIZE * TILE_SIZE, nullptr};
        }
        objects[T_LAST_PICTURE + 1].type = DAT_END;
    }
    ~patterned_tiles() {
        for (BITMAP* b : bitmaps) destroy_bitmap(b);
    }
};

// A map with every kind of cell: pictures, empty ground, numbers without a picture.
void fill_map(map_class& m) {
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++) m.tile_map[x][y] = (x * 5 + y * 3 + x * y) % 45;
}

std::vector<unsigned char> pixels(BITMAP* b) {
    std::vector<unsigned char> p;
    for (int y = 0; y < b->h; y++) p.insert(p.end(), b->line[y], b->line[y] + b->w);
    return p;
}

struct frame_at {
    int x, y;  // the view's top-left world pixel
};

class kept_ground : public ::testing::Test {
   protected:
    void SetUp() override { fill_map(m); }
    void TearDown() override { forget_kept_pictures(); }

    // Ground g of a w x h view at world pixel (x, y), drawn both ways over buffers that start
    // alike (and not cleared); the two must match everywhere.
    void expect_same(int g, int w, int h, int x, int y, const char* what,
                     const int* clip = nullptr) {
        BITMAP* plain = create_bitmap_ex(8, w, h);
        BITMAP* fast = create_bitmap_ex(8, w, h);
        clear_to_color(plain, 77);
        clear_to_color(fast, 77);
        if (clip) {
            set_clip_rect(plain, clip[0], clip[1], clip[2], clip[3]);
            set_clip_rect(fast, clip[0], clip[1], clip[2], clip[3]);
        }
        const int tx = x >= 0 ? x / TILE_SIZE : -1 - (-x - 1) / TILE_SIZE;
        const int ty = y >= 0 ? y / TILE_SIZE : -1 - (-y - 1) / TILE_SIZE;
        const int sx = x - tx * TILE_SIZE, sy = y - ty * TILE_SIZE;
        const int tx2 = (x + w + TILE_SIZE - 1) / TILE_SIZE,
                  ty2 = (y + h + TILE_SIZE - 1) / TILE_SIZE;
        plain_way.fill_tiles(m, tiles.objects, plain, tx, ty, tx2, ty2, sx, sy);
        fast_way.fill_ground(g, m, tiles.objects, fast, tx, ty, tx2, ty2, sx, sy);
        const std::vector<unsigned char> a = pixels(plain), b = pixels(fast);
        size_t first = 0;
        while (first < a.size() && a[first] == b[first]) first++;
        EXPECT_EQ(first, a.size())
            << what << ": ground " << g << " at (" << x << ", " << y << "), first difference at ("
            << first % w << ", " << first / w << ")";
        destroy_bitmap(plain);
        destroy_bitmap(fast);
    }

    map_class m;
    patterned_tiles tiles;
};

TEST_F(kept_ground, a_moving_view_shows_what_the_plain_way_draws_every_frame) {
    const struct {
        const char* what;
        std::vector<frame_at> path;
    } paths[] = {
        {"a pixel at a time across tile edges",
         {{1000, 1000},
          {1001, 1000},
          {1031, 1000},
          {1032, 1001},
          {1033, 1031},
          {1033, 1032},
          {1031, 1033},
          {1000, 1000}}},
        {"the fast speeds of a car, diagonally",
         {{2000, 2000}, {2009, 1991}, {2018, 1982}, {2027, 1973}, {2036, 1964}, {2045, 1955}}},
        {"further than the kept ground at once, and back",
         {{500, 500}, {3000, 3100}, {520, 490}, {500, 500}}},
        {"off the map's left and top edges (a camera at 0 or a tile before it)",
         {{0, 0}, {0, 64}, {-32, 0}, {-32, -32}, {5, 3}}},
        {"past the map's right and bottom edges",
         {{MAP_PIXELS - 640, MAP_PIXELS - 480},
          {MAP_PIXELS - 620, MAP_PIXELS - 470},
          {MAP_PIXELS - 600, MAP_PIXELS - 460}}},
    };
    for (const auto& p : paths)
        for (const frame_at& f : p.path) expect_same(0, 640, 480, f.x, f.y, p.what);
}

TEST_F(kept_ground, two_views_and_the_shared_field_keep_their_own_grounds) {
    // As the split screen draws them: each view 640 x 240, then the field both show, whose
    // range grows and shrinks as the players move apart and together.
    const frame_at view0[] = {{1200, 1500}, {1207, 1503}, {1215, 1533}, {1250, 1540}};
    const frame_at view1[] = {{1300, 1700}, {1296, 1690}, {1290, 1650}, {1260, 1560}};
    for (int f = 0; f < 4; f++) {
        expect_same(0, 640, 240, view0[f].x, view0[f].y, "view 0");
        expect_same(1, 640, 240, view1[f].x, view1[f].y, "view 1");
        const int x = view0[f].x < view1[f].x ? view0[f].x : view1[f].x;
        const int y = view0[f].y < view1[f].y ? view0[f].y : view1[f].y;
        const int x2 = (view0[f].x > view1[f].x ? view0[f].x : view1[f].x) + 640;
        const int y2 = (view0[f].y > view1[f].y ? view0[f].y : view1[f].y) + 240;
        // The shared field starts on a tile edge, as its range does.
        const int sx = x / TILE_SIZE * TILE_SIZE, sy = y / TILE_SIZE * TILE_SIZE;
        expect_same(SHARED_FIELD_GROUND, x2 - sx, y2 - sy, sx, sy, "shared field");
    }
}

TEST_F(kept_ground, a_tile_changed_under_a_kept_cell_is_drawn_anew) {
    m.tile_map[52][52] = T_OIL;  // the oil's picture already in view
    expect_same(0, 640, 480, 1601, 1600, "before");
    // An oil patch dropped in view, then a cell emptied: both under cells kept from before.
    m.tile_map[55][55] = T_OIL;
    m.tile_map[60][58] = 0;
    expect_same(0, 640, 480, 1602, 1600, "after a tile changed");
}

TEST_F(kept_ground, a_tile_picture_changed_in_place_is_drawn_anew) {
    // A data file loaded anew at the same address with other pictures: the same bitmap
    // pointers, other pixels.
    expect_same(0, 640, 480, 801, 900, "before");
    for (BITMAP* b : tiles.bitmaps)
        for (int y = 0; y < TILE_SIZE; y++)
            for (int x = 0; x < TILE_SIZE; x++)
                if (b->line[y][x]) b->line[y][x] = static_cast<unsigned char>(255 - b->line[y][x]);
    expect_same(0, 640, 480, 801, 900, "after the pictures changed");
}

TEST_F(kept_ground, what_it_cannot_keep_is_drawn_the_plain_way) {
    // A clip rectangle that is not the whole buffer; a tile picture of another size (it
    // overlaps its neighbours, so only the plain order draws it right).
    const int clip[] = {20, 10, 600, 400};
    expect_same(0, 640, 480, 1400, 1300, "a clip rectangle inside the buffer", clip);
    BITMAP* wide = create_bitmap_ex(8, 40, 40);
    clear_to_color(wide, 9);
    tiles.objects[T_GRASS].dat = wide;
    m.tile_map[45][42] = T_GRASS;
    expect_same(0, 640, 480, 1400, 1300, "a tile picture of 40 x 40");
    tiles.objects[T_GRASS].dat = tiles.bitmaps[T_GRASS];
    destroy_bitmap(wide);
    expect_same(0, 640, 480, 1400, 1300, "the picture back");
}

}  // namespace
