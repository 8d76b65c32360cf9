// Tracks as Tiled maps: every layer encoding Tiled writes reads back cell for cell (column and
// row the right way round), the exporter refuses numbers the tileset lacks, each tile tells its
// kind, and every kind of broken file is refused with an error that names what and where.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "tiled_export.h"
#include "tiled_format.h"
#include "tiled_import.h"

namespace {

// Grass everywhere, with one tile `mark` at (x, y): the only place its number shows in the CSV.
track_grid marked_grid(int x, int y, int mark) {
    // Cells are indexed t[x][y], column first; grass fills every cell before the mark goes in.
    track_grid g;
    for (auto& col : g.t)
        for (uint8_t& v : col) v = T_GRASS;
    g.t[x][y] = static_cast<uint8_t>(mark);
    return g;
}

std::string export_text(const track_grid& g, tiled_encoding e = tiled_encoding::csv) {
    std::string text, error;
    // A refused export is reported as a test failure, and text is returned as tmx_text left it.
    EXPECT_TRUE(tmx_text(g, e, text, error)) << error;
    return text;
}

// `text` with its first `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced; when from is missing, the failure is recorded and the
    // text comes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// `text` with its layer's <data> element replaced.
std::string with_data(const std::string& text, const std::string& data) {
    // The whole element, tags included, is swapped: 7 is the length of "</data>".
    const size_t a = text.find("<data"), b = text.find("</data>") + 7;
    return text.substr(0, a) + data + text.substr(b);
}

// The 90000 bytes of 150 x 150 ids, all `id`.
std::string id_bytes(uint32_t id, size_t cells = GRID * GRID) {
    // Each id goes in as four bytes, least significant first, so 150 x 150 cells make 90000 bytes;
    // 0x0102 becomes 02 01 00 00.
    std::string b;
    for (size_t i = 0; i < cells; i++)
        b.append({static_cast<char>(id), static_cast<char>(id >> 8), static_cast<char>(id >> 16),
                  static_cast<char>(id >> 24)});
    return b;
}

std::string zlib_packed(const std::string& bytes) {
    // compressBound sizes the buffer for the worst case, compress stores the packed length in n,
    // and the string is cut to that length.
    uLongf n = compressBound(bytes.size());
    std::string out(n, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(bytes.data()),
             bytes.size());
    out.resize(n);
    return out;
}

}  // namespace

TEST(tiled, every_encoding_reads_back_cell_for_cell) {
    // Every number the tileset has, none in a place symmetric to another's.
    track_grid g;
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++) g.t[x][y] = static_cast<uint8_t>((x * 7 + y * 3) % 107);
    for (tiled_encoding e :
         {tiled_encoding::csv, tiled_encoding::base64, tiled_encoding::base64_zlib}) {
        track_grid back;
        std::vector<std::string> errors;
        ASSERT_TRUE(read_tmx(export_text(g, e), back, errors))
            << static_cast<int>(e) << ": " << (errors.empty() ? "" : errors[0]);
        // memcmp covers the whole grid at once, so one wrong cell fails the encoding.
        EXPECT_EQ(std::memcmp(back.t, g.t, sizeof g.t), 0) << static_cast<int>(e);
    }
    // The layer is stored row by row: the mark at column 3, row 7 is the 1054th id.
    const std::string csv = export_text(marked_grid(3, 7, T_OIL));
    // data is the first character after the '>' that closes the <data ...> tag.
    const size_t data = csv.find('>', csv.find("<data")) + 1;
    size_t commas = 0;
    // Only grass surrounds the mark, so ",33," appears once; the commas before the one opening it
    // separate the ids ahead of the mark, and commas + 1 counts those ids: 7 * 150 + 3 = 1053 for
    // row 7, column 3.
    for (size_t i = data; i < csv.find(",33,"); i++) commas += csv[i] == ',';
    EXPECT_EQ(commas + 1, 7u * GRID + 3);
}

TEST(tiled, reads_a_tileset_that_starts_past_id_1) {
    // Tiled numbers a map's tilesets on from wherever the first one ended.
    std::string text = export_text(marked_grid(5, 6, 37));
    // With firstgid 11 every stored id is the tile number plus 10, so the layer is rewritten in
    // Base64 with grass as T_GRASS + 10 and the mark as 47 at byte (6 * 150 + 5) * 4 = 3620,
    // column 5 of row 6.
    text = replaced(text, "firstgid=\"1\"", "firstgid=\"11\"");
    text = with_data(
        text, "<data encoding=\"base64\">" +
                  base64_encode(
                      id_bytes(T_GRASS + 10).replace((6 * GRID + 5) * 4, 4, id_bytes(37 + 10, 1))) +
                  "</data>");
    track_grid g;
    std::vector<std::string> errors;
    ASSERT_TRUE(read_tmx(text, g, errors)) << errors[0];
    // Reading subtracts the offset again; the transposed cell (6, 5) staying grass shows column
    // and row were not swapped.
    EXPECT_EQ(g.t[5][6], 37);
    EXPECT_EQ(g.t[6][5], T_GRASS);
}

TEST(tiled, export_refuses_numbers_past_the_last_checkpoint) {
    std::string text, error;
    // TILED_LAST_TILE is still exported, and one past it is refused with an error naming the cell
    // and the value, 107.
    EXPECT_TRUE(tmx_text(marked_grid(4, 9, TILED_LAST_TILE), tiled_encoding::csv, text, error));
    EXPECT_FALSE(
        tmx_text(marked_grid(4, 9, TILED_LAST_TILE + 1), tiled_encoding::csv, text, error));
    EXPECT_NE(error.find("cell (4, 9) holds 107"), std::string::npos) << error;
}

// Tile numbers come in ranges and the cases check their ends: 1 to 9 road, 10 to 17 slow ground,
// 21 to 24 ramps, 25 to 32 boosters, and 37 to 106 checkpoints named from 0 to 69; 0 and 107 have
// neither kind nor name.
TEST(tiled, each_tile_tells_its_kind_and_name) {
    const struct {
        int tile;
        const char* kind;
        const char* name;
    } cases[] = {
        {0, "", ""},
        {1, "road", "asphalt"},
        {9, "road", "chequer"},
        {10, "slow ground", "grass"},
        {17, "slow ground", "gravel"},
        {18, "scenery", "bushes"},
        {19, "scenery", "rocks"},
        {20, "start", "start"},
        {21, "ramp", "ramp_up"},
        {24, "ramp", "ramp_left"},
        {25, "booster", "arrow_up"},
        {32, "booster", "chevron_left"},
        {33, "oil", "oil"},
        {34, "water", "water"},
        {35, "bumper", "bumper"},
        {36, "glue", "glue"},
        {37, "checkpoint", "checkpoint 0"},
        {106, "checkpoint", "checkpoint 69"},
        {107, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(tiled_tile_kind(c.tile), c.kind) << c.tile;
        EXPECT_EQ(tiled_tile_name(c.tile), c.name) << c.tile;
    }
    // Every tile of the tileset carries its properties.
    const std::string tsx = tsx_text();
    // The tileset numbers its tiles from 0, so tile id 105 carries the number 106, the last
    // checkpoint.
    EXPECT_NE(tsx.find("<tile id=\"105\">\n  <properties>\n   <property name=\"kind\" "
                       "value=\"checkpoint\"/>\n   <property name=\"name\" value=\"checkpoint "
                       "69\"/>\n   <property name=\"number\" type=\"int\" value=\"106\"/>"),
              std::string::npos);
}

TEST(tiled, broken_files_are_refused_with_what_and_where) {
    // The mark (oil, 33) sits at column 5, row 2.
    const std::string good = export_text(marked_grid(5, 2, T_OIL));
    const std::string layer = "<layer id=\"1\" name=\"track\" width=\"150\" height=\"150\">";
    const std::string map_tag = "width=\"150\" height=\"150\" tilewidth=\"32\" tileheight=\"32\"";
    const std::string zlib_ids = base64_encode(zlib_packed(id_bytes(T_GRASS)));
    std::string many_bad = good;
    // Each "10,10," starting before offset 2000 becomes "10,2147483658,"; at += 14 steps past the
    // 14 inserted characters so the same spot is not matched again, and the run leaves many bad
    // cells near the start of the layer.
    for (size_t at = 0; (at = many_bad.find("10,10,", at)) != std::string::npos && at < 2000;)
        many_bad.replace(at, 6, "10,2147483658,"), at += 14;

    // Each case pairs a broken text with part of the error it must produce: CSV one short drops
    // the last id to leave 22499 of 22500, Base64 short drops the first id's 4 bytes to leave
    // 89996 of 90000, and zlib short packs 100 ids, 400 bytes.
    const struct {
        const char* what;
        std::string text;
        const char* error;
    } cases[] = {
        {"not XML", good.substr(0, 400), "the file is not well-formed XML: XML_ERROR"},
        {"not a map", "<tileset name=\"zoomvale\"/>", "not a Tiled map: it holds <tileset>"},
        {"isometric", replaced(good, "orthogonal", "isometric"),
         "the map is \"isometric\", not orthogonal"},
        {"too small", replaced(good, map_tag, replaced(map_tag, "width=\"150\"", "width=\"100\"")),
         "the map is 100 x 150 tiles, not 150 x 150"},
        {"small tiles",
         replaced(good, "tilewidth=\"32\" tileheight=\"32\"", "tilewidth=\"16\" tileheight=\"16\""),
         "the map's tiles are 16 x 16 pixels, not 32 x 32"},
        {"size not a number", replaced(good, "height=\"150\" tilewidth", "height=\"x\" tilewidth"),
         "the map's height \"x\" is not a whole number"},
        {"infinite", replaced(good, "infinite=\"0\"", "infinite=\"1\""), "the map is infinite"},
        {"foreign tileset",
         replaced(good, "<layer",
                  "<tileset firstgid=\"107\" source=\"../forest/trees.tsx\"/>\n<layer"),
         "tileset \"../forest/trees.tsx\" is not the game's"},
        {"no tileset", replaced(good, "<tileset firstgid=\"1\" source=\"zoomvale.tsx\"/>", ""),
         "the map does not use the game's tileset zoomvale.tsx"},
        {"second tile layer",
         replaced(good, "</map>",
                  "<layer id=\"2\" name=\"decals\" width=\"150\" height=\"150\">"
                  "<data encoding=\"csv\">1</data></layer></map>"),
         "layer \"decals\" is a second tile layer"},
        {"object layer", replaced(good, "</map>", "<objectgroup id=\"2\" name=\"cars\"/></map>"),
         "layer \"cars\" is an object layer"},
        {"no tile layer", good.substr(0, good.find(" <layer")) + "</map>",
         "the map has no tile layer"},
        {"layer too short",
         replaced(good, layer, replaced(layer, "height=\"150\"", "height=\"100\"")),
         "layer \"track\" is 150 x 100 tiles, not 150 x 150"},
        {"XML tiles", with_data(good, "<data><tile gid=\"1\"/></data>"),
         "layer \"track\" is stored as XML elements; choose CSV"},
        {"gzip", with_data(good, "<data encoding=\"base64\" compression=\"gzip\">AAAA</data>"),
         "layer \"track\" is stored as \"base64\" with \"gzip\"; choose CSV"},
        {"chunks", with_data(good, "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/></data>"),
         "layer \"track\" is stored in chunks"},
        {"CSV one short", replaced(good, "10,10\n</data>", "10\n</data>"),
         "layer \"track\" holds 22499 tile ids, not 22500"},
        {"CSV word", replaced(good, ",33,", ",x7,"),
         "layer \"track\", cell (5, 2): \"x7\" is not a tile id"},
        {"CSV past the tileset", replaced(good, ",33,", ",107,"),
         "layer \"track\", cell (5, 2): tile id 107 is none of the game's tiles (0 for no tile, "
         "or 1 to 106)"},
        {"flipped", replaced(good, ",33,", ",2147483681,"),
         "layer \"track\", cell (5, 2): the tile (id 33) is flipped or rotated"},
        {"Base64 character", with_data(good, "<data encoding=\"base64\">AAA!</data>"),
         "layer \"track\": its Base64 data has \"!\" at character 4"},
        {"Base64 cut", with_data(good, "<data encoding=\"base64\">AAAAA</data>"),
         "its Base64 data ends in the middle of a byte"},
        {"Base64 short",
         with_data(good,
                   "<data encoding=\"base64\">" + base64_encode(id_bytes(1).substr(4)) + "</data>"),
         "layer \"track\" holds 89996 bytes of tile ids, not 90000"},
        {"zlib broken",
         with_data(good, "<data encoding=\"base64\" compression=\"zlib\">" +
                             base64_encode("not zlib at all") + "</data>"),
         "layer \"track\" has broken zlib data"},
        {"zlib cut",
         with_data(good, "<data encoding=\"base64\" compression=\"zlib\">" +
                             base64_encode(zlib_packed(id_bytes(1)).substr(0, 40)) + "</data>"),
         "layer \"track\" ends inside its zlib data"},
        {"zlib too long",
         with_data(good, "<data encoding=\"base64\" compression=\"zlib\">" +
                             base64_encode(zlib_packed(id_bytes(1) + "more")) + "</data>"),
         "layer \"track\" unpacks to more than 90000 bytes"},
        {"zlib short",
         with_data(good, "<data encoding=\"base64\" compression=\"zlib\">" +
                             base64_encode(zlib_packed(id_bytes(1, 100))) + "</data>"),
         "layer \"track\" holds 400 bytes of tile ids, not 90000"},
        {"many bad cells", many_bad, "more cells hold tiles the game cannot use"},
    };
    for (const auto& c : cases) {
        track_grid g;
        std::vector<std::string> errors;
        // The errors are joined and searched for the expected text, so a case passes whatever
        // other errors come with it, as long as reading fails.
        EXPECT_FALSE(read_tmx(c.text, g, errors)) << c.what;
        std::string all;
        for (const std::string& e : errors) all += e + "\n";
        EXPECT_NE(all.find(c.error), std::string::npos) << c.what << ":\n" << all;
    }
    // The good file and a good zlib layer pass, so the cases fail for their own fault.
    track_grid g;
    std::vector<std::string> errors;
    EXPECT_TRUE(read_tmx(good, g, errors));
    // zlib_ids packs a full grass layer, so this shows that the zlib path accepts correct data.
    EXPECT_TRUE(read_tmx(
        with_data(good, "<data encoding=\"base64\" compression=\"zlib\">" + zlib_ids + "</data>"),
        g, errors));
}
