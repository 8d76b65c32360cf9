// The attract cycle, headless and as fast as the machine goes: the title for its 30 seconds, the
// demo race to its end, "TOP RACERS" for its 5 seconds, and the title again, each screen with
// its real entry (data files loaded, bitmaps created), ticks, frames and exit, as the arcade's
// screen table and the off-screen presentation run them. One iteration is
// one cycle, about 65 seconds of the game's time. The counters show whether memory grows from
// cycle to cycle: the heap in use and the resident size after the last cycle, each compared with
// the end of the first (warm-up) cycle. glibc counts the chunks parked in its per-thread cache
// as in use, so the heap figure is exact only with that cache off:
//   GLIBC_TUNABLES=glibc.malloc.tcache_count=0 ZV_ATTRACT_CYCLES=150 bench_attract
// ZV_ATTRACT_CYCLES sets the number of cycles (20); the game folder is the built one, or
// ZV_GAME_FOLDER (it needs the data files and tracks).
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "arcade/arcade.h"
#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/datafiles.h"
#include "engine/highscores.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/timers.h"

namespace {

long heap_in_use() {
    return static_cast<long>(mallinfo2().uordblks);
}

long resident_kb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// One screen of the arcade's own table, run as the state loop runs it; returns the ticks it took.
long run_state() {
    const long before = offscreen_ticks();
    run_screen(*screen_of(arcade_program.screens, game_state));
    return offscreen_ticks() - before;
}

long one_cycle() {
    long ticks = 0;
    if (game_state != STATE_TITLE) std::abort();
    ticks += run_state();
    if (game_state != STATE_RACE || !demo_mode) std::abort();
    ticks += run_state();
    if (game_state != STATE_HIGH_SCORES) std::abort();
    ticks += run_state();
    return ticks;
}

void BM_attract_cycle(benchmark::State& state) {
    long first_heap = 0, first_rss = 0, ticks = 0;
    long n = 0;
    for (auto _ : state) {
        ticks += one_cycle();
        if (++n == 1) {
            first_heap = heap_in_use();
            first_rss = resident_kb();
        }
    }
    state.counters["game_seconds_per_cycle"] = static_cast<double>(ticks) / n / 40.0;
    state.counters["heap_kb_after_first"] = first_heap / 1024.0;
    state.counters["heap_kb_growth"] = (heap_in_use() - first_heap) / 1024.0;
    state.counters["rss_kb_after_first"] = static_cast<double>(first_rss);
    state.counters["rss_kb_growth"] = static_cast<double>(resident_kb() - first_rss);
}

// What start-up leaves for the state loop, without a window, timers or sound.
bool headless_startup(const char* folder) {
    if (chdir(folder) != 0) return false;
    presentation = &offscreen_presentation;
    edition = arcade_program.rules;
    sound_ok = false;
    mus_ok = false;
    arcade_program.set_up_controls();
    prepare_front_end(arcade_program);
    game_state = STATE_TITLE;
    return race_track.num_maps > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!start_headless_allegro()) return 2;
    const char* folder =
        std::getenv("ZV_GAME_FOLDER") ? std::getenv("ZV_GAME_FOLDER") : ZV_GAME_DIR;
    if (!headless_startup(folder)) {
        std::printf("needs a built game folder (data files and tracks): %s\n", folder);
        return 1;
    }
    const char* env = std::getenv("ZV_ATTRACT_CYCLES");
    int cycles = env ? std::atoi(env) : 20;
    benchmark::RegisterBenchmark("attract_cycle", BM_attract_cycle)
        ->Iterations(cycles > 1 ? cycles : 2)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
