// Every text of every screen fits and stands clear: the layout table (text_layout_table.h) is
// drawn with the real fonts of the game's data files, and the ink of each text is measured. A
// text whose ink leaves its view, or whose ink touches another text or a picture of the same
// frame, fails, unless the table allows that pair.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "arcade/hints.h"
#include "arcade/screens.h"
#include "engine/data_index.h"
#include "tests/support/fixtures.h"
#include "tests/unit/text_layout_table.h"

namespace {

// Inclusive bounds of the inked pixels in view coordinates; empty stays true until the first
// point, so a text that draws nothing is told apart from ink at (0, 0).
struct ink_box {
    bool empty = true;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void add(int x, int y) {
        if (empty) {
            x1 = x2 = x;
            y1 = y2 = y;
            empty = false;
            return;
        }
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
    }
    // Adding both corners of another box gives the union of the two, and an empty box changes
    // nothing.
    void add(const ink_box& b) {
        if (b.empty) return;
        add(b.x1, b.y1);
        add(b.x2, b.y2);
    }
};

struct fonts {
    DATAFILE* bigpics = nullptr;
    DATAFILE* race = nullptr;
    // Both data files are found through game_path; a failed load leaves a null pointer, which
    // SetUp turns into a failed test.
    fonts() {
        bigpics = load_datafile(game_path("bigpics.dat").c_str());
        race = load_datafile(game_path("race.dat").c_str());
    }
    ~fonts() {
        if (bigpics) unload_datafile(bigpics);
        if (race) unload_datafile(race);
    }
    const FONT* of(layout_font f) const {
        switch (f) {
            case LF_SMALL:
                return static_cast<const FONT*>(bigpics[BIG_SMALL_FONT].dat);
            case LF_LARGE:
                return static_cast<const FONT*>(bigpics[BIG_LARGE_FONT].dat);
            case LF_HUD:
                return static_cast<const FONT*>(race[RACE_HUD_FONT].dat);
            case LF_MESSAGE:
                return static_cast<const FONT*>(race[RACE_MESSAGE_FONT].dat);
            // LF_ALLEGRO, like any value not listed, falls through to Allegro's global font.
            case LF_ALLEGRO:
                break;
        }
        return font;
    }
};

// The pixels `text` sets when drawn at (x, y).
ink_box ink_of(const FONT* f, const std::string& text, int x, int y) {
    // The 64-pixel margin keeps glyph pixels that reach outside text_length and text_height on the
    // bitmap; the bitmap is cleared to 0 and the text drawn in colour 1 with a transparent
    // background, so every nonzero entry is ink.
    const int margin = 64;
    BITMAP* b =
        create_bitmap(text_length(f, text.c_str()) + 2 * margin, text_height(f) + 2 * margin);
    clear_bitmap(b);
    textout_ex(b, f, text.c_str(), margin, margin, 1, -1);
    ink_box box;
    for (int py = 0; py < b->h; py++)
        for (int px = 0; px < b->w; px++)
            if (b->line[py][px]) box.add(x + px - margin, y + py - margin);
    destroy_bitmap(b);
    return box;
}

ink_box place(const fonts& fs, const layout_frame& frame, const layout_item& it) {
    switch (it.kind) {
        case LK_TEXT:
            return ink_of(fs.of(it.font), it.text, it.x, it.y);
        case LK_SWEEP: {
            // A sweep is measured at x 0 only to find its rows, then widened to the whole frame
            // width.
            ink_box b = ink_of(fs.of(it.font), it.text, 0, it.y);
            if (!b.empty) b.x1 = 0, b.x2 = frame.w - 1;  // it crosses the whole view
            return b;
        }
        case LK_TYPED: {
            ink_box b;
            // Each letter is drawn alone at it.x + i * it.x2, so x2 serves as the letter step:
            // with x 100 and a step of 32 the third letter starts at 164.
            for (size_t i = 0; i < it.text.size(); i++)
                b.add(ink_of(fs.of(it.font), it.text.substr(i, 1),
                             it.x + static_cast<int>(i) * it.x2, it.y));
            return b;
        }
        case LK_BOX: {
            ink_box b;
            b.add(it.x, it.y);
            b.add(it.x2, it.y2);
            return b;
        }
        case LK_HINT: {
            const FONT* f = fs.of(it.font);
            // With a nonzero y2 the row comes from hint_y_in_band with y and y2, otherwise y is
            // used; the text is centred across the frame, so 200 pixels of text in a 640-wide
            // frame start at x 220.
            const int y = it.y2 ? hint_y_in_band(f, it.y, it.y2) : it.y;
            return ink_of(f, it.text, (frame.w - text_length(f, it.text.c_str())) / 2, y);
        }
    }
    // A kind not handled above yields an empty box.
    return {};
}

// Pairs match in either order; an item paired with the empty name may leave its view.
bool allowed(const layout_frame& frame, const std::string& a, const std::string& b) {
    for (const allowed_pair& p : frame.allowed)
        if ((p.first == a && p.second == b) || (p.first == b && p.second == a)) return true;
    return false;
}

// Touching counts: the inks need a pixel of gap between them.
bool touch(const ink_box& a, const ink_box& b) {
    // With the one-pixel allowance, a box ending at x 10 touches one starting at 11, while one
    // starting at 12 stands clear.
    return !a.empty && !b.empty && a.x1 <= b.x2 + 1 && b.x1 <= a.x2 + 1 && a.y1 <= b.y2 + 1 &&
           b.y1 <= a.y2 + 1;
}

std::string describe(const ink_box& b) {
    std::ostringstream s;
    s << "(" << b.x1 << "," << b.y1 << ")-(" << b.x2 << "," << b.y2 << ")";
    return s.str();
}

class text_layout : public ::testing::Test {
   protected:
    fonts fs;
    // The table is built while the fixture is constructed, after fs because fs is declared first,
    // and the lambda lets it measure the ending's letter step with the large font.
    std::vector<layout_frame> table = text_layout_table(
        [this](const char* line) { return ending_letter_step(fs.of(LF_LARGE), line); });
    void SetUp() override {
        ASSERT_NE(fs.bigpics, nullptr);
        ASSERT_NE(fs.race, nullptr);
    }
};

}  // namespace

TEST_F(text_layout, every_text_stays_in_its_view) {
    for (const layout_frame& frame : table)
        for (const layout_item& it : frame.items) {
            if (it.kind == LK_BOX || allowed(frame, it.name, "")) continue;
            const ink_box b = place(fs, frame, it);
            EXPECT_FALSE(b.empty) << frame.name << ": " << it.name << " draws nothing";
            EXPECT_TRUE(b.x1 >= 0 && b.y1 >= 0 && b.x2 < frame.w && b.y2 < frame.h)
                << frame.name << ": " << it.name << " " << describe(b) << " leaves the " << frame.w
                << " x " << frame.h << " view";
        }
}

TEST_F(text_layout, no_text_touches_another_text_or_picture_of_its_frame) {
    for (const layout_frame& frame : table) {
        std::vector<ink_box> boxes;
        for (const layout_item& it : frame.items) boxes.push_back(place(fs, frame, it));
        for (size_t i = 0; i < frame.items.size(); i++)
            for (size_t j = i + 1; j < frame.items.size(); j++) {
                const layout_item &a = frame.items[i], &b = frame.items[j];
                // rfind at position 0 tests a name prefix: two boxes whose names do not start with
                // "car" are taken as parts of one picture and not compared.
                if (a.kind == LK_BOX && b.kind == LK_BOX && a.name.rfind("car", 0) != 0 &&
                    b.name.rfind("car", 0) != 0)
                    continue;  // two parts of one picture
                if (allowed(frame, a.name, b.name)) continue;
                EXPECT_FALSE(touch(boxes[i], boxes[j]))
                    << frame.name << ": " << a.name << " " << describe(boxes[i]) << " touches "
                    << b.name << " " << describe(boxes[j]);
            }
    }
}

TEST_F(text_layout, the_ending_keeps_thirty_two_pixels_a_letter_where_the_line_fits) {
    const FONT* large = fs.of(LF_LARGE);
    // Lines that fit keep a step of 32 pixels a letter; the longer line gets a smaller step, still
    // wider than a W so its letters do not run together.
    EXPECT_EQ(ending_letter_step(large, "All over the world!!"), 32);
    EXPECT_EQ(ending_letter_step(large, "The world Tournament"), 32);
    const int step = ending_letter_step(large, "Press Enter to continue");
    EXPECT_LT(step, 32);
    EXPECT_GT(step, text_length(large, "W")) << "its letters still stand apart";
}
