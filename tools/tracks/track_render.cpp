// Renders tracks with the real tile pictures of track.dat, the way a race shows them: checkpoint
// markers turned into asphalt, drawn by the game's own map drawing, with the race mini-map in the
// corner. Writes one PNG per track:
//   track_render TRACK.DAT OUT_DIR [--scale N] [--no-items] FILE.map...
// N is the picture's pixels per tile (default 8: a 1200 x 1200 picture).
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data_index.h"
#include "engine/map_class.h"
#include "track_picture.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "use: %s TRACK.DAT OUT_DIR [--scale N] [--no-items] FILE.map...\n",
                     argv[0]);
        return 2;
    }
    const std::string dat = argv[1], out_dir = argv[2];
    int scale = 8;
    bool items = true;
    std::vector<std::string> files;
    for (int i = 3; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--scale" && i + 1 < argc)
            scale = std::atoi(argv[++i]);
        else if (a == "--no-items")
            items = false;
        else
            files.push_back(a);
    }
    if (scale < 1 || scale > 32 || 32 % scale != 0) {
        std::fprintf(stderr, "the scale must divide 32\n");
        return 2;
    }

    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* tiles = load_datafile(dat.c_str());
    if (!tiles) {
        std::fprintf(stderr, "%s: cannot be loaded\n", dat.c_str());
        return 1;
    }
    const RGB* pal = static_cast<const RGB*>(tiles[TRACK_PALETTE].dat);

    BITMAP* world = create_bitmap(MAP_PIXELS, MAP_PIXELS);
    int failures = 0;
    map_class m;
    m.init_tile_stuff("racer2");
    for (const std::string& file : files) {
        m.clear_map();
        if (m.load_map(file.c_str()) != 0) {
            std::fprintf(stderr, "%s: cannot be loaded\n", file.c_str());
            failures++;
            continue;
        }
        // What the race's set-up does to the map before the first frame.
        for (auto& col : m.tile_map)
            for (unsigned char& t : col) {
                if (t >= T_FIRST_CHECKPOINT) t = 1;
                if (!items && t > T_START) t = 1;
            }

        clear_to_color(world, 0);
        m.draw_tile_map(tiles, world, 0, 0, MAP_TILES, MAP_TILES);
        // The race's mini-map, one pixel per tile, in the lower right corner.
        m.lil_map(world, MAP_PIXELS - 150 * scale / 2 - 8, MAP_PIXELS - 150 * scale / 2 - 8, 1, 1);

        // Each picture pixel is the average of a block of world pixels.
        const int block = 32 / scale, size = MAP_PIXELS / block;
        rgb_image img(size, size);
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) {
                int r = 0, g = 0, b = 0;
                for (int v = 0; v < block; v++)
                    for (int u = 0; u < block; u++) {
                        const RGB& c = pal[getpixel(world, x * block + u, y * block + v)];
                        r += c.r, g += c.g, b += c.b;
                    }
                const int n = block * block;
                // Palette entries are 0..63.
                img.set(x, y,
                        static_cast<uint32_t>(r * 255 / 63 / n) << 16 |
                            static_cast<uint32_t>(g * 255 / 63 / n) << 8 |
                            static_cast<uint32_t>(b * 255 / 63 / n));
            }
        std::string base = file.substr(file.find_last_of('/') + 1);
        base = base.substr(0, base.rfind('.'));
        const std::string png = out_dir + "/" + base + "_tiles.png";
        if (!write_png(png, img)) {
            std::fprintf(stderr, "%s: cannot be written\n", png.c_str());
            failures++;
        }
    }
    destroy_bitmap(world);
    unload_datafile(tiles);
    return failures ? 1 : 0;
}
END_OF_MAIN()
