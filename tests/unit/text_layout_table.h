// The text layout table: every fixed text each screen of both editions draws in one frame, with
// its font and position, plus the longest variable texts (a 10-letter name, 9-digit points,
// "Laps 10/10", the longest clock), and the pictures the texts are drawn next to. The layout test
// draws it with the real fonts of the data files: no text may leave its view, and no two texts
// of a frame (nor a text and a picture) may touch, except the pairs listed as allowed, which the
// fixed positions make overlap whatever the font.
#pragma once
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/picture_layout.h"

enum layout_font {
    LF_ALLEGRO,  // Allegro's own 8 x 8 font
    LF_SMALL,    // "bigpics.dat" 3
    LF_LARGE,    // "bigpics.dat" 6
    LF_HUD,      // "race.dat" 49
    LF_MESSAGE   // "race.dat" 50
};

enum layout_kind {
    LK_TEXT,   // drawn at (x, y)
    LK_SWEEP,  // a marquee at height y crossing the whole view: only its height is fixed
    LK_TYPED,  // the ending's typewriter from (x, y), one letter per step (the ending's own)
    LK_BOX,    // a picture: (x, y) to (x2, y2) inclusive
    LK_HINT    // centred across the view, its top at y, or centred in height from y to y2
};

struct layout_item {
    std::string name;
    layout_kind kind;
    layout_font font;
    int x, y;
    std::string text;
    int x2 = 0, y2 = 0;  // LK_BOX: the far corner; LK_TYPED: x2 is the letter step
};

// A pair of item names that may overlap; an item that may leave the view is paired with "".
using allowed_pair = std::pair<std::string, std::string>;

struct layout_frame {
    std::string name;
    int w, h;  // the view the frame is drawn in
    std::vector<layout_item> items;
    // What the positions the game keeps force whatever the font.
    std::vector<allowed_pair> allowed;
};

namespace layout {

inline layout_item text(std::string name, layout_font f, int x, int y, std::string t) {
    return {std::move(name), LK_TEXT, f, x, y, std::move(t)};
}
inline layout_item sweep(std::string name, layout_font f, int y, std::string t) {
    return {std::move(name), LK_SWEEP, f, 0, y, std::move(t)};
}
inline layout_item typed(std::string name, int x, int y, std::string t) {
    return {std::move(name), LK_TYPED, LF_LARGE, x, y, std::move(t)};
}
// A key hint as arcade/hints.h draws it: centred across the view, from y or in the band y..y2.
inline layout_item hint(std::string name, layout_font f, int y, std::string t, int y2 = 0) {
    return {std::move(name), LK_HINT, f, 0, y, std::move(t), 0, y2};
}
inline layout_item box(std::string name, int x1, int y1, int x2, int y2) {
    return {std::move(name), LK_BOX, LF_ALLEGRO, x1, y1, "", x2, y2};
}
inline layout_item box(std::string name, picture_box b) {
    return box(std::move(name), b.x1, b.y1, b.x2, b.y2);
}
// A w x h picture turned about its centre and grown `scale` times, its top-left corner at (x, y)
// as rotate_scaled_sprite places it: the square around the circle it sweeps.
inline layout_item spinning(std::string name, int x, int y, int w, int h, float scale) {
    const float cx = x + w * scale / 2, cy = y + h * scale / 2;
    const float r = 0.5f * scale * std::sqrt(static_cast<float>(w * w + h * h));
    return box(std::move(name), static_cast<int>(cx - r), static_cast<int>(cy - r),
               static_cast<int>(cx + r), static_cast<int>(cy + r));
}

const std::string LONGEST_CLOCK = "99' 59' 99''";
const std::string POINTS_9 = "999999999";
const std::string NAME_10 = "WWWWWWWWWW";
const std::string CREDIT_LINE = "www.zoomvale-racing.example/ravix";  // arcade/title.cpp
const std::string RACE_CREDIT_LINE = "www.zoomvale-racing.example";   // race/race_screen.cpp
const std::string REFUSED_TRACK = "track99.map";
// The longest key hints (arcade/hints.h), with the keys of any controller of either edition.
const std::string START_HINT = "PRESS BUTTON 1 TO START";
const std::string VERSUS_START_HINT = "ENTER OR RIGHT CTRL TO START";
const std::string VERSUS_MENU_HINT = "HOLD ENTER OR BUTTON 1";
const std::string CAR_STAGE_HINT =
    "LEFT/RIGHT CAR  UP/DOWN COLOUR  RIGHT SHIFT STRIPES  RIGHT CTRL GO";
const std::string WEAPONS_HINT = "LEFT/RIGHT CHOOSE  RIGHT CTRL GO";
constexpr int ITEM_FRAME_W = 38, ITEM_FRAME_H = 48;  // race.dat's item box
constexpr int ARROW_SIZE = 32;                       // track.dat's locator arrow

inline std::vector<layout_item> with(std::vector<layout_item> a, std::vector<layout_item> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The race view of one human: the HUD of the edition, the locator, badges, item and mini-map,
// and the longest message crossing it.
inline std::vector<layout_item> race_view(int w, int h, bool versus) {
    std::vector<layout_item> v = {
        text("laps", LF_HUD, 10, 40, "Laps 10/10"),
        text("clock", LF_HUD, 10, 70, LONGEST_CLOCK),
        text("best lap caption", LF_HUD, 10, 100, versus ? "Your Best lap time" : "Best lap time"),
        text("best lap", LF_HUD, 10, 130, LONGEST_CLOCK),
        text("locator", LF_HUD, w / 4 + 25, h / 8, "CHECK POINT LOCATOR"),
        spinning("locator arrow", w / 2, h / 10 + 50, ARROW_SIZE, ARROW_SIZE, 1),
        box("item box", w / 2, 5, w / 2 + ITEM_FRAME_W - 1, 5 + ITEM_FRAME_H - 1),
        box("place badge", w - 32, 20, w - 1, 51),
        box("mini-map", w - 150, h - 150, w - 1, h - 1),
        sweep("message", LF_MESSAGE, h / 2, "You did not qualify"),
    };
    if (versus) {
        v.push_back(text("field best lap caption", LF_HUD, 10, 160, "Car 6 has the best lap time"));
        v.push_back(text("field best lap", LF_HUD, 10, 190, LONGEST_CLOCK));
    }
    return v;
}

// Half of the screen: the message crosses the HUD's lower lines and the mini-map at mid-height,
// and the locator's caption at an eighth of 240 starts level with the item box.
inline std::vector<allowed_pair> split_view_allowed() {
    return {{"message", "best lap caption"},
            {"message", "best lap"},
            {"message", "field best lap caption"},
            {"message", "mini-map"},
            {"locator", "item box"}};
}

inline std::vector<layout_item> name_entry() {
    return {text("input your name", LF_LARGE, 10, 200, "Input your name!"),
            text("press enter", LF_ALLEGRO, 200, 280, "press enter when done"),
            text("name", LF_LARGE, 100, 275, NAME_10)};
}

inline std::vector<layout_item> refused_track() {
    return {text("refused file", LF_SMALL, 10, 400, REFUSED_TRACK),
            text("refused why", LF_SMALL, 10, 418, "cannot be raced:"),
            text("refused skipped", LF_SMALL, 10, 436, "skipped")};
}

inline std::vector<std::string> with_rows(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline std::vector<layout_item> menu_rows(layout_font f, int x, int y, int step,
                                          const std::vector<std::string>& rows, bool values) {
    std::vector<layout_item> v;
    for (size_t i = 0; i < rows.size(); i++) {
        const int row_y = y + step * static_cast<int>(i);
        v.push_back(text("row " + rows[i], f, x, row_y, rows[i]));
        // Every row but the last ("Exit") shows its value.
        if (values && i + 1 < rows.size())
            v.push_back(text("value " + rows[i], f, x * 9, row_y, "10"));
    }
    return v;
}

}  // namespace layout

// `typed_step(line)` gives the ending's letter step for a line.
template <typename step_fn>
std::vector<layout_frame> text_layout_table(step_fn typed_step) {
    using namespace layout;
    const int W = 640, H = 480;
    std::vector<layout_frame> t;

    t.push_back({"start-up progress lines",
                 W,
                 H,
                 {text("doing", LF_ALLEGRO, 100, 100, "doing tile map stuff"),
                  text("finished", LF_ALLEGRO, 100, 200, "finished doing tile map stuff"),
                  text("counted", LF_ALLEGRO, 100, 300, "finished counting levels")},
                 {}});
    // Both pictures; the hint and the credit line on the pictures' dark band.
    t.push_back({"title",
                 W,
                 H,
                 {hint("hint", LF_LARGE, TITLE_HINT_Y, START_HINT),
                  text("credit line", LF_SMALL, 150, 450, CREDIT_LINE)},
                 {}});
    t.push_back({"versus title",
                 W,
                 H,
                 {hint("hint", LF_LARGE, TITLE_HINT_Y, VERSUS_START_HINT),
                  text("credit line", LF_SMALL, 150, 450, CREDIT_LINE)},
                 {}});
    t.push_back({"versus title: mode menu",
                 W,
                 H,
                 with(menu_rows(LF_SMALL, 250, 200, 25,
                                {"1P Arcade", "1P Quick race", "2P Arcade", "2P Quick Race",
                                 "Options", "Exit"},
                                false),
                      {hint("hint", LF_LARGE, TITLE_HINT_Y, VERSUS_MENU_HINT),
                       text("credit line", LF_SMALL, 150, 450, CREDIT_LINE)}),
                 {}});
    const std::vector<std::string> dip_rows = {"Number of laps", "Track items", "Number or Racers",
                                               "Vsync",          "Lilmap on",   "Sound",
                                               "Music",          "Controller"};
    t.push_back({"arcade Soft Dip",
                 W,
                 H,
                 with({text("title", LF_LARGE, 125, 20, "Soft Dip")},
                      menu_rows(LF_ALLEGRO, 50, 100, 25, with_rows(dip_rows, {"Exit"}), true)),
                 {}});
    t.push_back({"versus OPTIONS",
                 W,
                 H,
                 with({text("title", LF_LARGE, 125, 20, "OPTIONS")},
                      menu_rows(LF_SMALL, 50, 100, 25,
                                with_rows(dip_rows, {"Controller2", "Track #", "Exit"}), true)),
                 {}});
    {
        // Any of the four cars may be the one spinning at twice its size over the overlay.
        std::vector<layout_item> v;
        for (int n = 1; n <= 4; n++) {
            v.push_back(spinning("car " + std::to_string(n), CAR_ROW_X[n], CAR_ROW_Y, 32, 32, 2));
            v.push_back(box("plate " + std::to_string(n), car_plate(n)));
        }
        v.push_back(box("help", CAR_HELP));
        v.push_back(hint("help line", LF_SMALL, CAR_HELP.y1 + 3, CAR_STAGE_HINT, CAR_HELP.y2));
        t.push_back({"car selection, one player", W, H, v, {{"help", "help line"}}});
    }
    t.push_back({"versus car selection, two players",
                 W,
                 H,
                 {text("1P", LF_LARGE, 50, 105, "1P"), text("2P", LF_LARGE, 450, 105, "2P"),
                  spinning("car 1P", 129, CAR_ROW_Y, 32, 32, 2),
                  spinning("car 2P", 545, CAR_ROW_Y, 32, 32, 2)},
                 {}});
    t.push_back({"weapons select",
                 W,
                 H,
                 {text("title", LF_LARGE, 50, 15, "WEAPONS SELECT"),
                  box("weapons on highlight", 90, 240, 311, 369),
                  box("weapons off highlight", 390, 240, 548, 360),
                  hint("help line", LF_SMALL, CAR_HELP.y1 + 3, WEAPONS_HINT, CAR_HELP.y2)},
                 {}});

    t.push_back({"arcade race", W, H, race_view(W, H, false), {}});
    t.push_back({"versus race, one player", W, H, race_view(W, H, true), {}});
    t.push_back({"versus race, split screen view", W, H / 2, race_view(W, H / 2, true),
                 split_view_allowed()});
    // The demo's blinking prompt sits where the lap message crosses.
    t.push_back(
        {"arcade demo race",
         W,
         H,
         with(race_view(W, H, false), {text("press enter", LF_MESSAGE, W / 4, H / 2, "Press Enter"),
                                       text("credit line", LF_HUD, 150, 450, RACE_CREDIT_LINE)}),
         {{"message", "press enter"}}});
    {
        std::vector<allowed_pair> allowed = split_view_allowed();
        for (const char* hud :
             {"message", "best lap caption", "best lap", "field best lap caption"})
            allowed.push_back({"press enter", hud});
        allowed.push_back({"credit line", ""});  // at y 450 of a 240-pixel view
        t.push_back({"versus demo race, split screen view", W, H / 2,
                     with(race_view(W, H / 2, true),
                          {text("press enter", LF_MESSAGE, W / 4, H / 4, "Press Enter"),
                           text("credit line", LF_HUD, 150, 450, RACE_CREDIT_LINE)}),
                     allowed});
    }

    t.push_back({"arcade result: CONTINUE??",
                 W,
                 H,
                 {text("credits", LF_ALLEGRO, 35, 450, "credits: 3"),
                  text("continue", LF_LARGE, 150, 20, "CONTINUE??"),
                  text("countdown", LF_LARGE, 300, 200, "10"),
                  text("yes", LF_LARGE, 100, 350, "YES"), text("no", LF_LARGE, 450, 350, "NO")},
                 {}});
    t.push_back({"versus result: CONTINUE??",
                 W,
                 H,
                 {text("1p credits", LF_ALLEGRO, 35, 450, "1p credits: 3"),
                  text("2p credits", LF_ALLEGRO, 535, 450, "2p credits: 3"),
                  text("player", LF_LARGE, 200, 60, "Player 2"),
                  text("continue", LF_LARGE, 150, 20, "CONTINUE??"),
                  text("countdown", LF_LARGE, 300, 200, "10"),
                  text("yes", LF_LARGE, 100, 350, "YES"), text("no", LF_LARGE, 450, 350, "NO")},
                 {}});
    t.push_back({"arcade result: points and the next track",
                 W,
                 H,
                 with({text("points", LF_LARGE, 50, 80, "Your points: " + POINTS_9),
                       text("get ready", LF_ALLEGRO, 250, 150, "Get ready for track 20"),
                       box("preview", 190, 170, 489, 469)},
                      refused_track()),
                 {}});
    {
        std::vector<layout_item> v = {
            text("points", LF_SMALL, 150, 30, "Your points: " + POINTS_9)};
        for (int i = 1; i <= 5; i++)
            v.push_back(text("car " + std::to_string(i + 1), LF_SMALL, 150, 15 * i + 50,
                             "car " + std::to_string(i + 1) + " points: " + POINTS_9));
        v.push_back(text("get ready", LF_SMALL, 250, 150, "Get ready for track 20"));
        v.push_back(box("preview", 190, 170, 489, 469));
        t.push_back({"versus result: everyone's points and the next track",
                     W,
                     H,
                     with(v, refused_track()),
                     {}});
    }
    // The typed name in the large font at x 100 reaches "press enter when done" at x 200 by its
    // fourth letter, whatever the font.
    t.push_back({"arcade result: GAME OVER, a won campaign, the name entry",
                 W,
                 H,
                 with(with({text("game over", LF_LARGE, 150, 10, "GAME OVER"),
                            text("beat the game", LF_SMALL, 150, 80, "YOU BEAT THE GAME!")},
                           name_entry()),
                      refused_track()),
                 {{"name", "press enter"}}});
    t.push_back({"versus result: GAME OVER, a won campaign, player 2's name entry",
                 W,
                 H,
                 with(with({text("game over", LF_LARGE, 150, 240, "GAME OVER"),
                            text("beat the game", LF_SMALL, 150, 80, "YOU BEAT THE GAME!"),
                            text("player", LF_LARGE, 200, 60, "Player 2")},
                           name_entry()),
                      refused_track()),
                 {{"name", "press enter"}, {"beat the game", "player"}}});
    {
        std::vector<layout_item> v = {text("title", LF_LARGE, 150, 5, "TOP RACERS")};
        for (int i = 1; i <= 7; i++) {
            v.push_back(text("score " + std::to_string(i), LF_LARGE, 75, 45 * i + 45, POINTS_9));
            v.push_back(text("name " + std::to_string(i), LF_LARGE, 250, 45 * i + 45, NAME_10));
        }
        t.push_back({"TOP RACERS", W, H, v, {}});
    }
    // The sliding lines start left of the screen and run off its right edge on purpose.
    t.push_back({"champion ending: sliding lines",
                 W,
                 H,
                 {sweep("Congratulations!", LF_LARGE, 200, "Congratulations!"),
                  sweep("You are the Champ!", LF_LARGE, 200, "You are the Champ!")},
                 {{"Congratulations!", "You are the Champ!"}}});
    for (const char* line : {"The world Tournament", "is comming soon", "So be ready to",
                             "defend you title", "Because there are", "many racers like you!",
                             "All over the world!!", "Press Enter to continue"}) {
        layout_item typed_line = typed(line, 10, 200, line);
        typed_line.x2 = typed_step(line);  // the letter step
        t.push_back({std::string("champion ending: ") + line, W, H, {typed_line}, {}});
    }
    return t;
}
