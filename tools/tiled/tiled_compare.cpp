// Proves an exported track looks in Tiled as it does in the game: compares Tiled's own render of
// the export (tmxrasterizer, one pixel per map pixel) with the game's picture of the same map,
// drawn by the game's map drawing after the race's set-up has turned checkpoint markers into
// asphalt:
//   track_tiled_compare TRACK.DAT TILESET.png FILE.map RENDER.png
// Every pixel must match, except in checkpoint cells, which differ by design: the game never
// draws a marker, Tiled shows the tileset's marker tile (asphalt with a frame and the number),
// and there the render must match that tile instead. Cells with no tile must be left clear.
// Exit status 0 when the pictures agree.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/data_index.h"
#include "engine/map_class.h"
#include "png_file.h"
#include "tiled_export.h"

namespace {

struct picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

bool load(const std::string& path, picture& p) {
    std::string error;
    if (read_rgba_png(path, p.w, p.h, p.rgba, error)) return true;
    std::fprintf(stderr, "%s: cannot be read: %s\n", path.c_str(), error.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "use: %s TRACK.DAT TILESET.png FILE.map RENDER.png\n", argv[0]);
        return 2;
    }
    const std::string map_path = argv[3], render_path = argv[4];
    picture render, tileset;
    if (!load(render_path, render) || !load(argv[2], tileset)) return 1;
    if (render.w != MAP_PIXELS || render.h != MAP_PIXELS) {
        std::fprintf(stderr, "%s: is %d x %d pixels, not %d x %d\n", render_path.c_str(), render.w,
                     render.h, MAP_PIXELS, MAP_PIXELS);
        return 1;
    }
    if (tileset.w != TILED_IMAGE_WIDTH || tileset.h != TILED_IMAGE_HEIGHT) {
        std::fprintf(stderr, "%s: is not the tileset picture\n", argv[2]);
        return 1;
    }

    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* dat = load_datafile(argv[1]);
    if (!dat) {
        std::fprintf(stderr, "%s: cannot be loaded\n", argv[1]);
        return 1;
    }
    const RGB* pal = static_cast<const RGB*>(dat[TRACK_PALETTE].dat);

    static map_class m;
    m.init_tile_stuff("racer2");
    if (m.load_map(map_path.c_str()) != 0) {
        std::fprintf(stderr, "%s: cannot be loaded\n", map_path.c_str());
        return 1;
    }
    // The race's set-up (track items on): markers become asphalt before anything is drawn.
    static unsigned char placed[MAP_TILES][MAP_TILES];
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++) {
            placed[x][y] = m.tile_map[x][y];
            if (tile_is_checkpoint(m.tile_map[x][y])) m.tile_map[x][y] = T_ASPHALT;
        }
    BITMAP* world = create_bitmap(MAP_PIXELS, MAP_PIXELS);
    clear_to_color(world, 0);
    m.draw_tile_map(dat, world, 0, 0, MAP_TILES, MAP_TILES);

    long differ = 0, marker_cells = 0, by_design = 0, marker_wrong = 0;
    int listed = 0;
    for (int cx = 0; cx < MAP_TILES; cx++)
        for (int cy = 0; cy < MAP_TILES; cy++) {
            const int tile = placed[cx][cy];
            const bool marker = tile_is_checkpoint(tile);
            marker_cells += marker;
            long cell_differ = 0;
            for (int v = 0; v < CELL; v++)
                for (int u = 0; u < CELL; u++) {
                    const int x = cx * CELL + u, y = cy * CELL + v;
                    const uint8_t* r = render.at(x, y);
                    const RGB& c = pal[world->line[y][x]];
                    const bool as_game = tile == T_EMPTY
                                             ? r[3] == 0
                                             : r[3] == 255 && r[0] == _rgb_scale_6[c.r] &&
                                                   r[1] == _rgb_scale_6[c.g] &&
                                                   r[2] == _rgb_scale_6[c.b];
                    if (!marker) {
                        cell_differ += !as_game;
                        continue;
                    }
                    by_design += !as_game;
                    const uint8_t* t = tileset.at((tile - 1) % TILED_COLUMNS * CELL + u,
                                                  (tile - 1) / TILED_COLUMNS * CELL + v);
                    marker_wrong += r[0] != t[0] || r[1] != t[1] || r[2] != t[2] || r[3] != t[3];
                }
            differ += cell_differ;
            if (cell_differ && listed++ < 10)
                std::printf("%s: cell (%d, %d), tile %d: %ld pixels differ from the game's\n",
                            map_path.c_str(), cx, cy, tile, cell_differ);
        }
    destroy_bitmap(world);
    unload_datafile(dat);

    std::printf(
        "%s: %d pixels compared, %ld differ from the game's picture outside the %ld "
        "checkpoint cells; in those, %ld pixels differ by design (the marker), %ld differ "
        "from the marker tile\n",
        map_path.c_str(), MAP_PIXELS * MAP_PIXELS, differ, marker_cells, by_design, marker_wrong);
    return differ == 0 && marker_wrong == 0 ? 0 : 1;
}
END_OF_MAIN()
