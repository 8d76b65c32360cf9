// The places of the race screen's HUD in a view, and the rectangles it covers there, measured
// with the fonts and pictures the race draws it with.
#include "race/hud_layout.h"

#include <algorithm>
#include <cstdio>

#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "engine/datafiles.h"
#include "race/field_drawing.h"
#include "race/weapons.h"

namespace {

constexpr int HUD_TEXT_X = 10;
constexpr int HUD_TEXT_Y = 40;
constexpr int HUD_LINE_STEP = 30;
constexpr int MARKER_SIZE = 3;  // lil_map_sprites' size: a marker is one pixel more each way

void set_line(hud_line& l, int row, const char* text) {
    l.x = HUD_TEXT_X;
    l.y = HUD_TEXT_Y + row * HUD_LINE_STEP;
    std::snprintf(l.text, sizeof l.text, "%s", text);
}

void set_time(hud_line& l, int row, int min, int sec, int dec) {
    char text[48];
    std::snprintf(text, sizeof text, "%d' %d' %d''", min, sec, dec);
    set_line(l, row, text);
}

// By item_kind: the hazards and the hop and turbo show track tiles, the weapons their objects.
const item_icon item_icons[ITEM_COUNT] = {
    {false, -1, 0, 0},
    {true, T_CHEVRON_UP, 3, 13},
    {true, T_OIL, 3, 13},
    {true, T_WATER, 3, 13},
    {true, T_GLUE, 3, 13},
    {true, T_RAMP_RIGHT, 3, 13},
    {false, RACE_BULLET_2, 12, 19},
    {false, RACE_FORCEFIELD_FIRST, 3, 13},
    {false, RACE_MISSILE_FIRST + 2, 12, 13},
    {false, RACE_MINE, 12, 13},
    {false, RACE_BOMB, 12, 13},
};

// The smallest box holding both (an empty one holds nothing).
screen_box joined(const screen_box& a, const screen_box& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return {x1, y1, x2 - x1, y2 - y1};
}

screen_box picture_box(const BITMAP* picture, int x, int y) {
    if (picture == nullptr) return {};
    return {x, y, picture->w, picture->h};
}

}  // namespace

const FONT* race_font(int index) {
    if (data == nullptr || data[index].type != DAT_FONT) return font;
    return static_cast<const FONT*>(data[index].dat);
}

int hud_lines(const race_state& rs, int v, hud_line lines[HUD_MAX_LINES]) {
    const player& car = rs.car[v];
    char text[48];
    // A finished car has laps = num_laps + 1; it keeps showing its last lap.
    const int lap = car.laps + 1 > num_laps ? num_laps : car.laps + 1;
    std::snprintf(text, sizeof text, "Laps %d/%d", lap, num_laps);
    set_line(lines[0], 0, text);
    set_time(lines[1], 1, minutes, seconds, decimals);
    set_line(lines[2], 2, edition->field_best_lap_hud ? "Your Best lap time" : "Best lap time");
    set_time(lines[3], 3, car.best_lap_minutes, car.best_lap_seconds, car.best_lap_decimal);
    if (!edition->field_best_lap_hud) return 4;
    std::snprintf(text, sizeof text, "Car %d has the best lap time", rs.best_lap_car + 1);
    set_line(lines[4], 4, text);
    // The HUD's own 30-pixel line step: 20 pixels below, the two lines touched.
    set_time(lines[5], 5, rs.best_lap_minutes, rs.best_lap_seconds, rs.best_lap_decimal);
    return 6;
}

const item_icon& held_item_icon(int item) {
    return item_icons[item > ITEM_NONE && item < ITEM_COUNT ? item : ITEM_NONE];
}

screen_box mini_map_box(int view_w, int view_h) {
    return {view_w - MAP_TILES, view_h - MAP_TILES, MAP_TILES, MAP_TILES};
}

screen_box mini_map_marker(int view_w, int view_h, int car_x, int car_y) {
    const screen_box map = mini_map_box(view_w, view_h);
    const int last = MAP_TILES - 1 - MARKER_SIZE;
    const int tx = std::clamp(car_x / TILE_SIZE, 0, last);
    const int ty = std::clamp(car_y / TILE_SIZE, 0, last);
    return {map.x + tx, map.y + ty, MARKER_SIZE + 1, MARKER_SIZE + 1};
}

void hud_rects(const race_state& rs, int v, hud_rect out[HUD_PARTS]) {
    const screen_class& s = rs.player_screen[v];
    const player& car = rs.car[v];
    const int w = s.buffer_w, h = s.buffer_h;

    hud_line lines[HUD_MAX_LINES];
    const int n = hud_lines(rs, v, lines);
    const FONT* f = race_font(RACE_HUD_FONT);
    screen_box texts;
    for (int i = 0; i < n; i++)
        texts =
            joined(texts, {lines[i].x, lines[i].y, text_length(f, lines[i].text), text_height(f)});
    out[HUD_TEXTS] = {texts, "the lap and time texts", true};

    screen_box item = picture_box(race_bitmap(RACE_ITEM_FRAME), item_box_x(w), ITEM_BOX_Y);
    const item_icon& icon = held_item_icon(car.item);
    if (icon.index >= 0) {
        const BITMAP* picture =
            icon.from_track ? track_bitmap(icon.index) : race_bitmap(icon.index);
        item = joined(item, picture_box(picture, item_box_x(w) + icon.dx, icon.y));
    }
    out[HUD_ITEM_BOX] = {item, "the item box", weapons && item.w > 0};

    const bool placed = car.place >= 1 && car.place <= MAX_CARS;
    const screen_box place =
        placed ? picture_box(race_bitmap(RACE_PLACE_ICON[car.place]), place_icon_x(w), PLACE_ICON_Y)
               : screen_box{};
    out[HUD_PLACE_ICON] = {place, "the place icon", place.w > 0};

    out[HUD_MINI_MAP] = {mini_map_box(w, h), "the mini-map", lilmap_on};
}

screen_box car_in_view(const race_state& rs, int v, int c, bool& drawn) {
    const screen_class& s = rs.player_screen[v];
    const player& car = rs.car[c];
    drawn = in_view(s, car.x, car.y);
    // The drawing pass puts the map's pixel (tile x1 * 32 + offset x1, ...) at the view's corner.
    const int ox = s.visible_tile_x1 * TILE_SIZE + s.visible_offset_x1;
    const int oy = s.visible_tile_y1 * TILE_SIZE + s.visible_offset_y1;
    return {car.x - ox, car.y - oy, car.width, car.height};
}
