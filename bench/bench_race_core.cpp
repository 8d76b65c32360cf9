// The race core's speed: one logic tick of a six-car race with the object pool full, and a
// whole three-lap six-car headless race on a shipped track (the oval test track when the game
// folder has no tracks). Targets: a tick well under 20 us, a whole race under 0.25 s.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstdio>
#include <string>

#include "engine/map_class.h"
#include "race/game.h"
#include "race/simulation.h"
#include "race/weapons.h"
#include "tests/unit/race_fixtures.h"

namespace {

std::string shipped_track(int n) {
    return game_file("track" + std::to_string(n) + ".map");
}

bool have_track(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// Options for a race on track n, or on the oval when it is missing.
sim_options race_on(int n, const std::string& path) {
    sim_options o;
    if (have_track(path)) {
        o.track_file = path.c_str();
    } else {
        build_oval_track(race_track);
        o.map_loaded = true;
    }
    (void)n;
    return o;
}

// Mines on every road cell of a coarse grid until all 25 slots are taken: nothing frees them
// unless a car hits one, so the pool stays busy for the whole run.
void fill_pool(race_state& rs) {
    for (int x = 4; x < MAP_TILES; x += 7)
        for (int y = 4; y < MAP_TILES; y += 7)
            if (race_track.tile_map[x][y] >= 1 && race_track.tile_map[x][y] <= 9)
                spawn_sprite(POOL_SIZE, rs.obj, x * 32, y * 32, 0, 0, 0, OBJ_MINE, 5);
    for (int i = 0; i < POOL_SIZE; i++)
        if (rs.obj[i].state == 0)
            spawn_sprite(POOL_SIZE, rs.obj, 16 * i, 4700, 0, 0, 0, OBJ_MINE, 5);
}

// One tick of six cars under way; with the pool full (arg 1) or empty (arg 0).
void BM_race_tick(benchmark::State& state) {
    const std::string path = shipped_track(1);
    sim_options o = race_on(1, path);
    o.weapons = true;
    o.countdown = false;
    int status = 0;
    sim_run* run = sim_begin(o, status);
    if (!run) {
        state.SkipWithError("the race cannot start");
        return;
    }
    for (int t = 0; t < 200; t++) sim_tick(*run);  // the field under way
    if (state.range(0))
        fill_pool(*run->rs);
    else
        for (sprite& slot : run->rs->obj) slot.deystroy();
    // Ticks from this snapshot; the working set is copied back every 400 ticks (untimed), so
    // the pool stays full and the cars keep racing.
    const race_state snapshot = *run->rs;
    long n = 0;
    for (auto _ : state) {
        count_begin();
        sim_tick(*run);
        count_end();
        if (++n % 400 == 0) {
            state.PauseTiming();
            *run->rs = snapshot;
            state.ResumeTiming();
        }
    }
    int busy = 0;
    for (const sprite& s : run->rs->obj) busy += s.state != 0;
    state.counters["pool_in_use"] = busy;
    *run->rs = snapshot;
    sim_end(run, nullptr);
}
BENCHMARK(BM_race_tick)->Arg(1)->Arg(0);

void BM_whole_race(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string path = shipped_track(n);
    long ticks = 0;
    for (auto _ : state) {
        sim_options o = race_on(n, path);
        sim_result r;
        if (simulate_race(o, r) != SIM_OK || !r.all_finished) {
            state.SkipWithError("the field did not finish");
            return;
        }
        ticks = r.ticks;
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    state.SetLabel(have_track(path) ? "track" + std::to_string(n) + ".map" : "oval");
}
BENCHMARK(BM_whole_race)->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!start_headless_allegro()) return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    report_counted_passes();
    return 0;
}
END_OF_MAIN()
