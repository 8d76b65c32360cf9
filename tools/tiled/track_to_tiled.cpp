// Exports tracks as Tiled maps, for modders who edit maps in Tiled:
//   track_to_tiled TRACK.DAT OUT_DIR [--encoding csv|base64|zlib] FILE.map|FILE.trk...
// Each FILE becomes OUT_DIR/<name>.tmx (one tile layer, CSV unless asked otherwise), all over
// one tileset written beside them: zoomvale.tsx and its picture zoomvale.png, the tiles of
// TRACK.DAT in the game's palette followed by the checkpoint markers, which the game never
// draws (the race turns them into asphalt) but a modder must see: asphalt with a frame and the
// checkpoint's number.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data_index.h"
#include "png_file.h"
#include "tiled_export.h"
#include "track_source.h"

namespace {

// The palette entry nearest to a colour (0..63 per channel), never 0: index 0 is the colour
// every sprite treats as see-through.
int nearest(const RGB* pal, int r, int g, int b) {
    int best = 1, best_d = 1 << 30;
    for (int i = 1; i < 256; i++) {
        const int d = (pal[i].r - r) * (pal[i].r - r) + (pal[i].g - g) * (pal[i].g - g) +
                      (pal[i].b - b) * (pal[i].b - b);
        if (d < best_d) best = i, best_d = d;
    }
    return best;
}

// Tile k of the tileset picture: the track.dat tile, or for a checkpoint the asphalt tile with a
// magenta frame, "CP" and its number in white on a dark band.
void draw_tileset(DATAFILE* dat, BITMAP* sheet) {
    const RGB* pal = static_cast<const RGB*>(dat[TRACK_PALETTE].dat);
    const int frame = nearest(pal, 63, 0, 63), ink = nearest(pal, 63, 63, 63),
              band = nearest(pal, 4, 4, 6);
    clear_to_color(sheet, 0);
    for (int tile = T_ASPHALT; tile <= TILED_LAST_TILE; tile++) {
        const int x = (tile - 1) % TILED_COLUMNS * CELL, y = (tile - 1) / TILED_COLUMNS * CELL;
        const int picture = tile <= T_LAST_PICTURE ? tile : T_ASPHALT;
        blit(static_cast<BITMAP*>(dat[picture].dat), sheet, 0, 0, x, y, CELL, CELL);
        if (tile <= T_LAST_PICTURE) continue;
        rect(sheet, x, y, x + CELL - 1, y + CELL - 1, frame);
        rect(sheet, x + 1, y + 1, x + CELL - 2, y + CELL - 2, frame);
        rectfill(sheet, x + 3, y + 4, x + CELL - 4, y + 27, band);
        textout_centre_ex(sheet, font, "CP", x + CELL / 2, y + 6, ink, -1);
        textout_centre_ex(sheet, font, std::to_string(tile - T_FIRST_CHECKPOINT).c_str(),
                          x + CELL / 2, y + 18, ink, -1);
    }
}

bool write_text(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

bool write_tileset(DATAFILE* dat, const std::string& out_dir) {
    BITMAP* sheet = create_bitmap(TILED_IMAGE_WIDTH, TILED_IMAGE_HEIGHT);
    draw_tileset(dat, sheet);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < sheet->h; y++)
        pixels.insert(pixels.end(), sheet->line[y], sheet->line[y] + sheet->w);
    destroy_bitmap(sheet);

    // The colours the game shows for its 6-bit palette entries.
    const RGB* pal = static_cast<const RGB*>(dat[TRACK_PALETTE].dat);
    uint8_t colours[256 * 3];
    for (int i = 0; i < 256; i++) {
        colours[i * 3] = static_cast<uint8_t>(_rgb_scale_6[pal[i].r]);
        colours[i * 3 + 1] = static_cast<uint8_t>(_rgb_scale_6[pal[i].g]);
        colours[i * 3 + 2] = static_cast<uint8_t>(_rgb_scale_6[pal[i].b]);
    }
    std::string error;
    const std::string png = out_dir + "/" + TILED_TILESET_IMAGE;
    if (!write_indexed_png(png, TILED_IMAGE_WIDTH, TILED_IMAGE_HEIGHT, pixels.data(), colours,
                           error)) {
        std::fprintf(stderr, "%s: cannot be written: %s\n", png.c_str(), error.c_str());
        return false;
    }
    const std::string tsx = out_dir + "/" + TILED_TILESET_FILE;
    if (!write_text(tsx, tsx_text())) {
        std::fprintf(stderr, "%s: cannot be written\n", tsx.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(
            stderr, "use: %s TRACK.DAT OUT_DIR [--encoding csv|base64|zlib] FILE.map|FILE.trk...\n",
            argv[0]);
        return 2;
    }
    const std::string dat_path = argv[1], out_dir = argv[2];
    tiled_encoding encoding = tiled_encoding::csv;
    std::vector<std::string> files;
    for (int i = 3; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--encoding" && i + 1 < argc) {
            const std::string e = argv[++i];
            if (e == "csv")
                encoding = tiled_encoding::csv;
            else if (e == "base64")
                encoding = tiled_encoding::base64;
            else if (e == "zlib")
                encoding = tiled_encoding::base64_zlib;
            else {
                std::fprintf(stderr, "the encoding is csv, base64 or zlib, not %s\n", e.c_str());
                return 2;
            }
        } else {
            files.push_back(a);
        }
    }

    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    DATAFILE* dat = load_datafile(dat_path.c_str());
    if (!dat) {
        std::fprintf(stderr, "%s: cannot be loaded\n", dat_path.c_str());
        return 1;
    }
    int failures = write_tileset(dat, out_dir) ? 0 : 1;
    unload_datafile(dat);

    for (const std::string& file : files) {
        track_grid g;
        std::string error, tmx;
        if (!load_track_file(file, g, error) || !tmx_text(g, encoding, tmx, error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            failures++;
            continue;
        }
        std::string base = file.substr(file.find_last_of('/') + 1);
        base = base.substr(0, base.rfind('.'));
        const std::string out = out_dir + "/" + base + ".tmx";
        if (!write_text(out, tmx)) {
            std::fprintf(stderr, "%s: cannot be written\n", out.c_str());
            failures++;
        }
    }
    return failures ? 1 : 0;
}
END_OF_MAIN()
