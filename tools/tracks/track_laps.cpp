// Races six CPU cars over each track with the game's own race code, headless, and reports
// whether every car finishes in time:
//   track_laps [--laps N] [--minutes M] [--seeds K] [--versus] [--trace DIR] [--verbose] FILE...
// Each track is raced once per seed (1..K); the seed also varies player 1's car type, weapons
// (on for even seeds) and track items (off for every third seed). With --trace,
// DIR/<track>_paths.png shows the cars' paths of the first run over the rule plan. Exit status 0
// when every car finished every run. --versus races by the two-player edition's rules.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "engine/map_class.h"
#include "race/simulation.h"
#include "track_picture.h"
#include "track_rules.h"

namespace {

struct run_setup {
    unsigned seed;
    bool weapons;
    bool track_items;
    int car_type;
};

// One race; fills the paths when asked. Returns the slowest finish in ticks, -1 if a car did
// not finish.
long race_once(const std::string& file, const run_setup& setup, int laps, long max_ticks,
               std::vector<std::vector<std::pair<int, int>>>* paths, std::string& detail) {
    sim_options o;
    o.track_file = file.c_str();
    o.num_laps = laps;
    o.seed = setup.seed;
    o.weapons = setup.weapons;
    o.track_items = setup.track_items;
    o.car_type = setup.car_type;
    o.max_ticks = max_ticks;
    int status = SIM_OK;
    sim_run* run = sim_begin(o, status);
    if (!run) {
        detail = "the race cannot start (status " + std::to_string(status) + ")";
        return -1;
    }
    if (paths) paths->assign(MAX_CARS, {});
    while (!sim_over(*run)) {
        sim_tick(*run);
        if (paths)
            for (int c = 0; c < o.num_racers; c++)
                (*paths)[c].push_back({run->rs->car[c].x, run->rs->car[c].y});
    }
    // Where the stragglers are, for the report.
    std::string stuck;
    for (int c = 0; c < o.num_racers; c++) {
        const player& car = run->rs->car[c];
        if (!car.win_flag)
            stuck += " car " + std::to_string(c) + " (type " + std::to_string(car.type) + ") lap " +
                     std::to_string(car.laps) + " after gate " +
                     std::to_string(car.check_point_counter) + " at cell (" +
                     std::to_string(car.x / 32) + ", " + std::to_string(car.y / 32) + ");";
    }
    sim_result r;
    sim_end(run, &r);
    long slowest = 0;
    for (int c = 0; c < o.num_racers; c++)
        slowest = r.finish_tick[c] > slowest ? r.finish_tick[c] : slowest;
    if (!r.all_finished) {
        detail = "not everyone finished:" + stuck;
        return -1;
    }
    detail.clear();
    for (int p = 0; p < o.num_racers; p++) {
        int c = r.finish_order[p];
        if (c < 0) continue;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%s%d:%.1fs", p ? " " : "", c, r.finish_tick[c] / 40.0);
        detail += buf;
    }
    return slowest;
}

}  // namespace

int main(int argc, char** argv) {
    int laps = 3, seeds = 3;
    double minutes = 5;
    std::string trace;
    bool verbose = false;
    const edition_rules* rules = &arcade_edition;
    std::vector<std::string> files;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--laps" && i + 1 < argc)
            laps = std::atoi(argv[++i]);
        else if (a == "--minutes" && i + 1 < argc)
            minutes = std::atof(argv[++i]);
        else if (a == "--seeds" && i + 1 < argc)
            seeds = std::atoi(argv[++i]);
        else if (a == "--versus")
            rules = &versus_edition;
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--trace" && i + 1 < argc)
            trace = argv[++i];
        else
            files.push_back(a);
    }
    if (files.empty()) {
        std::fprintf(stderr,
                     "use: %s [--laps N] [--minutes M] [--seeds K] [--trace DIR] FILE.map...\n",
                     argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    edition = rules;
    race_track.init_tile_stuff("racer2");

    const long max_ticks = static_cast<long>(minutes * 60 * 40);
    int failures = 0;
    for (const std::string& file : files) {
        std::vector<run_setup> setups;
        for (int s = 1; s <= seeds; s++)
            setups.push_back({static_cast<unsigned>(s), s % 2 == 0, s % 3 != 0, 1 + (s - 1) % 4});

        long worst = 0;
        bool ok = true;
        for (size_t k = 0; k < setups.size(); k++) {
            std::vector<std::vector<std::pair<int, int>>> paths;
            const bool want_paths = !trace.empty() && k == 0;
            std::string detail;
            long t =
                race_once(file, setups[k], laps, max_ticks, want_paths ? &paths : nullptr, detail);
            if (verbose || t < 0)
                std::printf("%s: seed %u%s%s: %s%s\n", file.c_str(), setups[k].seed,
                            setups[k].weapons ? " weapons" : "",
                            setups[k].track_items ? "" : " no-track-items", t < 0 ? "FAULT: " : "",
                            detail.c_str());
            if (t < 0)
                ok = false;
            else if (t > worst)
                worst = t;

            if (want_paths) {
                track_grid g;
                read_map_file(file, g);
                rule_report plan = check_track(g);
                rgb_image img = track_picture(g, 6, &plan);
                const uint32_t colours[MAX_CARS] = {0xff3030, 0x30ff30, 0x3080ff,
                                                    0xff8000, 0x00ffff, 0xffffff};
                for (int c = 0; c < MAX_CARS; c++) draw_path(img, 6, paths[c], colours[c]);
                std::string base = file.substr(file.find_last_of('/') + 1);
                base = base.substr(0, base.rfind('.'));
                write_png(trace + "/" + base + "_paths.png", img);
            }
        }
        std::printf("%s: %s in %zu races, slowest car %.1f s for %d laps (bound %.0f s)\n",
                    file.c_str(), ok ? "every car finished" : "BROKEN", setups.size(), worst / 40.0,
                    laps, max_ticks / 40.0);
        if (!ok) failures++;
    }
    return failures ? 1 : 0;
}
END_OF_MAIN()
