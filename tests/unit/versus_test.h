// What the two-player edition's screen tests share: the front-end fixture with the versus rules,
// and player 2's held inputs through his own menu controller.
#pragma once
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
