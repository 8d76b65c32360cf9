// Controller input: the opposite-direction rule, the sources behind each control type in both
// editions, and the control types chosen at start-up.
#include <allegro.h>
#include <gtest/gtest.h>

#include "engine/controller.h"
#include "engine/edition.h"

namespace {

// Each test starts and ends with no key held, because Allegro's global key array outlives a single
// test. TearDown also puts the global edition pointer back to the arcade edition, since several
// tests switch it and later tests expect arcade rules.
struct controller_test : ::testing::Test {
    void SetUp() override { release_all(); }
    void TearDown() override {
        release_all();
        edition = &arcade_edition;
    }
    // Clears every entry of the key array from 0 to KEY_MAX - 1.
    static void release_all() {
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    }
};

// The six raw inputs a case writes into the controller, and the six flags it expects
// set_input_flags to produce from them.
struct raw_inputs {
    int up, down, left, right, b1, b2;
};
struct flags {
    bool up, down, left, right, b1, b2;
};

// A non-zero raw input sets its flag, even 5. When opposite directions are both set, up wins over
// down and left wins over right. For example, raw left 1 and right 1 give left true and right
// false.
TEST_F(controller_test, flags_follow_the_raw_inputs_and_up_and_left_win) {
    const struct {
        raw_inputs in;
        flags out;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, {false, false, false, false, false, false}},
        {{1, 0, 0, 0, 0, 0}, {true, false, false, false, false, false}},
        {{0, 1, 0, 1, 0, 0}, {false, true, false, true, false, false}},
        {{1, 1, 0, 0, 0, 0}, {true, false, false, false, false, false}},  // up beats down
        {{0, 0, 1, 1, 0, 0}, {false, false, true, false, false, false}},  // left beats right
        {{0, 0, 0, 0, 5, 1}, {false, false, false, false, true, true}},   // any non-zero
    };
    for (const auto& c : cases) {
        controller ctl;
        // Every direction flag starts true, so a case that expects false shows that
        // set_input_flags clears a flag when its input is 0.
        ctl.up_flag = ctl.down_flag = ctl.left_flag = ctl.right_flag = true;  // stale flags
        ctl.GO_UP = c.in.up;
        ctl.GO_DOWN = c.in.down;
        ctl.GO_LEFT = c.in.left;
        ctl.GO_RIGHT = c.in.right;
        ctl.BUTTON1 = c.in.b1;
        ctl.BUTTON2 = c.in.b2;
        ctl.set_input_flags();
        EXPECT_EQ(ctl.up_flag, c.out.up);
        EXPECT_EQ(ctl.down_flag, c.out.down);
        EXPECT_EQ(ctl.left_flag, c.out.left);
        EXPECT_EQ(ctl.right_flag, c.out.right);
        EXPECT_EQ(ctl.button1_flag, c.out.b1);
        EXPECT_EQ(ctl.button2_flag, c.out.b2);
    }
}

// Which raw input a held key reaches, by edition and control type; STALE: all six keep the
// value they held before the refresh.
TEST_F(controller_test, control_types_read_their_source_in_each_edition) {
    // UP to B2 are the indexes 0 to 5 of the raw array read back below. NONE matches no index, so
    // every input must read 0. STALE means every input must still hold 7.
    enum { UP, DOWN, LEFT, RIGHT, B1, B2, NONE, STALE };
    const struct {
        const edition_rules* ed;
        int type;
        int held_key;
        int expect;
    } cases[] = {
        {&arcade_edition, 1, KEY_UP, UP},       {&arcade_edition, 1, KEY_A, B1},
        {&arcade_edition, 1, KEY_S, B2},        {&arcade_edition, 2, KEY_W, UP},
        {&arcade_edition, 2, KEY_A, LEFT},      {&arcade_edition, 2, KEY_G, B2},
        {&arcade_edition, 5, KEY_UP, NONE},     {&arcade_edition, 0, KEY_UP, STALE},
        {&arcade_edition, 6, KEY_UP, STALE},    {&arcade_edition, 99, KEY_UP, STALE},
        {&arcade_edition, 3, KEY_UP, NONE},  // joystick 0 not installed: nothing pressed
        {&versus_edition, 5, KEY_RIGHT, RIGHT}, {&versus_edition, 6, KEY_D, RIGHT},
        {&versus_edition, 5, KEY_RCONTROL, B1}, {&versus_edition, 5, KEY_RSHIFT, B2},
        {&versus_edition, 5, KEY_A, NONE},      {&versus_edition, 5, KEY_S, NONE},
        {&versus_edition, 6, KEY_F, B1},        {&versus_edition, 7, KEY_UP, NONE},
        {&versus_edition, 8, KEY_UP, NONE},     {&versus_edition, 1, KEY_UP, NONE},
        {&versus_edition, 4, KEY_UP, NONE},     {&versus_edition, -1, KEY_UP, STALE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ed->name << " type " << c.type);
        edition = c.ed;
        controller ctl;
        ctl.control_type = c.type;
        // 7 is neither 0 nor 1, so an input the refresh never wrote stays visibly 7.
        ctl.GO_UP = ctl.GO_DOWN = ctl.GO_LEFT = ctl.GO_RIGHT = ctl.BUTTON1 = ctl.BUTTON2 = 7;
        // The key is held only across the refresh, so the next case starts with every key up.
        key[c.held_key] = 1;
        ctl.refresh_controller();
        key[c.held_key] = 0;
        const int raw[6] = {ctl.GO_UP,    ctl.GO_DOWN, ctl.GO_LEFT,
                            ctl.GO_RIGHT, ctl.BUTTON1, ctl.BUTTON2};
        for (int r = 0; r < 6; r++) {
            // Example: arcade, type 1, KEY_A expects B1 (index 4). So raw[4] must be 1 and the
            // other five 0. For type 0 every entry must still be 7.
            const int want = c.expect == STALE ? 7 : (r == c.expect ? 1 : 0);
            EXPECT_EQ(raw[r], want) << "raw input " << r;
        }
    }
}

// Player 1 on the arrow-key layout and player 2 on the letter layout, every key of one player
// held: the arcade edition keeps its layouts, where A and S are both players' keys; in the
// two-player edition neither player sees the other's keys.
TEST_F(controller_test, two_players_on_one_keyboard) {
    const struct {
        const edition_rules* ed;
        int p1_type, p2_type;
        bool interfere;
    } cases[] = {{&arcade_edition, 1, 2, true}, {&versus_edition, 5, 6, false}};
    for (const auto& c : cases) {
        edition = c.ed;
        // held selects the layout whose keys are all pressed, taken from the edition's keyboard
        // table. Only the other player is refreshed. It counts as interference when the sum of
        // that player's six raw inputs is above 0.
        for (int held = 0; held < 2; held++) {
            const key_layout& k = c.ed->keyboard[held];
            for (int code : {k.up, k.down, k.left, k.right, k.button1, k.button2}) key[code] = 1;
            controller p[2];
            p[0].control_type = c.p1_type;
            p[1].control_type = c.p2_type;
            p[1 - held].refresh_controller();
            const controller& other = p[1 - held];
            const int seen = other.GO_UP + other.GO_DOWN + other.GO_LEFT + other.GO_RIGHT +
                             other.BUTTON1 + other.BUTTON2;
            EXPECT_EQ(seen > 0, c.interfere) << c.ed->name << ", keys of player " << held + 1;
            // Keys are cleared by hand here, because the fixture clears them only before and after
            // the whole test.
            for (int code = 0; code < KEY_MAX; code++) key[code] = 0;
        }
    }
}

// GO_UP is preset to 1 and both keys are held. With ignore_control set, the refresh must still
// clear the raw inputs and leave their flags false.
TEST_F(controller_test, an_ignored_controller_reports_nothing_pressed) {
    controller ctl;
    ctl.control_type = 1;
    ctl.ignore_control = true;
    ctl.GO_UP = 1;
    key[KEY_UP] = 1;
    key[KEY_A] = 1;
    ctl.refresh_controller();
    ctl.set_input_flags();
    EXPECT_FALSE(ctl.up_flag || ctl.button1_flag || ctl.GO_UP || ctl.BUTTON1);
}

// Both outputs start at -1. In the arcade edition p2 ends at that same -1 for 0, 1 or 4 joysticks,
// while p1 goes from 1 to 3 once a joystick exists. In the two-player edition, 0 joysticks give
// the two keyboard types 5 and 6, 1 gives 1 and 5, and 2 or more give 1 and 2.
TEST_F(controller_test, default_control_types_by_joysticks_and_edition) {
    const struct {
        const edition_rules* ed;
        int joysticks, p1, p2;
    } cases[] = {
        {&arcade_edition, 0, 1, -1}, {&arcade_edition, 1, 3, -1}, {&arcade_edition, 4, 3, -1},
        {&versus_edition, 0, 5, 6},  {&versus_edition, 1, 1, 5},  {&versus_edition, 2, 1, 2},
        {&versus_edition, 3, 1, 2},
    };
    for (const auto& c : cases) {
        edition = c.ed;
        int p1 = -1, p2 = -1;
        default_control_types(c.joysticks, p1, p2);
        EXPECT_EQ(p1, c.p1) << c.ed->name << " " << c.joysticks;
        EXPECT_EQ(p2, c.p2) << c.ed->name << " " << c.joysticks;
    }
}

// num_joysticks is Allegro's count of installed joysticks, so it is one past the last valid index.
// Both it and -1 make init_controller return 0. control_type_joystick maps type 3 to 0 and type 1
// to -1 in the arcade edition, and type 4 to 3 in the two-player edition.
TEST_F(controller_test, a_joystick_that_is_not_installed_needs_no_calibration) {
    controller ctl;
    EXPECT_EQ(ctl.init_controller(num_joysticks), 0);
    EXPECT_EQ(ctl.init_controller(-1), 0);
    EXPECT_EQ(control_type_joystick(3), 0);
    EXPECT_EQ(control_type_joystick(1), -1);
    edition = &versus_edition;
    EXPECT_EQ(control_type_joystick(4), 3);
}

}  // namespace
