// Animated text and the line editor: typewriter and marquee timings, the text limit, backspace
// and the repeat pause after a typed character.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/effects.h"

namespace {

// Lets a unique_ptr free an Allegro bitmap with destroy_bitmap, so every bitmap a test makes is
// released when it leaves scope, even after a failed assertion.
struct bitmap_deleter {
    void operator()(BITMAP* b) const { destroy_bitmap(b); }
};
using bitmap_ptr = std::unique_ptr<BITMAP, bitmap_deleter>;

// Clears the new bitmap so both the drawn and the expected bitmap start from the same background
// before they are compared.
bitmap_ptr blank(int w, int h) {
    bitmap_ptr b(create_bitmap(w, h));
    clear_bitmap(b.get());
    return b;
}

// Compares a->w bytes per row, so it relies on one byte per pixel and on both bitmaps having a's
// size; going through line[] skips any padding between rows.
bool same_pixels(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(a->line[y], b->line[y], a->w) != 0) return false;
    return true;
}

// The expected counts trace the timing: calls 1 to 6 draw nothing, then the counter rises at calls
// 7, 13 and 19, one character every sixth call.
TEST(typewriter, draws_one_character_every_sixth_call_and_wraps_up) {
    string_typ s;
    init_string(&s, 10, 200, 32, 32, "abc", 15);
    bitmap_ptr bmp = blank(160, 240);
    // Call number -> characters drawn after it.
    std::vector<int> drawn_after;
    for (int call = 1; call <= 20; call++) {
        tech_print(nullptr, bmp.get(), -1, &s);
        drawn_after.push_back(s.counter);
    }
    for (int call = 1; call <= 20; call++) {
        // Call 6 gives 0, call 7 gives 1, call 12 still 1, call 13 gives 2, calls 19 and 20 give
        // 3.
        int expected = call >= 19 ? 3 : call >= 13 ? 2 : call >= 7 ? 1 : 0;
        EXPECT_EQ(drawn_after[call - 1], expected) << "call " << call;
    }
    EXPECT_FALSE(s.move_flag);  // call 20 ends the pass

    // The characters accumulate at x + counter * text_width: "c" at (74, 200).
    bitmap_ptr expected = blank(160, 240);
    // Each letter sits 32 pixels right of the last: 10, 10 + 32 = 42, 10 + 2 * 32 = 74; a
    // background of -1 draws the glyphs transparently, as the typewriter's own output must.
    textout_ex(expected.get(), font, "a", 10, 200, 15, -1);
    textout_ex(expected.get(), font, "b", 42, 200, 15, -1);
    textout_ex(expected.get(), font, "c", 74, 200, 15, -1);
    EXPECT_TRUE(same_pixels(bmp.get(), expected.get()));

    // The next call starts a new pass.
    tech_print(nullptr, bmp.get(), -1, &s);
    // The call after the finished pass sets move_flag again and the counter back to 0, so the text
    // is retyped from its first letter.
    EXPECT_TRUE(s.move_flag);
    EXPECT_EQ(s.counter, 0);
}

// With x_vel 1 the text moves one pixel per call, so the run from -200 to 640 takes 640 - (-200) =
// 840 steps.
TEST(marquee, crosses_to_its_end_then_starts_over) {
    string_typ s;
    init_string(&s, 0, 0, 32, 32, "title", 15);
    s.x_vel = 1;
    bitmap_ptr bmp = blank(640, 480);
    scrolling_marquee(nullptr, bmp.get(), -1, &s, -200, 200, 640, 200);
    EXPECT_EQ(s.x, -200);
    // Steps 1 to 839 put x at -199 through 639, all short of the end, so move_flag must stay set.
    for (int step = 1; step < 840; step++) {
        scrolling_marquee(nullptr, bmp.get(), -1, &s, -200, 200, 640, 200);
        ASSERT_TRUE(s.move_flag) << "step " << step;
    }
    // The 840th step reaches 640 and clears move_flag; the call after it puts x back at -200.
    scrolling_marquee(nullptr, bmp.get(), -1, &s, -200, 200, 640, 200);
    EXPECT_EQ(s.x, 640);
    EXPECT_FALSE(s.move_flag);
    scrolling_marquee(nullptr, bmp.get(), -1, &s, -200, 200, 640, 200);
    EXPECT_EQ(s.x, -200);
    EXPECT_EQ(s.y, 200);
}

TEST(string_record, init_cuts_long_text_and_destroy_empties_it) {
    string_typ s;
    // A value set before init_string shows that init leaves the counter alone.
    s.counter = 7;
    std::string long_text(45, 'x');
    // 45 characters go in and 39 come out.
    init_string(&s, 1, 2, 3, 4, long_text.c_str(), 9);
    EXPECT_EQ(std::string(s.da_string), std::string(39, 'x'));
    EXPECT_EQ(s.counter, 7);  // the typewriter sets it when it starts
    EXPECT_EQ(s.delay, 5);
    EXPECT_EQ(s.state, 1);
    deystroy_string(&s);
    EXPECT_EQ(s.da_string[0], '\0');
    EXPECT_EQ(s.x + s.y + s.color + s.delay + s.text_width, 0);
    EXPECT_FALSE(s.move_flag);
}

// A scripted keyboard: keys arrive one per call; clearing the buffer drops what is waiting.
std::deque<int> pending_keys;
// Reports a key only while the script still holds one.
int script_pressed() {
    return !pending_keys.empty();
}
// Assumes a key is queued; the editor is expected to call it only after script_pressed returned
// nonzero.
int script_read() {
    int k = pending_keys.front();
    pending_keys.pop_front();
    return k;
}
void script_clear() {
    pending_keys.clear();
}

// Swaps the editor's key source for the script in SetUp and puts the saved source back in
// TearDown, so later tests see the real keyboard again.
class line_editor : public ::testing::Test {
   protected:
    void SetUp() override {
        saved_ = keyboard_input_source;
        keyboard_input_source = {script_pressed, script_read, script_clear};
        pending_keys.clear();
        // Drops any repeat pause left by an earlier test before the first key is typed.
        reset_keyboard_input();
    }
    void TearDown() override { keyboard_input_source = saved_; }
    // One call per key (0 = no key that call).
    std::string type(std::string start, const std::vector<int>& keys, int max_length, int delay) {
        // Eighty zeroed bytes, so start must be at most 79 characters and the text stays
        // terminated.
        char words[80] = {};
        std::strcpy(words, start.c_str());
        for (int k : keys) {
            // A 0 queues nothing, so that call sees an empty keyboard.
            if (k) pending_keys.push_back(k);
            get_keyboard_input(words, max_length, delay);
            // Empties the queue after each call, so a key the pause discarded does not reach a
            // later call.
            pending_keys.clear();
        }
        return words;
    }
    keyboard_source saved_{};
};

TEST_F(line_editor, edits_by_the_rules) {
    struct entry {
        const char* name;
        const char* start;
        std::vector<int> keys;
        int max_length, delay;
        const char* expected;
    };
    // ASCII backspace, as the editor receives it.
    const int BS = 8;
    const entry cases[] = {
        {"types without pause", "", {'a', 'b', 'c'}, 10, 0, "abc"},
        {"full text ignores more", "0123456789", {'x'}, 10, 0, "0123456789"},
        {"full text still takes backspace", "0123456789", {BS}, 10, 0, "012345678"},
        {"backspace on empty stays empty", "", {BS, BS}, 10, 0, ""},
        {"enter, line feed, escape ignored", "ab", {13, 10, 27}, 10, 0, "ab"},
        {"low byte is the character", "", {(0x1e << 8) | 'q'}, 10, 0, "q"},
        // Delay 2: the two calls after a typed character discard input, the third takes it.
        {"held key is not repeated", "", {'a', 'a', 'a', 'b'}, 10, 2, "ab"},
        {"pause ends after delay calls", "", {'a', 0, 0, 'b'}, 10, 2, "ab"},
        {"backspace starts no pause", "abc", {BS, BS}, 10, 2, "a"},
    };
    // Resets before each case so a pause left by the previous case cannot swallow this case's
    // first key.
    for (const entry& c : cases) {
        reset_keyboard_input();
        EXPECT_EQ(type(c.start, c.keys, c.max_length, c.delay), c.expected) << c.name;
    }
}

TEST_F(line_editor, new_entry_starts_without_the_old_pause) {
    EXPECT_EQ(type("", {'a'}, 10, 2), "a");  // leaves a pause of 2 behind
    // Without this reset the pause of 2 left by 'a' would discard 'z' and the result would be
    // empty.
    reset_keyboard_input();
    EXPECT_EQ(type("", {'z'}, 10, 2), "z");
}

}  // namespace
