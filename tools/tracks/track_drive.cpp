// Drives each track headless with the game's own race code and checks what a newcomer meets:
//   track_drive [--check cutter,held,locator] [--seeds K] [--trace DIR] [--verbose]
//               [--data GAME_DIR] FILE...
// FILE is a track map (.map) or a track source (.trk). The checks:
// - cutter: a car that drives straight at the next gate at full throttle, ignoring the road, alone
//   on the track, three laps for each car type. A player's car counts a gate anywhere within 320
//   pixels of its corner, so the cutter turns for the next one that far out and cuts across
//   whatever lies inside the bend. Its best lap must not beat the best lap of a CPU car of any
//   type racing three laps alone on the road, or leaving the road would pay.
// - held: player 1 holds one input from the grid among five CPU cars: accelerate, accelerate and
//   left, accelerate and right, or brake (which reverses), for 180 seconds after the start signal
//   (each car type, seeds 1..K, weapons on and off). At every half second the car must be drawn
//   inside its view, clear of every rectangle of the HUD (as the race screen draws them, with the
//   fonts and pictures of race.dat), and its marker must lie on the mini-map over its own tile.
//   Nothing in the tile rules stops a car for good but the map's edge (it creeps through tyres),
//   so this is where the world must hold it. Nor may the car spin for 90 s without a break (water
//   it cannot leave): its player could not drive it back.
// - locator: CPU car 0 races three laps (seeds 1..K) while a copy of the human checkpoint rule
//   watches its position: a car that drives the lap correctly must never bring up the checkpoint
//   locator.
// Player 1's car gets control type 0, which keeps the raw inputs this tool sets before each tick.
// The HUD is measured with race.dat and track.dat from GAME_DIR, else from beside the first track
// map, else from the build's game folder (../../game from this program).
// track_drive --hud-rects prints the HUD rectangles the held check keeps clear of ("X Y W H name"
// in a 640 x 480 view at the start of a race with weapons on), for the window test that looks for
// the car on the real screen.
// With --trace, DIR/<track>_drive.png shows over the plan the paths of a type 3 CPU car (white)
// and cutter (red) and of car type 1 holding accelerate (cyan), accelerate and left (green),
// accelerate and right (yellow) and brake (orange), and of the first held car that was lost from
// sight (magenta).
// Exit status 0 when every track passes every check.
#include <allegro.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "race/checkpoints.h"
#include "race/game.h"
#include "race/hud_layout.h"
#include "race/weapons.h"
#include "race/simulation.h"
#include "track_picture.h"
#include "track_rules.h"
#include "track_source.h"

namespace {

constexpr int TICKS_PER_SECOND = 40;
constexpr int HELD_SECONDS = 180;
constexpr int LOOK_TICKS = TICKS_PER_SECOND / 2;  // the held check looks every half second
// A car spins on oil and water with its controls dead. A world that keeps one spinning this long
// without a break (water it cannot leave) holds it where its player cannot drive it back.
constexpr int LONGEST_SPIN_SECONDS = 90;
constexpr int LAPS = 3;
constexpr long MAX_TICKS = 5L * 60 * TICKS_PER_SECOND;  // a race that takes longer has failed
constexpr int NO_LAP = 59999;                           // the race's best lap before any lap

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
void set_inputs(race_state& rs, bool throttle, int steer, bool brake = false) {
    controller& c = rs.player_controller[0];
    c.GO_UP = c.GO_DOWN = 0;
    c.BUTTON1 = throttle ? 1 : 0;
    c.BUTTON2 = brake ? 1 : 0;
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

// What a newcomer may hold from the grid without ever letting go.
enum held_input { HOLD_ACCELERATE, HOLD_ACCELERATE_LEFT, HOLD_ACCELERATE_RIGHT, HOLD_BRAKE, HOLDS };
const char* const held_names[HOLDS] = {"accelerate", "accelerate and left", "accelerate and right",
                                       "brake"};

void hold(race_state& rs, held_input in) {
    switch (in) {
        case HOLD_ACCELERATE:
            set_inputs(rs, true, 0);
            break;
        case HOLD_ACCELERATE_LEFT:
            set_inputs(rs, true, -1);
            break;
        case HOLD_ACCELERATE_RIGHT:
            set_inputs(rs, true, 1);
            break;
        default:
            set_inputs(rs, false, 0, true);
            break;
    }
}

// "" when player 1's car is in sight in view 0: drawn, inside the view, clear of every part of
// the HUD, and its marker on the mini-map over the car's own tile. Else where it is and why it
// cannot be seen.
std::string out_of_sight(const race_state& rs) {
    const player& car = rs.car[0];
    const screen_class& v = rs.player_screen[0];
    bool drawn = false;
    const screen_box box = car_in_view(rs, 0, 0, drawn);
    std::string why;
    if (!drawn || !screen_box{0, 0, v.buffer_w, v.buffer_h}.contains(box)) {
        why = "off the view";
    } else {
        hud_rect hud[HUD_PARTS];
        hud_rects(rs, 0, hud);
        for (const hud_rect& r : hud)
            if (r.shown && r.box.overlaps(box)) {
                why = std::string("under ") + r.name;
                break;
            }
    }
    const screen_box map = mini_map_box(v.buffer_w, v.buffer_h);
    const screen_box dot = mini_map_marker(v.buffer_w, v.buffer_h, car.x, car.y);
    const int cx = (car.x + car.width / 2) / CELL, cy = (car.y + car.height / 2) / CELL;
    if (why.empty() && lilmap_on &&
        (!map.contains(dot) ||
         !dot.contains({map.x + car.x / TILE_SIZE, map.y + car.y / TILE_SIZE, 1, 1})))
        why = "its mini-map marker is not on its tile";
    if (why.empty()) return why;
    char buf[200];
    std::snprintf(buf, sizeof buf, "it is drawn at (%d, %d), %s; it is at cell (%d, %d)%s", box.x,
                  box.y, why.c_str(), cx, cy,
                  reach_map::in_edge_band(cx, cy) ? ", in the band along the map's edge" : "");
    return buf;
}

// How a held run went: the first time the car was out of sight, and where it ended.
struct held_run {
    std::string fault;
    int end_x = 0, end_y = 0;        // the car's cell after the last second
    int screen_x = 0, screen_y = 0;  // where it was drawn then
    long longest_spin = 0;           // ticks
};

// Player 1 holds one input from the grid and never lets go; every half second of the race the
// car must be in sight, and it must never spin so long that its player could not drive it back.
held_run held_start(const track_grid& g, int car_type, unsigned seed, bool with_weapons,
                    held_input in, path* trail) {
    held_run result;
    sim_options o;
    o.cpu_player = false;
    o.car_type = car_type;
    o.seed = seed;
    o.weapons = with_weapons;
    o.until_all_finished = false;
    sim_run* run = begin_race(g, o);
    if (!run) {
        result.fault = "the race cannot start";
        return result;
    }
    race_state& rs = *run->rs;
    const player& car = rs.car[0];
    long driving = 0, spinning = 0;
    while (!sim_over(*run) && driving < HELD_SECONDS * TICKS_PER_SECOND) {
        hold(rs, in);
        sim_tick(*run);
        if (rs.intro) continue;
        driving++;
        spinning = car.spin_out ? spinning + 1 : 0;
        result.longest_spin = std::max(result.longest_spin, spinning);
        if (trail) trail->push_back({car.x, car.y});
        if (driving % LOOK_TICKS != 0 || !result.fault.empty()) continue;
        std::string f = out_of_sight(rs);
        if (f.empty() && spinning >= LONGEST_SPIN_SECONDS * TICKS_PER_SECOND) {
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "it has spun for %d s without a break, at cell (%d, %d): its player "
                          "could not drive it back",
                          LONGEST_SPIN_SECONDS, (car.x + car.width / 2) / CELL,
                          (car.y + car.height / 2) / CELL);
            f = buf;
        }
        if (f.empty()) continue;
        char when[40];
        std::snprintf(when, sizeof when, "after %.1f s ", driving / double(TICKS_PER_SECOND));
        result.fault = when + f;
    }
    bool drawn = false;
    const screen_box box = car_in_view(rs, 0, 0, drawn);
    result.end_x = (car.x + car.width / 2) / CELL;
    result.end_y = (car.y + car.height / 2) / CELL;
    result.screen_x = box.x;
    result.screen_y = box.y;
    sim_end(run, nullptr);
    return result;
}

// The paths the picture shows: car type 1 with seed 1 and no weapons for each input, and the
// first run that lost the car.
struct held_trails {
    path type_1[HOLDS];
    path lost;
};

// Every car type, seeds 1..K, weapons off and on, every input held; the faults go to `faults`.
// Returns the number of runs.
int check_held(const std::string& file, const track_grid& g, int seeds, bool verbose,
               bool keep_trails, std::vector<std::string>& faults, held_trails& trails) {
    int runs = 0;
    for (int type = 1; type <= 4; type++)
        for (int s = 1; s <= seeds; s++)
            for (bool w : {false, true})
                for (int in = 0; in < HOLDS; in++) {
                    path trail;
                    const held_run r =
                        held_start(g, type, static_cast<unsigned>(s), w,
                                   static_cast<held_input>(in), keep_trails ? &trail : nullptr);
                    runs++;
                    const std::string who = "holding " + std::string(held_names[in]) +
                                            " (car type " + std::to_string(type) + ", seed " +
                                            std::to_string(s) + (w ? ", weapons" : "") + ")";
                    if (verbose)
                        std::printf(
                            "%s: %s: ends at cell (%d, %d), drawn at (%d, %d)%s, longest spin %.1f "
                            "s\n",
                            file.c_str(), who.c_str(), r.end_x, r.end_y, r.screen_x, r.screen_y,
                            r.fault.empty() ? ", always in sight" : "", r.longest_spin / 40.0);
                    if (type == 1 && s == 1 && !w) trails.type_1[in] = trail;
                    if (r.fault.empty()) continue;
                    faults.push_back(who + ": " + r.fault);
                    if (trails.lost.empty()) trails.lost = trail;
                }
    return runs;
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

// race.dat and track.dat for the HUD's fonts and pictures: from --data, else beside the first
// track map, else the build's game folder.
bool load_race_pictures(const std::string& dir, const std::vector<std::string>& files,
                        const char* program) {
    std::vector<std::string> places;
    if (!dir.empty()) {
        places.push_back(dir);
    } else {
        for (const std::string& f : files)
            if (f.size() > 4 && f.compare(f.size() - 4, 4, ".map") == 0) {
                const size_t slash = f.find_last_of('/');
                places.push_back(slash == std::string::npos ? "." : f.substr(0, slash));
                break;
            }
        const std::string self = program;
        const size_t slash = self.find_last_of('/');
        places.push_back((slash == std::string::npos ? "." : self.substr(0, slash)) +
                         "/../../game");
    }
    for (const std::string& place : places) {
        data = load_datafile((place + "/race.dat").c_str());
        if (!data) continue;
        track_data = load_datafile((place + "/track.dat").c_str());
        if (track_data) return true;
        unload_datafile(data);
        data = nullptr;
    }
    std::fprintf(stderr, "race.dat and track.dat not found (give the game folder with --data)\n");
    return false;
}

// The HUD's rectangles in a 640 x 480 view with weapons on, each the largest it is drawn at:
// every place icon, every held item, the widest race clock.
void print_hud_rects() {
    std::unique_ptr<race_state> rs(new race_state);
    rs->player_screen[0].buffer_w = GAME_SCREEN_W;
    rs->player_screen[0].buffer_h = GAME_SCREEN_H;
    prepare_car(rs->car[0]);
    weapons = true;
    minutes = 9, seconds = 59, decimals = 99;
    hud_rect widest[HUD_PARTS];
    hud_rects(*rs, 0, widest);
    for (int place = 1; place <= MAX_CARS; place++)
        for (int item = ITEM_NONE; item < ITEM_COUNT; item++) {
            rs->car[0].place = place;
            rs->car[0].item = item;
            hud_rect now[HUD_PARTS];
            hud_rects(*rs, 0, now);
            for (int p = 0; p < HUD_PARTS; p++) {
                screen_box& b = widest[p].box;
                const screen_box& n = now[p].box;
                if (n.w <= 0) continue;
                if (b.w <= 0) b = n;
                const int x1 = std::min(b.x, n.x), y1 = std::min(b.y, n.y);
                const int x2 = std::max(b.x + b.w, n.x + n.w), y2 = std::max(b.y + b.h, n.y + n.h);
                b = {x1, y1, x2 - x1, y2 - y1};
            }
        }
    for (const hud_rect& r : widest)
        std::printf("%d %d %d %d %s\n", r.box.x, r.box.y, r.box.w, r.box.h, r.name);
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
    bool hud_only = false;
    std::string data_dir;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--hud-rects") {
            hud_only = true;
        } else if (a == "--data" && i + 1 < argc) {
            data_dir = argv[++i];
        } else if (a == "--check" && i + 1 < argc) {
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
    if (files.empty() && !hud_only) {
        std::fprintf(stderr,
                     "use: %s [--check cutter,held,locator] [--seeds K] [--trace DIR] [--verbose] "
                     "[--data GAME_DIR] FILE.map|FILE.trk...\n"
                     "     %s [--data GAME_DIR] --hud-rects\n",
                     argv[0], argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    edition = &arcade_edition;
    race_track.init_tile_stuff("racer2");
    if ((want.held || hud_only) && !load_race_pictures(data_dir, files, argv[0])) return 2;
    if (hud_only) {
        print_hud_rects();
        return 0;
    }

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
        path cutter_trail, cpu_trail;
        held_trails trails;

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
            const int runs = check_held(file, g, seeds, verbose, !trace.empty(), faults, trails);
            summary += std::string(summary.empty() ? "" : ", ") + "held inputs " +
                       std::to_string(runs) + " runs of " + std::to_string(HELD_SECONDS) + " s";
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
            const int held_colours[HOLDS] = {0x30ffff, 0x30ff30, 0xffff30, 0xff9020};
            for (int in = 0; in < HOLDS; in++)
                draw_path(img, 6, trails.type_1[in], held_colours[in]);
            draw_path(img, 6, trails.lost, 0xff40ff);
            std::string base = file.substr(file.find_last_of('/') + 1);
            base = base.substr(0, base.rfind('.'));
            write_png(trace + "/" + base + "_drive.png", img);
        }
    }
    return broken ? 1 : 0;
}
END_OF_MAIN()
