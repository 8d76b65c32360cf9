// The track map's per-frame and per-tick work: drawing one 640 x 480 view's tile range (22 x 17
// tiles, the most a view shows) into its tile buffer, the tile probe the car code calls for
// every car every tick, and loading a track file. Uses track.dat and track19.map when they have
// been built, else stand-in tiles on a map of alternating tiles.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/map_class.h"

namespace {

struct tile_set {
    DATAFILE* loaded = nullptr;
    std::vector<DATAFILE> stand_in;

    tile_set() {
        loaded = load_datafile(game_file("track.dat").c_str());
        if (loaded) return;
        stand_in.push_back({nullptr, DAT_PALETTE, 0, nullptr});
        for (int t = 1; t <= 36; t++) {
            BITMAP* b = create_bitmap(32, 32);
            clear_to_color(b, t);
            stand_in.push_back({b, DAT_BITMAP, 0, nullptr});
        }
        stand_in.push_back({nullptr, DAT_END, 0, nullptr});
    }
    DATAFILE* tiles() { return loaded ? loaded : stand_in.data(); }
};

map_class& bench_map() {
    static map_class m;
    static bool ready = false;
    if (!ready) {
        m.init_tile_stuff("racer2");
        if (m.load_map(game_file("track19.map").c_str()) != 0)
            for (int x = 0; x < MAP_TILES; x++)
                for (int y = 0; y < MAP_TILES; y++) m.tile_map[x][y] = (x + y) % 2 ? 1 : 10;
        ready = true;
    }
    return m;
}

// Walks a 640 x 480 view's tile range (plus a tile of margin each way) across the map so that
// every kind of tile gets drawn, timing `draw` on each.
template <typename view_draw>
void walk_views(benchmark::State& state, view_draw draw) {
    static tile_set tiles;
    map_class& m = bench_map();
    BITMAP* buffer = create_bitmap(640 + 64, 480 + 64);
    int x = 0;
    for (auto _ : state) {
        const int tx = x % (MAP_TILES - 21), ty = (x / 7) % (MAP_TILES - 16);
        count_begin();
        draw(m, tiles.tiles(), buffer, tx, ty);
        count_end();
        benchmark::DoNotOptimize(buffer->line[0][0]);
        x += 3;
    }
    destroy_bitmap(buffer);
}

void BM_draw_tile_map_view(benchmark::State& state) {
    walk_views(state, [](map_class& m, DATAFILE* tiles, BITMAP* buffer, int tx, int ty) {
        clear_bitmap(buffer);
        m.draw_tile_map(tiles, buffer, tx, ty, tx + 22, ty + 17);
    });
}
BENCHMARK(BM_draw_tile_map_view)->Unit(benchmark::kMicrosecond);

// The same ranges as opaque rows where the tiles allow (what the race draws).
void BM_fill_tile_map_view(benchmark::State& state) {
    walk_views(state, [](map_class& m, DATAFILE* tiles, BITMAP* buffer, int tx, int ty) {
        m.fill_tile_map(tiles, buffer, tx, ty, tx + 22, ty + 17);
    });
}
BENCHMARK(BM_fill_tile_map_view)->Unit(benchmark::kMicrosecond);

void BM_tile_collision(benchmark::State& state) {
    map_class& m = bench_map();
    int i = 0, sum = 0;
    for (auto _ : state) {
        count_begin();
        sum += m.tile_collision((i * 37) % 4800, (i * 91) % 4800, 32, 32, i & 255);
        count_end();
        i++;
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_tile_collision);

void BM_load_map(benchmark::State& state) {
    map_class m;
    m.init_tile_stuff("racer2");
    const std::string path = game_file("track19.map");
    for (auto _ : state) {
        count_begin();
        benchmark::DoNotOptimize(m.load_map(path.c_str()));
        count_end();
    }
}
BENCHMARK(BM_load_map)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!start_headless_allegro()) return 2;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    report_counted_passes();
    return 0;
}
END_OF_MAIN()
