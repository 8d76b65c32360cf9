// Track grids as Tiled map text, in the layout Tiled itself saves (so a map that Tiled re-saves
// differs only where the modder changed it).
#include "tiled_export.h"

#include <zlib.h>

namespace {

// The ids of the layer row by row, top to bottom (the grid is column first), as Tiled stores
// them: 32-bit little-endian.
std::string id_bytes(const track_grid& g) {
    // Each id is written as its low byte followed by three zero bytes. tmx_text checks every cell
    // against TILED_LAST_TILE before this runs, so the low byte holds the whole id. Example: tile
    // 37 becomes the bytes 25 00 00 00 in hex.
    std::string bytes;
    bytes.reserve(GRID * GRID * 4);
    for (int y = 0; y < GRID; y++)
        for (int x = 0; x < GRID; x++) bytes.append({static_cast<char>(g.t[x][y]), 0, 0, 0});
    return bytes;
}

std::string csv(const track_grid& g) {
    // The text starts and ends on a newline inside <data>. Every id except the very last is
    // followed by a comma, so each row except the last ends with one. For the last cell, (GRID -
    // 1, GRID - 1), the test x + 1 < GRID || y + 1 < GRID is false.
    std::string s = "\n";
    for (int y = 0; y < GRID; y++) {
        for (int x = 0; x < GRID; x++) {
            s += std::to_string(g.t[x][y]);
            if (x + 1 < GRID || y + 1 < GRID) s += ',';
        }
        s += '\n';
    }
    return s;
}

// Tiled's zlib data: one zlib stream of the id bytes.
std::string zlib_pack(const std::string& bytes) {
    // compressBound gives the largest size compress2 can produce, so one call is enough. compress2
    // then writes the actual size back into size.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), Z_BEST_COMPRESSION);
    out.resize(size);
    return out;
}

}  // namespace

// Each pass packs up to three bytes into the top 24 bits of v and writes four characters, with '='
// standing in for each missing byte. Example: the single byte 'A' (0x41) gives v = 0x410000, whose
// first two 6-bit groups are 16 and 16, so the output is "QQ==". Empty input gives an empty
// string.
std::string base64_encode(const std::string& bytes) {
    static const char abc[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= static_cast<uint8_t>(bytes[i + 2]);
        out += abc[v >> 18 & 63];
        out += abc[v >> 12 & 63];
        out += n > 1 ? abc[v >> 6 & 63] : '=';
        out += n > 2 ? abc[v & 63] : '=';
    }
    return out;
}

bool tmx_text(const track_grid& g, tiled_encoding encoding, std::string& out, std::string& error) {
    // Every cell is checked before any text is built, so out is left untouched when this returns
    // false.
    for (int y = 0; y < GRID; y++)
        for (int x = 0; x < GRID; x++)
            if (g.t[x][y] > TILED_LAST_TILE) {
                error = "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " +
                        std::to_string(g.t[x][y]) + ", which is neither a tile (0 to 36) nor " +
                        "a checkpoint (37 to " + std::to_string(TILED_LAST_TILE) + ")";
                return false;
            }
    const std::string size = std::to_string(GRID), cell = std::to_string(CELL);
    out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The map has one layer, with id 1, and no objects, hence nextlayerid 2 and nextobjectid 1.
    out += "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" +
           size + "\" height=\"" + size + "\" tilewidth=\"" + cell + "\" tileheight=\"" + cell +
           "\" infinite=\"0\" nextlayerid=\"2\" nextobjectid=\"1\">\n";
    // A firstgid of 1 makes each cell's id equal the game's tile number, so the layer data can be
    // written straight from g.
    out += " <tileset firstgid=\"1\" source=\"" + std::string(TILED_TILESET_FILE) + "\"/>\n";
    out += " <layer id=\"1\" name=\"" + std::string(TILED_LAYER_NAME) + "\" width=\"" + size +
           "\" height=\"" + size + "\">\n";
    switch (encoding) {
        case tiled_encoding::csv:
            out += "  <data encoding=\"csv\">" + csv(g) + "</data>\n";
            break;
        case tiled_encoding::base64:
            // The encoded text sits on its own indented line between the tags.
            out +=
                "  <data encoding=\"base64\">\n   " + base64_encode(id_bytes(g)) + "\n  </data>\n";
            break;
        case tiled_encoding::base64_zlib:
            out += "  <data encoding=\"base64\" compression=\"zlib\">\n   " +
                   base64_encode(zlib_pack(id_bytes(g))) + "\n  </data>\n";
            break;
    }
    out += " </layer>\n</map>\n";
    return true;
}

std::string tsx_text() {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // tilecount is TILED_TILE_COUNT, even though the picture is rounded up to whole rows of
    // TILED_COLUMNS.
    s += "<tileset version=\"1.8\" name=\"" + std::string(TILED_TILESET_NAME) +
         "\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"" + std::to_string(TILED_TILE_COUNT) +
         "\" columns=\"" + std::to_string(TILED_COLUMNS) + "\">\n";
    s += " <image source=\"" + std::string(TILED_TILESET_IMAGE) + "\" width=\"" +
         std::to_string(TILED_IMAGE_WIDTH) + "\" height=\"" + std::to_string(TILED_IMAGE_HEIGHT) +
         "\"/>\n";
    // Tiled lists a tile's properties by name.
    for (int tile = 1; tile <= TILED_LAST_TILE; tile++) {
        // Tile ids inside a tileset count from 0, so tile number t is entry t - 1.
        s += " <tile id=\"" + std::to_string(tile - 1) + "\">\n  <properties>\n";
        s += "   <property name=\"kind\" value=\"" + std::string(tiled_tile_kind(tile)) + "\"/>\n";
        s += "   <property name=\"name\" value=\"" + tiled_tile_name(tile) + "\"/>\n";
        s += "   <property name=\"number\" type=\"int\" value=\"" + std::to_string(tile) + "\"/>\n";
        s += "  </properties>\n </tile>\n";
    }
    s += "</tileset>\n";
    return s;
}
