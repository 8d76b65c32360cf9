// Where the race screen puts its head-up display in a view: the HUD's text lines, the item box
// with the held item's icon, the place icon, the mini-map and a car's marker on it. The drawing
// pass draws from these, and the track checks use the same rectangles to prove that a player's
// car is never hidden under the HUD.
#pragma once
#include "race/race_state.h"

// A rectangle in view pixels, right and bottom edges excluded.
struct screen_box {
    int x = 0, y = 0, w = 0, h = 0;
    bool overlaps(const screen_box& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool contains(const screen_box& o) const {
        return x <= o.x && o.x + o.w <= x + w && y <= o.y && o.y + o.h <= y + h;
    }
};

// A font of race.dat by index, or Allegro's built-in font when the file is not loaded.
const FONT* race_font(int index);

constexpr int HUD_MAX_LINES = 6;

// One line of the HUD's texts, at its place in the view.
struct hud_line {
    int x, y;
    char text[48];
};
// The lap counter, race clock and best laps of view v's car, as the HUD prints them (font 49,
// colour 255); returns how many lines there are.
int hud_lines(const race_state& rs, int v, hud_line lines[HUD_MAX_LINES]);

// The held item's icon: from track.dat (else race.dat), drawn at (view width / 2 + dx, y).
struct item_icon {
    bool from_track;
    int index;
    int dx, y;
};
// By item kind (item_kind in race/weapons.h); index -1: no icon.
const item_icon& held_item_icon(int item);
// The item box's top-left corner in a view `view_w` wide.
inline int item_box_x(int view_w) {
    return view_w / 2;
}
constexpr int ITEM_BOX_Y = 5;
// The place icon's top-left corner.
inline int place_icon_x(int view_w) {
    return view_w - 32;
}
constexpr int PLACE_ICON_Y = 20;

// The mini-map: one pixel per tile in the view's lower right corner.
screen_box mini_map_box(int view_w, int view_h);
// A car's marker on the mini-map (4 x 4 pixels, the car's tile at its top-left corner), moved
// inside the mini-map where the car is in the last tiles before the map's right or bottom edge
// (or off the map), so no marker is ever drawn outside the mini-map.
screen_box mini_map_marker(int view_w, int view_h, int car_x, int car_y);

enum hud_part { HUD_TEXTS, HUD_ITEM_BOX, HUD_PLACE_ICON, HUD_MINI_MAP, HUD_PARTS };
struct hud_rect {
    screen_box box;
    const char* name;  // "the lap and time texts" ...
    bool shown;        // drawn in the view now (the item box only with weapons, ...)
};
// Every part of the HUD that view v draws now, in view pixels, with the sizes of the loaded
// fonts and pictures.
void hud_rects(const race_state& rs, int v, hud_rect out[HUD_PARTS]);

// Where car c is drawn in view v (its picture's box before it is turned), and whether the view
// draws it at all: the race draws a car only when its top-left corner lies in the camera's
// rectangle.
screen_box car_in_view(const race_state& rs, int v, int c, bool& drawn);
