// What the two-player edition's screen tests share: the front-end fixture with the versus rules,
// and player 2's held inputs through his own menu controller.
#pragma once
#include <unistd.h>

#include "tests/unit/front_end_test.h"
#include "versus/versus.h"

inline void hold2(const input& in) {
    controller& c = menu_controller2;
    c.control_type = 0;
    c.GO_UP = in.up;
    c.GO_DOWN = in.down;
    c.GO_LEFT = in.left;
    c.GO_RIGHT = in.right;
    c.BUTTON1 = in.b1;
    c.BUTTON2 = in.b2;
}

class versus_test : public front_end_test {
   protected:
    void SetUp() override {
        front_end_test::SetUp();
        edition = &versus_edition;
        build_versus_menus();
        hold2(none);
        selection_counter2 = 1;
        chose = chose2 = false;
        super_game_type = 0;
    }
    void TearDown() override {
        hold2(none);
        consol.menu_on = false;
        edition = &arcade_edition;
        front_end_test::TearDown();
    }
};

// A versus fixture that runs in the game folder with its tracks counted, for tests that race
// through whole screens.
class versus_game_folder_test : public versus_test {
   protected:
    void SetUp() override {
        versus_test::SetUp();
        ASSERT_NE(getcwd(old_dir, sizeof old_dir), nullptr);
        ASSERT_EQ(chdir(ZV_GAME_DIR), 0);
        race_track.init_tile_stuff("racer2");
        race_track.level_counter("map");
    }
    void TearDown() override {
        race_track.clear_map();
        EXPECT_EQ(chdir(old_dir), 0);
        versus_test::TearDown();
    }
    char old_dir[4096];
};
