// The race view's overlays (race_hud.h). Choices worth knowing: the flicker colours of the
// markers and messages come from a generator of their own, so the frame rate never shifts the
// race's rand() sequence; the lap counter of a finished car stays at its last lap ("Laps 3/3",
// not 4/3).
#include "race/race_hud.h"

#include <cstdio>
#include <cstring>

#include "engine/datafiles.h"
#include "engine/drawing_way.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "race/checkpoints.h"
#include "race/field_drawing.h"
#include "race/hud_layout.h"
#include "race/weapons.h"

namespace {

const char credit_line[] = "www.zoomvale-racing.example";

// Cosmetic randomness (marker flicker, message colours), kept apart from the race's rand().
unsigned cosmetic_seed = 12345u;
int cosmetic_rand() {
    cosmetic_seed = cosmetic_seed * 1103515245u + 12345u;
    return static_cast<int>((cosmetic_seed >> 16) & 0x7fff);
}

}  // namespace

void restart_cosmetic_rand(unsigned seed) {
    cosmetic_seed = seed;
}

namespace {

void print(BITMAP* bmp, const FONT* f, int x, int y, int colour, const char* text) {
    draw_text(bmp, f, text, x, y, colour, _textmode);
}

}  // namespace

namespace {

void draw_mini_map(race_state& rs, BITMAP* bmp, int w, int h) {
    const screen_box map = mini_map_box(w, h);
    drawing->mini_map(race_track, bmp, map.x, map.y);
    for (int c = 0; c < racers(); c++) {
        // Human players' markers flicker so they stand out from the CPU cars.
        int colour = c < num_human_players ? cosmetic_rand() % 255 : 255;
        // A car in the last tiles before the map's right or lower edge (or off the map) is marked
        // where its whole marker fits on the mini-map, not cut off at its edge or drawn beside it.
        const screen_box dot = mini_map_marker(w, h, rs.car[c].x, rs.car[c].y);
        race_track.lil_map_sprites(bmp, map.x, map.y, 3, 3, (dot.x - map.x) * TILE_SIZE,
                                   (dot.y - map.y) * TILE_SIZE, colour);
    }
}

void draw_held_item(BITMAP* bmp, const player& car, int w) {
    if (!weapons) return;
    if (BITMAP* box = race_bitmap(RACE_ITEM_FRAME))
        draw_picture(bmp, box, item_box_x(w), ITEM_BOX_Y);
    const item_icon& icon = held_item_icon(car.item);
    if (icon.index < 0) return;
    BITMAP* picture = icon.from_track ? track_bitmap(icon.index) : race_bitmap(icon.index);
    if (picture) draw_picture(bmp, picture, item_box_x(w) + icon.dx, icon.y);
}

void draw_hud(const race_state& rs, int v, BITMAP* bmp) {
    const FONT* f = race_font(RACE_HUD_FONT);
    hud_line lines[HUD_MAX_LINES];
    const int n = hud_lines(rs, v, lines);
    for (int i = 0; i < n; i++) print(bmp, f, lines[i].x, lines[i].y, 255, lines[i].text);
}

void run_marquee(string_typ& s, BITMAP* bmp, int start_x, int w, int h) {
    s.color = cosmetic_rand() % 255;
    scrolling_marquee(data, bmp, RACE_MESSAGE_FONT, &s, start_x, h / 2, w + 50, h / 2);
}

void set_message(string_typ& s, const char* text) {
    std::strncpy(s.da_string, text, sizeof s.da_string - 1);
    s.da_string[sizeof s.da_string - 1] = '\0';
}

// "%d Laps to go!" / "FINAL LAP!!" crossing the view once.
void draw_lap_message(race_state& rs, int v, BITMAP* bmp, const player& car, int w, int h) {
    if (!rs.scroll_message[v]) return;
    string_typ& s = rs.string_struct[v];
    int to_go = num_laps - car.laps;
    if (to_go > 1)
        std::snprintf(s.da_string, sizeof s.da_string, "%d Laps to go!", to_go);
    else
        set_message(s, "FINAL LAP!!");
    s.x_vel = 3;
    run_marquee(s, bmp, -50, w, h);
    if (!s.move_flag) rs.scroll_message[v] = false;
}

// The result of a finished car, repeating until the race ends.
void draw_result(race_state& rs, int v, BITMAP* bmp, int w, int h) {
    const char* text = race_result(rs, v);
    if (text == nullptr) return;
    string_typ& s = rs.string_struct[v];
    set_message(s, text);
    bool qualified = std::strcmp(text, "You did not qualify") != 0;
    s.x_vel = qualified ? 3 : 2;
    run_marquee(s, bmp, qualified ? -190 : -120, w, h);
}

void draw_demo_overlay(race_state& rs, BITMAP* bmp, int w, int h) {
    if (rs.demo_counter > 25)
        print(bmp, race_font(RACE_MESSAGE_FONT), w / 4, h / 2, 255, "Press Enter");
    print(bmp, race_font(RACE_HUD_FONT), 150, 450, 15, credit_line);
}

}  // namespace

// While the race is paused the view keeps its last picture (messages and flickers stand still
// too), with the word in a dark box over its middle: in a split view the HUD lines run there.
void draw_paused(BITMAP* view) {
    const FONT* f = race_font(RACE_MESSAGE_FONT);
    const int w = text_length(f, "PAUSED"), h = text_height(f);
    const int x = (view->w - w) / 2, y = (view->h - h) / 2;
    rectfill(view, x - 12, y - 6, x + w + 11, y + h + 5, 0);
    textout_ex(view, f, "PAUSED", x, y, 255, -1);
}

// The view's overlays over its view buffer, which already shows the track: mini-map, locator,
// place, held item, HUD, messages and the demo's lines.
void draw_overlays(race_state& rs, int v) {
    screen_class& s = rs.player_screen[v];
    player& car = rs.car[v];
    BITMAP* view = s.screen1;
    const int w = s.buffer_w, h = s.buffer_h;
    if (lilmap_on) draw_mini_map(rs, view, w, h);
    if (rs.check_point_checker[v]) {
        print(view, race_font(RACE_HUD_FONT), w / 4 + 25, h / 8, 255, "CHECK POINT LOCATOR");
        if (BITMAP* arrow = track_bitmap(TRACK_LOCATOR_ARROW))
            rotate_picture(view, arrow, w / 2, h / 10 + 50, turn(rs.check_point_arrow[v]));
    }
    if (car.place >= 1 && car.place <= 6) {
        if (BITMAP* icon = race_bitmap(RACE_PLACE_ICON[car.place]))
            draw_picture(view, icon, place_icon_x(w), PLACE_ICON_Y);
    }
    draw_held_item(view, car, w);
    draw_hud(rs, v, view);
    draw_lap_message(rs, v, view, car, w, h);
    if (car.win_flag) draw_result(rs, v, view, w, h);
    if (demo_mode) draw_demo_overlay(rs, view, w, h);
}
