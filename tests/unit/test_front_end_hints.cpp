// The key hints name the keys player 1 really has: per edition and per control type, as the
// operator may change it, and the title's hint fits the screen in the large font.
#include "arcade/hints.h"
#include "tests/support/game_datafile.h"
#include "tests/unit/versus_test.h"

namespace {

using key_hints = versus_test;

TEST_F(key_hints, name_the_keys_of_the_edition_and_controller) {
    struct hint_case {
        const edition_rules* ed;
        int control_type;
        const char* also;  // the title's other key
        const char *start, *car_stage, *weapons;
    };
    const hint_case cases[] = {
        {&arcade_edition, 1, nullptr, "PRESS A TO START",
         "LEFT/RIGHT CAR  UP/DOWN COLOUR  S STRIPES  A GO", "LEFT/RIGHT CHOOSE  A GO"},
        {&arcade_edition, 2, nullptr, "PRESS F TO START", "A/D CAR  W/S COLOUR  G STRIPES  F GO",
         "A/D CHOOSE  F GO"},
        {&arcade_edition, 3, nullptr, "PRESS BUTTON 1 TO START",
         "LEFT/RIGHT CAR  UP/DOWN COLOUR  BUTTON 2 STRIPES  BUTTON 1 GO",
         "LEFT/RIGHT CHOOSE  BUTTON 1 GO"},
        // Too wide with "PRESS" in the large font.
        {&versus_edition, 5, "ENTER", "ENTER OR RIGHT CTRL TO START",
         "LEFT/RIGHT CAR  UP/DOWN COLOUR  RIGHT SHIFT STRIPES  RIGHT CTRL GO",
         "LEFT/RIGHT CHOOSE  RIGHT CTRL GO"},
        {&versus_edition, 6, "ENTER", "PRESS ENTER OR F TO START",
         "A/D CAR  W/S COLOUR  G STRIPES  F GO", "A/D CHOOSE  F GO"},
        {&versus_edition, 1, "ENTER", "ENTER OR BUTTON 1 TO START",
         "LEFT/RIGHT CAR  UP/DOWN COLOUR  BUTTON 2 STRIPES  BUTTON 1 GO",
         "LEFT/RIGHT CHOOSE  BUTTON 1 GO"},
    };
    game_datafile big("bigpics.dat");
    ASSERT_NE(big.d, nullptr);
    const FONT* large = static_cast<const FONT*>(big.d[BIG_LARGE_FONT].dat);
    for (const hint_case& c : cases) {
        SCOPED_TRACE(std::string(c.ed->name) + " control type " + std::to_string(c.control_type));
        edition = c.ed;
        menu_controller.control_type = c.control_type;
        EXPECT_EQ(start_hint(large, c.also), c.start);
        EXPECT_LE(text_length(large, start_hint(large, c.also).c_str()), 600);
        EXPECT_EQ(car_stage_hint(), c.car_stage);
        EXPECT_EQ(weapons_hint(), c.weapons);
    }
}

}  // namespace
