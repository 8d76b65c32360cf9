// Fuzzes the track map loader: any bytes as a track file must load or be refused without reading
// or writing outside the map, and the tile probe on the result stays on the grid. Built with
// clang's libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "engine/map_class.h"

namespace {

// The track file each input is written to; removed when the fuzzer exits.
struct scratch_file {
    std::string path = "fuzz_load_map_" + std::to_string(getpid()) + ".map";
    ~scratch_file() { remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const scratch_file scratch;
    const std::string& path = scratch.path;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);

    static map_class m;
    m.init_tile_stuff("racer2");
    const int code = m.load_map(path.c_str());
    if (code != 0 && code != 2) __builtin_trap();

    // Probe boxes taken from the input, around and beyond the map's edges.
    for (size_t i = 0; i + 5 <= size && i < 64; i += 5) {
        const int x = (data[i] << 8 | data[i + 1]) - 8000;
        const int y = (data[i + 2] << 8 | data[i + 3]) - 8000;
        m.tile_collision(x, y, 32, 32, data[i + 4] * 2 - 128);
    }
    return 0;
}
