// The car and weapon selection run headless, tick by tick: the colour arithmetic, the repeat
// timing, the two-second waits and Esc.
#include "tests/unit/front_end_test.h"

namespace {

using selection = front_end_test;

// Each step changes color_1 and color_2 in place and rebuilds the remap; the cases pin the wrap at
// 255 and 0: colour up from 253 lands on 2 with color_2 one below at 1, and colour down from 0
// lands on 255 with color_2 one above at 0.
TEST_F(selection, colour_arithmetic) {
    struct {
        void (*step)();
        int c1, c2, want1, want2;
    } cases[] = {
        {selection_colour_up, 2, 3, 7, 6},         {selection_colour_up, 253, 9, 2, 1},
        {selection_colour_up, 255, 0, 4, 3},       {selection_colour_down, 0, 9, 255, 0},
        {selection_colour_down, 3, 9, 254, 255},   {selection_colour_down, 5, 9, 0, 1},
        {selection_second_colour, 7, 251, 7, 255}, {selection_second_colour, 7, 255, 7, 4},
        {selection_second_colour, 7, 0, 7, 5},
    };
    for (auto c : cases) {
        color_1 = static_cast<unsigned char>(c.c1);
        color_2 = static_cast<unsigned char>(c.c2);
        c.step();
        EXPECT_EQ(color_1, c.want1) << c.c1 << "," << c.c2;
        EXPECT_EQ(color_2, c.want2) << c.c1 << "," << c.c2;
        // The remap sends the car's colour indices to the new colours and leaves the rest.
        EXPECT_EQ(my_map[2], c.want1);
        EXPECT_EQ(my_map[3], c.want1);
        EXPECT_EQ(my_map[11], c.want2);
        EXPECT_EQ(my_map[15], c.want2);
        EXPECT_EQ(my_map[4], 4);
        EXPECT_EQ(color_map, &my_map_table);
    }
}

// Each case holds one input for 30 ticks, and the tick lists give each input's pace: left/right
// and up every 10 ticks, down every 5, button 2 every tick; the car stops at 1 and 4 without
// wrapping.
TEST_F(selection, held_inputs_repeat_at_their_own_pace) {
    struct {
        const char* what;
        input in;
        int start_car;
        std::vector<int> changed_at;  // ticks (of 30) at which something changed
        int end_car;
    } cases[] = {
        {"right", only(&input::right), 1, {0, 10, 20}, 4},
        {"right on car 4", only(&input::right), 4, {}, 4},
        {"left on car 1", only(&input::left), 1, {}, 1},
        {"up changes colour every 10", only(&input::up), 2, {0, 10, 20}, 2},
        {"down changes colour every 5", only(&input::down), 2, {0, 5, 10, 15, 20, 25}, 2},
        {"button 2 every tick",
         only(&input::b2),
         2,
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         2},
    };
    for (auto& c : cases) {
        selection_counter = static_cast<short>(c.start_car);
        // With selection_wait at 10, every input that can act already does so on tick 0, as each
        // non-empty list shows.
        selection_wait = 10;
        color_1 = 100;
        color_2 = 100;
        hold(c.in);
        std::vector<int> changed;
        for (int t = 0; t < 30; t++) {
            // Packs the car and both colours into one int (each colour below 256), so a change in
            // any of the three gives a different value.
            int before = selection_counter * 65536 + color_1 * 256 + color_2;
            selection_tick();
            if (selection_counter * 65536 + color_1 * 256 + color_2 != before) changed.push_back(t);
        }
        EXPECT_EQ(changed, c.changed_at) << c.what;
        EXPECT_EQ(selection_counter, c.end_car) << c.what;
    }
}

// Button 1 counts only once timer_2 reaches 2; choosing the car puts the counter back on the first
// weapon choice and timer_2 at 0, so the weapons stage waits its own two seconds.
TEST_F(selection, car_then_weapons_each_wait_two_seconds) {
    selection_counter = 3;
    hold(only(&input::b1));
    timer_2 = 1;
    selection_tick();
    EXPECT_FALSE(selection_one);
    timer_2 = 2;
    selection_tick();
    EXPECT_TRUE(selection_one);
    EXPECT_EQ(car_type, 3);
    EXPECT_EQ(selection_counter, 1);
    EXPECT_EQ(timer_2, 0);
    EXPECT_TRUE(soundfx[4].queue_sound) << "car 3's sample";

    // Weapons stage: input waits another two seconds; right on "off" still clicks.
    selection_tick();
    EXPECT_FALSE(done_options);
    timer_2 = 2;
    hold(only(&input::right));
    selection_tick();
    // Clearing the flag between the two right ticks shows that the second, with the counter
    // already on 2, queues the click again.
    soundfx[9].queue_sound = false;
    selection_tick();
    EXPECT_EQ(selection_counter, 2);
    EXPECT_TRUE(soundfx[9].queue_sound);
    hold(only(&input::b1));
    selection_tick();
    EXPECT_TRUE(done_options);
    // Choice 2 is "off", so confirming it leaves weapons false.
    EXPECT_FALSE(weapons);
    EXPECT_EQ(game_state, STATE_RACE);
    EXPECT_TRUE(soundfx[2].queue_sound);
}

TEST_F(selection, esc_quits) {
    hold(only(&input::esc));
    selection_tick();
    EXPECT_TRUE(done_options);
    EXPECT_EQ(game_state, STATE_SHUT_DOWN);
}

}  // namespace
