// The race's drawing pass: each human view is composed off screen (its field, then the HUD's
// overlays) and copied to the screen with one blit. A view draws its own field
// (field_drawing.h), or, when the split screen's two players are near each other, copies its
// part of the field both views share (split_screen.h); the overlays are race_hud.h's.
#include "race/race_screen.h"

#include <cstdio>

#include "engine/datafiles.h"
#include "engine/drawing_way.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/state_trace.h"
#include "engine/timers.h"
#include "race/field_drawing.h"
#include "race/hud_layout.h"
#include "race/race_hud.h"
#include "race/split_screen.h"

bool last_race_draw_shared = false;

namespace {

// For window tests: where view 0 drew its car this frame, and the race clock in hundredths.
void trace_player_car(const race_state& rs) {
    if (!trace_enabled() || !rs.player_screen[0].exist) return;
    bool drawn = false;
    const screen_box box = car_in_view(rs, 0, 0, drawn);
    char line[64];
    std::snprintf(line, sizeof line, "%s %d %d %d", drawn ? "player_car" : "player_car_not_drawn",
                  box.x, box.y, minutes * 6000 + seconds * 100 + decimals);
    trace_event(line);
}

}  // namespace

void compose_race_view(race_state& rs, int v) {
    screen_class& s = rs.player_screen[v];
    const int tx = s.visible_tile_x1 * TILE_SIZE, ty = s.visible_tile_y1 * TILE_SIZE;
    const int dx = s.visible_offset_x1, dy = s.visible_offset_y1;
    if (drawing->compose_in_place && is_memory_bitmap(s.screen1) &&
        bitmap_color_depth(s.screen1) == 8 && dx >= 0 && dx < TILE_SIZE && dy >= 0 &&
        dy < TILE_SIZE) {
        // Straight into the view buffer, tiles shifted by the view's offset into its first tile:
        // the same picture as the tile buffer's visible part, without that buffer and its copy.
        // The view's ground is kept from frame to frame as ground v.
        acquire_bitmap(s.screen1);
        drawing->fill_ground(v, race_track, track_data, s.screen1, s.visible_tile_x1,
                             s.visible_tile_y1, s.visible_tile_x2, s.visible_tile_y2, dx, dy);
        draw_field(rs, s, s.screen1, tx + dx, ty + dy);
        draw_overlays(rs, v);
        release_bitmap(s.screen1);
        return;
    }
    acquire_bitmap(s.screen2);
    // Clears the tile buffer too.
    race_track.fill_tile_map(track_data, s.screen2, s.visible_tile_x1, s.visible_tile_y1,
                             s.visible_tile_x2, s.visible_tile_y2);
    draw_field(rs, s, s.screen2, tx, ty);
    acquire_bitmap(s.screen1);
    blit(s.screen2, s.screen1, s.visible_offset_x1, s.visible_offset_y1, 0, 0, s.buffer_w,
         s.buffer_h);
    release_bitmap(s.screen2);
    draw_overlays(rs, v);
    release_bitmap(s.screen1);
}

int race_views() {
    return num_human_players < 1 ? 1 : (num_human_players > 2 ? 2 : num_human_players);
}

void serve_race_sounds(race_state& rs) {
    for (int v = 0; v < race_views(); v++) {
        const screen_class& s = rs.player_screen[v];
        if (s.exist) serve_sound_queue(s.visible_x1, s.visible_y1, s.visible_x2, s.visible_y2);
    }
}

void race_draw(race_state& rs) {
    const int views = race_views();
    // Drawing changes nothing the sound queue reads: each view's service can come first.
    if (!rs.paused) serve_race_sounds(rs);
    const bool shared = !rs.paused && views == 2 && compose_shared_track(rs);
    last_race_draw_shared = shared;
    for (int v = 0; v < views; v++) {
        screen_class& s = rs.player_screen[v];
        if (!s.exist) continue;
        if (rs.paused) {
            draw_paused(s.screen1);
        } else if (shared) {
            acquire_bitmap(s.screen1);
            draw_overlays(rs, v);
            release_bitmap(s.screen1);
        } else {
            compose_race_view(rs, v);
        }
        if (v == 0 && !rs.paused) trace_player_car(rs);
        if (vsync_on) presentation->retrace();
        presentation->show(s.screen1, s.buffer_x, s.buffer_y, s.buffer_w, s.buffer_h);
    }
}
