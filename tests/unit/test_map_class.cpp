// The track map: counting track files, loading them (good, short, foreign and broken files), the
// tile probe, and drawing the map into a tile buffer and as a mini-map.
#include <allegro.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "engine/map_class.h"
#include "tests/support/fixtures.h"

namespace {

std::vector<unsigned char> map_header(const char* id = "racer2", int version = 1) {
    std::vector<unsigned char> bytes(id, id + std::strlen(id) + 1);
    for (int i = 0; i < 4; i++) bytes.push_back(static_cast<unsigned char>(version >> (8 * i)));
    return bytes;
}

void write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);  // an empty vector has no data
    std::fclose(f);
}

// A map with every cell set to 9, so that untouched cells are easy to tell apart.
map_class filled_map(int value = 9) {
    map_class m;
    m.init_tile_stuff("racer2");
    std::memset(m.tile_map, value, sizeof m.tile_map);
    return m;
}

bool map_all(const map_class& m, int value) {
    for (auto& col : m.tile_map)
        for (unsigned char t : col)
            if (t != value) return false;
    return true;
}

}  // namespace

TEST(level_counter, counts_every_file_with_the_extension) {
    const std::string dir = scratch_dir("level_counter");
    for (const char* name : {"track1.map", "track2.map", "notes.map", "readme.txt", "map"})
        write_file(dir + "/" + name, {1});

    char old_dir[4096];
    ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    map_class m;
    int maps = m.level_counter("map");
    int texts = m.level_counter("txt");
    int none = m.level_counter("dat");
    ASSERT_EQ(chdir(old_dir), 0);

    EXPECT_EQ(maps, 3);  // notes.map counts like a track
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(m.num_maps, 0);  // the last count is stored
}

TEST(load_map, reads_column_by_column) {
    const std::string path = scratch_dir("load_column") + "/track1.map";
    std::vector<unsigned char> bytes = map_header();
    for (int k = 0; k < MAP_TILES * MAP_TILES; k++) bytes.push_back(k < 150 ? 1 : 0);
    write_file(path, bytes);

    map_class m = filled_map();
    ASSERT_EQ(m.load_map(path.c_str()), 0);
    for (int y = 0; y < MAP_TILES; y++) EXPECT_EQ(m.tile_map[0][y], 1) << "row " << y;
    for (int x = 1; x < MAP_TILES; x++) EXPECT_EQ(m.tile_map[x][0], 0) << "column " << x;
}

TEST(load_map, short_file_fills_only_the_cells_it_covers) {
    const std::string path = scratch_dir("load_short") + "/track1.map";
    std::vector<unsigned char> bytes = map_header();
    bytes.resize(bytes.size() + 1000, 2);
    write_file(path, bytes);

    map_class m = filled_map();
    ASSERT_EQ(m.load_map(path.c_str()), 0);
    int changed = 0;
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++) {
            const bool covered = x < 6 || (x == 6 && y < 100);
            EXPECT_EQ(m.tile_map[x][y], covered ? 2 : 9) << x << "," << y;
            changed += m.tile_map[x][y] == 2;
        }
    EXPECT_EQ(changed, 1000);
}

TEST(load_map, rejects_bad_files_and_leaves_the_map_alone) {
    const std::string dir = scratch_dir("load_bad");
    std::vector<unsigned char> good = map_header();
    good.resize(good.size() + MAP_TILES * MAP_TILES, 3);

    struct bad_case {
        const char* name;
        std::vector<unsigned char> bytes;
        int code;
    };
    std::vector<bad_case> cases = {
        {"version 2", map_header("racer2", 2), 2},
        {"identifier racer3", map_header("racer3", 1), 2},
        {"no zero after the identifier", {'r', 'a', 'c', 'e', 'r', '2', 'x', 1, 0, 0, 0}, 2},
        {"empty file", {}, 2},
        {"cut inside the identifier", {'r', 'a', 'c'}, 2},
        {"cut inside the version", {'r', 'a', 'c', 'e', 'r', '2', 0, 1, 0}, 2},
    };
    for (const bad_case& c : cases) {
        std::vector<unsigned char> bytes = c.bytes;
        if (bytes.size() == 11) bytes.resize(good.size(), 3);  // a full body after a bad header
        const std::string path = dir + "/bad.map";
        write_file(path, bytes);
        map_class m = filled_map();
        EXPECT_EQ(m.load_map(path.c_str()), c.code) << c.name;
        EXPECT_TRUE(map_all(m, 9)) << c.name;
    }

    map_class m = filled_map();
    EXPECT_EQ(m.load_map((dir + "/track3.map").c_str()), 1);
    EXPECT_TRUE(map_all(m, 9));

    // A header alone is a valid, empty-bodied file: nothing changes, and it counts as read.
    write_file(dir + "/header.map", map_header());
    EXPECT_EQ(m.load_map((dir + "/header.map").c_str()), 0);
    EXPECT_TRUE(map_all(m, 9));

    // Bytes after the 22500 tiles are ignored.
    good.push_back(77);
    write_file(dir + "/long.map", good);
    EXPECT_EQ(m.load_map((dir + "/long.map").c_str()), 0);
    EXPECT_TRUE(map_all(m, 3));
}

// A track that is a pipe used to freeze the game in its open until a writer came; a device or a
// folder holds no track. Each is refused as a file that cannot be opened, at once.
TEST(load_map, opens_only_regular_files) {
    const std::string dir = scratch_dir("load_kinds");
    const std::string pipe = dir + "/track2.map";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    write_file(dir + "/real.map", map_header());
    ASSERT_EQ(symlink("real.map", (dir + "/link.map").c_str()), 0);
    struct {
        std::string file;
        int code;
    } cases[] = {{pipe, 1}, {dir, 1}, {"/dev/zero", 1}, {dir + "/link.map", 0}};
    for (const auto& c : cases) {
        map_class m = filled_map();
        auto load = std::async(std::launch::async, [&] { return m.load_map(c.file.c_str()); });
        if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Let the stuck open go on, so the test can end and say why.
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << c.file << ": load_map is still waiting after 10 s";
            load.wait();
            if (writer >= 0) close(writer);
            continue;
        }
        EXPECT_EQ(load.get(), c.code) << c.file;
        EXPECT_TRUE(map_all(m, 9)) << c.file;
    }
}

TEST(tile_collision, probes_the_leading_edge) {
    // Each probe cell gets its own tile number so the result names the cell that was read.
    map_class m;
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++) m.tile_map[x][y] = (x * 16 + y) & 0xff;
    auto cell = [](int px, int py) { return ((px / 32) * 16 + py / 32) & 0xff; };

    struct probe_case {
        int direction, px, py;
    };
    // Box (100, 200, 20, 30): half width 10, half height 15.
    const probe_case cases[] = {
        {0, 110, 200},   {10, 110, 200},  {250, 110, 200}, {245, 110, 200}, {244, 100, 200},
        {11, 120, 200},  {32, 120, 200},  {33, 120, 215},  {64, 120, 215},  {74, 120, 215},
        {75, 120, 230},  {96, 120, 230},  {97, 110, 230},  {128, 110, 230}, {138, 110, 230},
        {139, 100, 230}, {160, 100, 230}, {161, 100, 215}, {192, 100, 215}, {202, 100, 215},
        {203, 100, 200}, {300, 100, 200}, {-1, 100, 200},  {256, 100, 200},
    };
    for (const probe_case& c : cases)
        EXPECT_EQ(m.tile_collision(100, 200, 20, 30, c.direction), cell(c.px, c.py))
            << "direction " << c.direction;

    // The probe point itself decides; the box may start off the map.
    m.tile_map[0][0] = 42;
    EXPECT_EQ(m.tile_collision(-10, -10, 32, 32, 96), 42);  // bottom right is (22, 22)
    m.tile_map[149][149] = 43;
    EXPECT_EQ(m.tile_collision(4799 - 32, 4799 - 32, 32, 32, 96), 43);

    // Off the map: 0, nothing read outside the grid.
    struct off_case {
        int x, y, direction;
    };
    const off_case off[] = {
        {-1, 100, 192},  {100, -1, 0},  {4790, 100, 64}, {100, 4790, 128},
        {4800, 4800, 0}, {-40, -40, 0}, {-31, 10, 192},  // -31 / 32 would truncate to cell 0
    };
    for (const off_case& c : off)
        EXPECT_EQ(m.tile_collision(c.x, c.y, 32, 32, c.direction), 0)
            << c.x << "," << c.y << " dir " << c.direction;
}

TEST(map_class, clear_map_empties_every_cell) {
    map_class m = filled_map(5);
    m.clear_map();
    EXPECT_TRUE(map_all(m, 0));
}

// ---- drawing -------------------------------------------------------------------------------

namespace {

// A tile data file held in memory: object t is a 32 x 32 bitmap filled with colour t + 100
// (object 0 stands in for the palette).
struct tile_pictures {
    DATAFILE objects[38] = {};
    BITMAP* bitmaps[37] = {};

    tile_pictures() {
        for (int t = 0; t < 37; t++) {
            bitmaps[t] = create_bitmap(32, 32);
            clear_to_color(bitmaps[t], t + 100);
            objects[t].type = DAT_BITMAP;
            objects[t].dat = bitmaps[t];
            objects[t].size = 32 * 32;
        }
        objects[37].type = DAT_END;
    }
    ~tile_pictures() {
        for (BITMAP* b : bitmaps) destroy_bitmap(b);
    }
};

struct bitmap_holder {
    BITMAP* b;
    bitmap_holder(int w, int h, int fill) : b(create_bitmap(w, h)) { clear_to_color(b, fill); }
    ~bitmap_holder() { destroy_bitmap(b); }
};

}  // namespace

TEST(draw_tile_map, draws_tiles_1_to_36_from_the_range_origin) {
    tile_pictures pics;
    map_class m;
    m.tile_map[10][20] = 1;
    m.tile_map[11][20] = 36;
    m.tile_map[10][21] = 0;
    m.tile_map[11][21] = 37;
    m.tile_map[12][20] = 200;

    bitmap_holder buf(4 * 32, 2 * 32, 7);
    m.draw_tile_map(pics.objects, buf.b, 10, 20, 13, 22);
    EXPECT_EQ(getpixel(buf.b, 0, 0), 101);  // column rangex1, row rangey1 at (0, 0)
    EXPECT_EQ(getpixel(buf.b, 31, 31), 101);
    EXPECT_EQ(getpixel(buf.b, 32, 0), 136);
    EXPECT_EQ(getpixel(buf.b, 5, 40), 7);    // tile 0: untouched
    EXPECT_EQ(getpixel(buf.b, 40, 40), 7);   // checkpoint marker: untouched
    EXPECT_EQ(getpixel(buf.b, 70, 10), 7);   // 200: untouched
    EXPECT_EQ(getpixel(buf.b, 100, 10), 7);  // outside the range

    bitmap_holder empty(64, 64, 7);
    m.draw_tile_map(pics.objects, empty.b, 10, 20, 10, 22);  // empty range
    m.draw_tile_map(pics.objects, empty.b, 12, 22, 10, 20);  // reversed range
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++) ASSERT_EQ(getpixel(empty.b, x, y), 7);
}

TEST(draw_tile_map, range_past_the_grid_reads_nothing_outside_it) {
    tile_pictures pics;
    map_class m;
    for (int i = 0; i < MAP_TILES; i++) m.tile_map[149][i] = m.tile_map[i][149] = 5;

    // A view at the lower right corner: 21 x 16 tiles reaching column and row 150.
    bitmap_holder buf(21 * 32, 16 * 32, 7);
    m.draw_tile_map(pics.objects, buf.b, 130, 135, 151, 151);
    EXPECT_EQ(getpixel(buf.b, 19 * 32, 0), 105);    // column 149
    EXPECT_EQ(getpixel(buf.b, 20 * 32 + 5, 5), 7);  // column 150: skipped
    EXPECT_EQ(getpixel(buf.b, 0, 14 * 32), 105);    // row 149
    EXPECT_EQ(getpixel(buf.b, 5, 15 * 32 + 5), 7);  // row 150: skipped

    // And before the first column or row.
    bitmap_holder left(3 * 32, 3 * 32, 7);
    m.tile_map[0][0] = 4;
    m.draw_tile_map(pics.objects, left.b, -1, -1, 2, 2);
    EXPECT_EQ(getpixel(left.b, 32, 32), 104);
    EXPECT_EQ(getpixel(left.b, 5, 5), 7);
}

TEST(lil_map, one_pixel_per_tile_plots_only_tiles_up_to_17) {
    map_class m;
    std::memset(m.tile_map, 1, sizeof m.tile_map);
    m.tile_map[3][4] = 17;
    m.tile_map[5][6] = 18;
    m.tile_map[7][8] = 0;
    m.tile_map[9][9] = 40;

    bitmap_holder buf(200, 200, 250);
    m.lil_map(buf.b, 20, 30, 1, 1);
    EXPECT_EQ(getpixel(buf.b, 20 + 3, 30 + 4), 17);
    EXPECT_EQ(getpixel(buf.b, 20 + 5, 30 + 6), 250);  // 18: the picture shows through
    EXPECT_EQ(getpixel(buf.b, 20 + 7, 30 + 8), 0);    // tile 0 is plotted in colour 0
    EXPECT_EQ(getpixel(buf.b, 20 + 9, 30 + 9), 250);
    EXPECT_EQ(getpixel(buf.b, 20 + 149, 30 + 149), 1);
    EXPECT_EQ(getpixel(buf.b, 20 + 150, 30 + 149), 250);  // nothing beyond the map
    EXPECT_EQ(getpixel(buf.b, 19, 30), 250);
}

TEST(lil_map, squares_overlap_their_right_and_lower_neighbours) {
    map_class m;
    m.tile_map[0][0] = 17;
    m.tile_map[1][0] = 18;
    m.tile_map[0][1] = 40;
    m.tile_map[1][1] = 0;
    m.tile_map[149][149] = 21;

    bitmap_holder buf(320, 320, 250);
    m.lil_map(buf.b, 10, 10, 2, 2);
    // Square (0, 0) covers 10..12, but (1, 0) starts at 12 and wins that column.
    EXPECT_EQ(getpixel(buf.b, 10, 10), 17);
    EXPECT_EQ(getpixel(buf.b, 11, 11), 17);
    EXPECT_EQ(getpixel(buf.b, 12, 10), 18);
    EXPECT_EQ(getpixel(buf.b, 13, 10), 18);
    EXPECT_EQ(getpixel(buf.b, 14, 10), 0);   // and (2, 0) takes its last column
    EXPECT_EQ(getpixel(buf.b, 10, 12), 40);  // every tile is painted, also above 17
    EXPECT_EQ(getpixel(buf.b, 12, 12), 0);
    EXPECT_EQ(getpixel(buf.b, 10 + 298, 10 + 298), 21);
    EXPECT_EQ(getpixel(buf.b, 10 + 300, 10 + 300), 21);  // the last square is 3 x 3
    EXPECT_EQ(getpixel(buf.b, 10 + 301, 10 + 300), 250);
}

TEST(lil_map_sprites, markers_line_up_with_one_pixel_per_tile) {
    struct marker_case {
        int size, spritex, spritey;
        int x1, y1, x2, y2;  // expected painted box, inclusive, relative to the mini-map
    };
    const marker_case cases[] = {
        {3, 100, 40, 3, 1, 6, 4},
        {1, 100, 40, 3, 1, 3, 1},
        {3, -31, -1, 0, 0, 3, 3},  // truncation toward zero
        {3, 4799, 4799, 149, 149, 152, 152},
    };
    for (const marker_case& c : cases) {
        map_class m;
        bitmap_holder buf(200, 200, 0);
        m.lil_map_sprites(buf.b, 20, 30, c.size, c.size, c.spritex, c.spritey, 77);
        int painted = 0;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 200; x++) {
                const bool inside =
                    x >= 20 + c.x1 && x <= 20 + c.x2 && y >= 30 + c.y1 && y <= 30 + c.y2;
                if (getpixel(buf.b, x, y) != 77) continue;
                painted++;
                EXPECT_TRUE(inside) << x << "," << y;
            }
        // Every painted pixel lies in the box and the box is full.
        EXPECT_EQ(painted, (c.x2 - c.x1 + 1) * (c.y2 - c.y1 + 1)) << c.spritex;
    }
}
