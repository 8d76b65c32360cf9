// Drives each track headless with the game's own race code and checks what a newcomer meets:
//   track_drive [--check cutter,held,locator] [--seeds K] [--trace DIR] [--verbose] FILE...
// FILE is a track map (.map) or a track source (.trk). The checks:
// - cutter: a car that drives straight at the next gate at full throttle, ignoring the road, alone
//   on the track, three laps for each car type. A player's car counts a gate anywhere within 320
//   pixels of its corner, so the cutter turns for the next one that far out and cuts across
//   whatever lies inside the bend. Its best lap must not beat the best lap of a CPU car of any
//   type racing three laps alone on the road, or leaving the road would pay.
// - held: player 1 holds accelerate from the grid and never steers, among five CPU cars, for the
//   first 20 seconds after the start signal (each car type, seeds 1..K, weapons on and off). It
//   must stay inside the enclosed world the whole time and end the 20 seconds visible in the view,
//   clear of the HUD.
// - locator: CPU car 0 races three laps (seeds 1..K) while a copy of the human checkpoint rule
//   watches its position: a car that drives the lap correctly must never bring up the checkpoint
//   locator.
// Player 1's car gets control type 0, which keeps the raw inputs this tool sets before each tick.
// track_drive --hud-rects prints the HUD rectangles the held start keeps clear of ("X Y W H name"
// in a 640 x 480 view), for the window test that looks for the car on the real screen.
// With --trace, DIR/<track>_drive.png shows over the plan the paths of a type 3 CPU car (white)
// and cutter (red) and of a held car (cyan).
// Exit status 0 when every track passes every check.
#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "race/checkpoints.h"
#include "race/simulation.h"
#include "track_picture.h"
#include "track_rules.h"
#include "track_source.h"

namespace {

constexpr int TICKS_PER_SECOND = 40;
constexpr int HELD_SECONDS = 20;
constexpr int LAPS = 3;
constexpr long MAX_TICKS = 5L * 60 * TICKS_PER_SECOND;  // a race that takes longer has failed
constexpr int NO_LAP = 59999;                           // the race's best lap before any lap

// Where the race screen draws its HUD in a 640 x 480 view (race/race_screen.cpp): the lap and
// time texts, the item box (with weapons on), the place icon and the mini-map.
struct screen_rect {
    int x, y, w, h;
    const char* name;
    bool only_with_weapons;
};
const screen_rect hud_rects[] = {
    {10, 40, 190, 120, "the lap and time texts", false},
    {320, 5, 38, 48, "the item box", true},
    {608, 20, 32, 32, "the place icon", false},
    {490, 330, 150, 150, "the mini-map", false},
};

using path = std::vector<std::pair<int, int>>;

std::string lap_text(int hundredths) {
    if (hundredths >= NO_LAP) return "no lap";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d' %02d'' %02d", hundredths / 6000, hundredths / 100 % 60,
                  hundredths % 100);
    return buf;
}

// A headless race on the grid `g` (copied into the race's map for this run).
sim_run* begin_race(const track_grid& g, sim_options o) {
    std::memcpy(race_track.tile_map, g.t, sizeof race_track.tile_map);
    o.track_file = nullptr;
    o.map_loaded = true;
    o.num_laps = LAPS;
    o.max_ticks = MAX_TICKS;
    int status = SIM_OK;
    return sim_begin(o, status);
}

// Raw inputs of player 1's controller (control type 0 keeps them through the refresh).
void set_inputs(race_state& rs, bool throttle, int steer) {
    controller& c = rs.player_controller[0];
    c.GO_UP = c.GO_DOWN = c.BUTTON2 = 0;
    c.BUTTON1 = throttle ? 1 : 0;
    c.GO_LEFT = steer < 0 ? 1 : 0;
    c.GO_RIGHT = steer > 0 ? 1 : 0;
}

// The best lap of a CPU car of the given type racing three laps alone, as the cutter does.
int cpu_lap(const track_grid& g, int car_type, path* trail) {
    sim_options o;
    o.num_racers = 1;
    o.car_type = car_type;
    sim_run* run = begin_race(g, o);
    if (!run) return NO_LAP;
    while (!sim_over(*run)) {
        sim_tick(*run);
        if (trail) trail->push_back({run->rs->car[0].x, run->rs->car[0].y});
    }
    sim_result r;
    sim_end(run, &r);
    return r.best_lap[0];
}

// The cutter: aims its car's corner straight at the corner of the gate it is due to pass (the
// finish zone's centre after the last gate), holds the throttle and steers the short way round.
// Returns its best lap.
int cutter_lap(const track_grid& g, int car_type, path* trail) {
    sim_options o;
    o.num_racers = 1;
    o.cpu_player = false;
    o.car_type = car_type;
    sim_run* run = begin_race(g, o);
    if (!run) return NO_LAP;
    race_state& rs = *run->rs;
    const player& car = rs.car[0];
    while (!sim_over(*run) && car.laps < LAPS) {
        int tx, ty;
        next_target(rs, 0, tx, ty);
        // Headings: 0 up, 64 right, in 256ths of a turn.
        const double want = std::atan2(tx - car.x, -(ty - car.y)) * 128 / M_PI;
        int error = static_cast<int>(std::lround(want)) - (car.angle & 255);
        error = ((error % 256) + 256 + 128) % 256 - 128;
        const int dead = std::max(1, car.turn_rate / 2);
        set_inputs(rs, true, error > dead ? 1 : (error < -dead ? -1 : 0));
        sim_tick(*run);
        if (trail) trail->push_back({car.x, car.y});
    }
    const int best =
        car.best_lap_minutes * 6000 + car.best_lap_seconds * 100 + car.best_lap_decimal;
    sim_end(run, nullptr);
    return best;
}

// Where player 1's car is drawn in view 0, as the race screen does it.
void car_on_screen(const race_state& rs, int& x, int& y) {
    const screen_class& v = rs.player_screen[0];
    x = rs.car[0].x - v.visible_tile_x1 * TILE_SIZE - v.visible_offset_x1;
    y = rs.car[0].y - v.visible_tile_y1 * TILE_SIZE - v.visible_offset_y1;
}

bool overlaps(int x, int y, int w, int h, const screen_rect& r) {
    return x < r.x + r.w && r.x < x + w && y < r.y + r.h && r.y < y + h;
}

// Player 1 holds accelerate and never steers. Returns "" or what went wrong.
std::string held_start(const track_grid& g, int car_type, unsigned seed, bool with_weapons,
                       path* trail) {
    sim_options o;
    o.cpu_player = false;
    o.car_type = car_type;
    o.seed = seed;
    o.weapons = with_weapons;
    o.until_all_finished = false;
    sim_run* run = begin_race(g, o);
    if (!run) return "the race cannot start";
    race_state& rs = *run->rs;
    const player& car = rs.car[0];
    std::string fault;
    long driving = 0;
    while (!sim_over(*run) && driving < HELD_SECONDS * TICKS_PER_SECOND) {
        set_inputs(rs, true, 0);
        sim_tick(*run);
        if (!rs.intro) driving++;
        if (trail) trail->push_back({car.x, car.y});
        // Tyre walls hold a pushing car only for a while: it creeps through them at about 20
        // pixels a second, so the one it ends against must be deep enough.
        const int cx = (car.x + car.width / 2) / CELL, cy = (car.y + car.height / 2) / CELL;
        if (fault.empty() && reach_map::in_edge_band(cx, cy)) {
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "after %.1f s it is at cell (%d, %d), in the band along the map's edge",
                          driving / double(TICKS_PER_SECOND), cx, cy);
            fault = buf;
        }
    }
    if (fault.empty()) {
        int x, y;
        car_on_screen(rs, x, y);
        const screen_class& v = rs.player_screen[0];
        char buf[200];
        if (x < 0 || y < 0 || x + car.width > v.buffer_w || y + car.height > v.buffer_h) {
            std::snprintf(buf, sizeof buf, "after %d s it is drawn at (%d, %d), off the view",
                          HELD_SECONDS, x, y);
            fault = buf;
        }
        for (const screen_rect& r : hud_rects) {
            if (!fault.empty()) break;
            if (r.only_with_weapons && !with_weapons) continue;
            if (!overlaps(x, y, car.width, car.height, r)) continue;
            std::snprintf(buf, sizeof buf, "after %d s it is drawn at (%d, %d), under %s",
                          HELD_SECONDS, x, y, r.name);
            fault = buf;
        }
    }
    sim_end(run, nullptr);
    return fault;
}

// CPU car 0 races while the human checkpoint rule runs on a copy of the gates with car 0's
// position: the locator comes up when the car enters a gate's box out of order. Returns every
// time it came up.
std::vector<std::string> locator_watch(const track_grid& g, unsigned seed) {
    std::vector<std::string> shown;
    sim_options o;
    o.seed = seed;
    o.car_type = 1 + (seed - 1) % 4;
    sim_run* run = begin_race(g, o);
    if (!run) return {"the race cannot start"};
    race_state& rs = *run->rs;
    const player& car = rs.car[0];

    std::unique_ptr<race_state> watch(new race_state);
    watch->amt_of_check_points = rs.amt_of_check_points;
    for (int i = 0; i < rs.amt_of_check_points; i++) watch->check_point[i] = rs.check_point[i];
    watch->player_controller[0].control_type = 0;  // a player's car: the locator applies
    player& ghost = watch->car[0];
    int laps = 0;
    while (!sim_over(*run) && !rs.car[0].win_flag) {
        sim_tick(*run);
        if (rs.intro) continue;
        if (car.laps != laps) {
            // The lap line as cross_lap_line passes it: counter and touch flags start again.
            laps = car.laps;
            ghost.check_point_counter = 0;
            for (int i = 0; i < watch->amt_of_check_points; i++)
                watch->check_point[i].touch[0] = false;
        }
        ghost.x = car.x;
        ghost.y = car.y;
        const int due = ghost.check_point_counter + 1;
        const bool was_shown = watch->check_point_checker[0];
        pass_checkpoints(*watch, 0);
        if (!watch->check_point_checker[0] || was_shown) continue;
        // The gate whose box brought it up: one the car is in, out of order and not yet passed.
        int wrong = -1;
        for (int i = 0; i < watch->amt_of_check_points && wrong < 0; i++) {
            const check_pt_type& gate = watch->check_point[i];
            if (i != due && !gate.touch[0] && gate.x1 < car.x && car.x < gate.x2 &&
                gate.y1 < car.y && car.y < gate.y2)
                wrong = i;
        }
        char buf[200];
        std::snprintf(buf, sizeof buf,
                      "seed %u lap %d: the locator comes up at cell (%d, %d), in the box of gate "
                      "%d before gate %d",
                      seed, laps + 1, car.x / CELL, car.y / CELL, wrong, due);
        shown.push_back(buf);
    }
    if (!car.win_flag) shown.push_back("seed " + std::to_string(seed) + ": car 0 did not finish");
    sim_end(run, nullptr);
    return shown;
}

struct checks {
    bool cutter = true, held = true, locator = true;
};

}  // namespace

int main(int argc, char** argv) {
    checks want;
    int seeds = 3;
    bool verbose = false;
    std::string trace;
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--hud-rects") {
            for (const screen_rect& r : hud_rects)
                std::printf("%d %d %d %d %s\n", r.x, r.y, r.w, r.h, r.name);
            return 0;
        }
        if (a == "--check" && i + 1 < argc) {
            const std::string list = argv[++i];
            want.cutter = list.find("cutter") != std::string::npos;
            want.held = list.find("held") != std::string::npos;
            want.locator = list.find("locator") != std::string::npos;
        } else if (a == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--trace" && i + 1 < argc) {
            trace = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr,
                     "use: %s [--check cutter,held,locator] [--seeds K] [--trace DIR] [--verbose] "
                     "FILE.map|FILE.trk...\n",
                     argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    edition = &arcade_edition;
    race_track.init_tile_stuff("racer2");

    int broken = 0;
    for (const std::string& file : files) {
        std::vector<std::string> faults;
        track_grid g;
        std::string error;
        if (!load_track_file(file, g, error)) {
            std::printf("%s: FAULT: %s\n", file.c_str(), error.c_str());
            broken++;
            continue;
        }
        std::string summary;
        path cutter_trail, held_trail, cpu_trail;

        if (want.cutter) {
            int cpu = NO_LAP, best = NO_LAP, best_type = 0;
            for (int type = 1; type <= 4; type++) {
                const bool keep = type == 3 && !trace.empty();
                const int c = cpu_lap(g, type, keep ? &cpu_trail : nullptr);
                const int t = cutter_lap(g, type, keep ? &cutter_trail : nullptr);
                if (verbose)
                    std::printf("%s: car type %d: CPU %s, cutter %s\n", file.c_str(), type,
                                lap_text(c).c_str(), lap_text(t).c_str());
                cpu = std::min(cpu, c);
                if (t < best) best = t, best_type = type;
            }
            summary += "CPU best lap " + lap_text(cpu) + ", cutter best lap " + lap_text(best);
            if (best < NO_LAP) summary += " (car type " + std::to_string(best_type) + ")";
            if (best < cpu)
                faults.push_back("the cutter (car type " + std::to_string(best_type) +
                                 ") laps in " + lap_text(best) + ", faster than the CPU cars' " +
                                 lap_text(cpu) + ": leaving the road pays");
        }
        if (want.held) {
            int runs = 0;
            for (int type = 1; type <= 4; type++)
                for (int s = 1; s <= seeds; s++)
                    for (bool w : {false, true}) {
                        const bool keep = type == 1 && s == 1 && !w && !trace.empty();
                        std::string f = held_start(g, type, static_cast<unsigned>(s), w,
                                                   keep ? &held_trail : nullptr);
                        runs++;
                        if (!f.empty())
                            faults.push_back("holding accelerate (car type " +
                                             std::to_string(type) + ", seed " + std::to_string(s) +
                                             (w ? ", weapons" : "") + "): " + f);
                    }
            summary += std::string(summary.empty() ? "" : ", ") + "held start " +
                       std::to_string(runs) + " runs";
        }
        if (want.locator) {
            for (int s = 1; s <= seeds; s++)
                for (const std::string& f : locator_watch(g, static_cast<unsigned>(s)))
                    faults.push_back(f);
            summary += std::string(summary.empty() ? "" : ", ") + "locator watched over " +
                       std::to_string(seeds) + " races";
        }

        std::printf("%s: %s, %s\n", file.c_str(), faults.empty() ? "ok" : "BROKEN",
                    summary.c_str());
        for (const std::string& f : faults) std::printf("%s: FAULT: %s\n", file.c_str(), f.c_str());
        if (!faults.empty()) broken++;

        if (!trace.empty()) {
            const rule_report rules = check_track(g);
            rgb_image img = track_picture(g, 6, &rules);
            draw_path(img, 6, cpu_trail, 0xffffff);
            draw_path(img, 6, cutter_trail, 0xff3030);
            draw_path(img, 6, held_trail, 0x30ffff);
            std::string base = file.substr(file.find_last_of('/') + 1);
            base = base.substr(0, base.rfind('.'));
            write_png(trace + "/" + base + "_drive.png", img);
        }
    }
    return broken ? 1 : 0;
}
END_OF_MAIN()
