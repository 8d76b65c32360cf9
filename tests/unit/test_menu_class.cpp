// The text menu: moves stop at the ends, the repeat delay, toggle, the bounds, and which rows
// show a value.
#include <allegro.h>
#include <gtest/gtest.h>

#include "engine/menu_class.h"

namespace {

// Row labels, registered in this order by the fixture, so row i shows rows[i].
const char* const rows[] = {"a", "b", "c", "d"};

// The game's menus live for the whole program and never release their values; these don't.
struct test_menu : menu_class {
    // The menu gets four rows and the first `values` of them carry a number. The ink test relies
    // on the positions set here: rows at x 10 and y 10 + 20·row, the highlighted row in colour 100
    // and the others in colour 10.
    explicit test_menu(int values) {
        init_menu(4, values);
        for (const char* r : rows) fill_menu_options(r);
        set_menu_positions(10, 10, 20, 100, 10);
    }
    // Each test builds its own menu, so the fixture frees menupar itself with delete[].
    ~test_menu() { delete[] menupar; }
};

}  // namespace

// Neither menu_up on row 0 nor menu_down on row 3, the last of four rows, moves anything or sets
// wait_flag. Only a real move, here from row 3 to row 2, starts the delay.
TEST(menu_class, moves_stop_at_the_ends_without_starting_the_delay) {
    test_menu m(0);
    m.menu_up();
    EXPECT_EQ(m.menu_handle, 0);
    EXPECT_FALSE(m.wait_flag);
    m.menu_handle = 3;
    m.menu_down();
    EXPECT_EQ(m.menu_handle, 3);
    EXPECT_FALSE(m.wait_flag);
    m.menu_up();
    EXPECT_EQ(m.menu_handle, 2);
    EXPECT_TRUE(m.wait_flag);
}

// set_menu_delay(10) runs every tick, as a frame loop would. Held down, the menu moves 0→1 at tick
// 0, 1→2 at tick 10 and 2→3 at tick 20. After that it sits on the last row, so 25 ticks give
// exactly three moves.
TEST(menu_class, held_down_moves_at_once_then_every_ten_ticks) {
    test_menu m(0);
    std::vector<int> moved_at;
    for (int tick = 0; tick < 25; tick++) {
        m.set_menu_delay(10);
        int before = m.menu_handle;
        m.menu_down();
        if (m.menu_handle != before) moved_at.push_back(tick);
    }
    EXPECT_EQ(moved_at, (std::vector<int>{0, 10, 20}));
}

TEST(menu_class, toggle_and_bounds) {
    test_menu m(2);
    struct {
        int before, after;
    } toggles[] = {{5, 0}, {0, 1}, {1, 0}, {-3, 0}};
    for (auto t : toggles) {
        m.menupar[0] = t.before;
        // Cleared first, so the check below shows that the toggle itself set the flag.
        m.wait_flag = false;
        m.toggle(0);
        EXPECT_EQ(m.menupar[0], t.after) << t.before;
        EXPECT_TRUE(m.wait_flag);
    }
    struct {
        int before, after;
    } bounds[] = {{0, 1}, {1, 1}, {4, 4}, {9, 9}, {12, 9}};
    for (auto b : bounds) {
        m.menupar[1] = b.before;
        m.set_boundries(1, 1, 9);
        EXPECT_EQ(m.menupar[1], b.after) << b.before;
    }
}

TEST(menu_class, values_are_drawn_beside_the_first_rows_only) {
    // 4 rows, 3 values: the value column (x * 9) has ink on rows 0..2 only.
    test_menu m(3);
    for (int i = 0; i < 3; i++) m.menupar[i] = 7;
    BITMAP* bmp = create_bitmap(200, 100);
    clear_to_color(bmp, 0);
    m.text_mode_type = -1;
    // With 2 as the last argument, show_menu must return 2, and row 2 is the one drawn in colour
    // 100.
    EXPECT_EQ(m.show_menu(nullptr, bmp, -1, 2), 2);
    // Looks for `colour` in an 8×8 box at x0 in the band of `row`. For example, row 3 covers y
    // 70..77.
    auto ink = [&](int x0, int row, int colour) {
        for (int y = 10 + 20 * row; y < 18 + 20 * row; y++)
            for (int x = x0; x < x0 + 8; x++)
                if (getpixel(bmp, x, y) == colour) return true;
        return false;
    };
    for (int row = 0; row < 4; row++) {
        EXPECT_EQ(ink(90, row, 100), row < 3) << "value of row " << row;
        EXPECT_TRUE(ink(10, row, row == 2 ? 100 : 10)) << "text of row " << row;
    }
    destroy_bitmap(bmp);
}
