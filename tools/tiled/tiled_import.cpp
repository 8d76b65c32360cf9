// Tiled maps back into track grids. The XML is read by tinyxml2 and zlib data unpacked by zlib;
// what is checked here is that the tiles mean to the game what the modder painted: a layer,
// tileset, flip or id the game has no place for is an error, never dropped. (How Tiled shows a
// layer, its visibility, opacity or offset, does not change the track and is not looked at.)
#include "tiled_import.h"

#include <tinyxml2.h>
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstring>

#include "tiled_format.h"

namespace {

using tinyxml2::XMLElement;

// CELLS is one id per cell of the square grid, and ID_BYTES is four bytes per id; the messages
// give these as 22500 and 90000.
constexpr size_t CELLS = GRID * GRID;
constexpr size_t ID_BYTES = CELLS * 4;
// Cell errors listed one by one before the rest are only counted.
constexpr int LISTED_CELL_ERRORS = 10;

// Added to every error about a layer encoding this reader does not accept.
const char* const formats_we_read =
    "choose CSV, Base64 (uncompressed) or Base64 (zlib compressed) as the tile layer format";

// A null string, such as a missing attribute, is shown as "".
std::string quoted(const char* s) {
    return "\"" + std::string(s ? s : "") + "\"";
}

// Cells are numbered row by row, so i % GRID is x and i / GRID is y. Example: with GRID 150, i =
// 151 is cell (1, 1).
std::string cell_name(size_t i) {
    return "cell (" + std::to_string(i % GRID) + ", " + std::to_string(i / GRID) + ")";
}

// A whole-number attribute; false with an error when it is missing or not a number.
bool int_attr(const XMLElement* e, const char* name, const std::string& owner, int& v,
              std::vector<std::string>& errors) {
    // Presence is checked on its own so that a missing attribute and one that is not a number get
    // different messages.
    const char* s = e->Attribute(name);
    if (!s) {
        errors.push_back(owner + " has no " + name);
        return false;
    }
    if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS) {
        errors.push_back(owner + "'s " + name + " " + quoted(s) + " is not a whole number");
        return false;
    }
    return true;
}

// The map element's own settings: an orthogonal, finite map of 150 x 150 tiles of 32 x 32.
void check_map(const XMLElement* map, std::vector<std::string>& errors) {
    // A missing orientation counts as wrong, just like a different one.
    const char* orientation = map->Attribute("orientation");
    if (!orientation || std::strcmp(orientation, "orthogonal") != 0)
        errors.push_back("the map is " + (orientation ? quoted(orientation) : "of no orientation") +
                         ", not orthogonal");
    // Only an infinite attribute other than "0" is an error; leaving it out is accepted.
    const char* infinite = map->Attribute("infinite");
    if (infinite && std::strcmp(infinite, "0") != 0)
        errors.push_back(
            "the map is infinite; a track is a fixed map of 150 x 150 tiles "
            "(untick Infinite in the map's properties)");
    int w = 0, h = 0, tw = 0, th = 0;
    bool ok = int_attr(map, "width", "the map", w, errors);
    // ok is placed after the call so that the height is still read and checked when the width has
    // already failed; both problems are then reported in one pass.
    ok = int_attr(map, "height", "the map", h, errors) && ok;
    // The size is compared only when both numbers parsed, so a missing attribute does not also
    // produce a bogus size message.
    if (ok && (w != GRID || h != GRID))
        errors.push_back("the map is " + std::to_string(w) + " x " + std::to_string(h) +
                         " tiles, not 150 x 150");
    // ok starts over here, so the tile size is checked even when the map size failed.
    ok = int_attr(map, "tilewidth", "the map", tw, errors);
    ok = int_attr(map, "tileheight", "the map", th, errors) && ok;
    if (ok && (tw != CELL || th != CELL))
        errors.push_back("the map's tiles are " + std::to_string(tw) + " x " + std::to_string(th) +
                         " pixels, not 32 x 32");
}

// Whether a tileset element is the game's own: referred to by its file name (in any folder), or
// embedded under its name. Tiled counts the tileset picture's two blank places after the last
// marker as tiles too, so the tile count tells nothing.
bool our_tileset(const XMLElement* ts, std::string& label) {
    // An external tileset is matched by the part of its path after the last '/'. label keeps the
    // whole path for messages.
    if (const char* source = ts->Attribute("source")) {
        label = source;
        const char* slash = std::strrchr(source, '/');
        return std::strcmp(slash ? slash + 1 : source, TILED_TILESET_FILE) == 0;
    }
    // An embedded tileset has no source and is matched by its name.
    const char* name = ts->Attribute("name");
    label = name ? name : "(unnamed)";
    return name && std::strcmp(name, TILED_TILESET_NAME) == 0;
}

// CSV ids, row by row. Tiled ends every row but the last with a comma; one after the last id is
// let pass too.
void read_csv(const char* text, const std::string& layer, std::vector<uint32_t>& ids,
              std::vector<std::string>& errors) {
    const std::string s = text ? text : "";
    size_t count = 0, pos = 0;
    int bad = 0;
    for (;;) {
        // Each comma-separated word is trimmed of whitespace on both sides. This handles the
        // newlines Tiled puts at the row ends.
        const size_t comma = s.find(',', pos);
        const size_t end = comma == std::string::npos ? s.size() : comma;
        size_t a = pos, b = end;
        while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) a++;
        while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) b--;
        const std::string word = s.substr(a, b - a);
        // An empty word after the last comma ends the list, which is what lets a trailing comma
        // through. An empty word between two commas still counts as a bad cell.
        if (comma == std::string::npos && word.empty()) break;
        uint64_t v = 0;
        // At most 10 digits fit in a uint64_t without overflow. Anything above 0xffffffff is then
        // rejected, since Tiled ids are 32 bits.
        bool number = !word.empty() && word.size() <= 10;
        for (char c : word) {
            number = number && c >= '0' && c <= '9';
            if (number) v = v * 10 + static_cast<unsigned>(c - '0');
        }
        if (!number || v > 0xffffffffu) {
            // Every bad word is counted, but only the first LISTED_CELL_ERRORS are described.
            if (bad++ < LISTED_CELL_ERRORS)
                errors.push_back("layer " + layer + ", " + cell_name(count) + ": " +
                                 quoted(word.substr(0, 12).c_str()) +
                                 " is not a tile id (a whole number)");
        } else if (count < CELLS) {
            ids.push_back(static_cast<uint32_t>(v));
        }
        count++;
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    if (bad > LISTED_CELL_ERRORS)
        errors.push_back("layer " + layer + ": " + std::to_string(bad - LISTED_CELL_ERRORS) +
                         " more cells are not tile ids");
    // count includes bad words, so a layer of the right length with some bad ids gets only the
    // per-cell errors.
    if (count != CELLS)
        errors.push_back("layer " + layer + " holds " + std::to_string(count) +
                         " tile ids, not 22500 (150 x 150)");
}

// Tiled's zlib data: one zlib stream holding exactly the layer's id bytes.
bool unpack_zlib(const std::string& packed, const std::string& layer, std::string& bytes,
                 std::vector<std::string>& errors) {
    // The buffer is one byte larger than the 90000 expected. Longer output is then caught either
    // here, as Z_BUF_ERROR with the buffer full, or by the size check in read_base64.
    bytes.assign(ID_BYTES + 1, '\0');
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        errors.push_back("layer " + layer + ": zlib cannot be started");
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(bytes.data());
    z.avail_out = static_cast<uInt>(bytes.size());
    // All the input and all the output space are handed over at once, so one inflate call with
    // Z_FINISH either reaches the stream end or stops with a reason.
    const int r = inflate(&z, Z_FINISH);
    std::string error;
    // Z_STREAM_END with input left means bytes follow the stream. Z_BUF_ERROR with no output space
    // left means the data unpacks to too much. Z_BUF_ERROR with space left means the input ran out
    // mid-stream. Any other code is reported with zlib's own message when it gives one.
    if (r == Z_STREAM_END && z.avail_in > 0)
        error = "has bytes after the end of its zlib data";
    else if (r == Z_BUF_ERROR && z.avail_out == 0)
        error = "unpacks to more than 90000 bytes (150 x 150 tile ids of 4 bytes)";
    else if (r == Z_BUF_ERROR)
        error = "ends inside its zlib data";
    else if (r != Z_STREAM_END)
        error = std::string("has broken zlib data (") + (z.msg ? z.msg : "zlib error") + ")";
    // bytes is cut to what was written, and inflateEnd runs on every path once inflateInit has
    // succeeded.
    bytes.resize(z.total_out);
    inflateEnd(&z);
    if (!error.empty()) errors.push_back("layer " + layer + " " + error);
    return error.empty();
}

void read_base64(const char* text, const char* compression, const std::string& layer,
                 std::vector<uint32_t>& ids, std::vector<std::string>& errors) {
    std::string bytes;
    // base64_decode returns an empty string on success, or else a description of what is wrong.
    const std::string broken = base64_decode(text ? text : "", bytes);
    if (!broken.empty()) {
        errors.push_back("layer " + layer + ": its Base64 data " + broken);
        return;
    }
    // compression is non-null only for "zlib" here, because layer_ids passes nothing else.
    if (compression) {
        std::string packed;
        // The decoded bytes move into packed, and bytes is refilled with the unpacked output.
        packed.swap(bytes);
        if (!unpack_zlib(packed, layer, bytes, errors)) return;
    }
    // One size check covers both plain and unpacked data.
    if (bytes.size() != ID_BYTES) {
        errors.push_back("layer " + layer + " holds " + std::to_string(bytes.size()) +
                         " bytes of tile ids, not 90000 (150 x 150 ids of 4 bytes)");
        return;
    }
    for (size_t i = 0; i < CELLS; i++) {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data()) + i * 4;
        // The ids are little-endian. b[3] is widened to uint32_t before the 24-bit shift so that a
        // top byte of 0x80 or more, where Tiled keeps flip bits, lands in an unsigned value rather
        // than an int.
        ids.push_back(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    }
}

// The layer's ids, row by row; empty with errors when its data cannot be read.
std::vector<uint32_t> layer_ids(const XMLElement* layer, const std::string& name,
                                std::vector<std::string>& errors) {
    std::vector<uint32_t> ids;
    // Width and height default to GRID when absent; when present, they must parse and match.
    int w = GRID, h = GRID;
    if ((layer->Attribute("width") && !int_attr(layer, "width", "layer " + name, w, errors)) ||
        (layer->Attribute("height") && !int_attr(layer, "height", "layer " + name, h, errors)))
        return ids;
    if (w != GRID || h != GRID) {
        errors.push_back("layer " + name + " is " + std::to_string(w) + " x " + std::to_string(h) +
                         " tiles, not 150 x 150");
        return ids;
    }
    const XMLElement* data = layer->FirstChildElement("data");
    if (!data) {
        errors.push_back("layer " + name + " has no data");
        return ids;
    }
    // Chunks are how Tiled stores infinite maps. Such a layer is rejected here even though
    // check_map has already looked at the infinite attribute.
    if (data->FirstChildElement("chunk")) {
        errors.push_back("layer " + name +
                         " is stored in chunks, as an infinite map's; a track is a fixed map");
        return ids;
    }
    const char* encoding = data->Attribute("encoding");
    const char* compression = data->Attribute("compression");
    // An empty compression attribute is treated as none.
    if (compression && !*compression) compression = nullptr;
    // With no encoding, Tiled keeps the ids as XML <tile> elements, which this reader does not
    // take.
    if (!encoding) {
        errors.push_back("layer " + name + " is stored as XML elements; " + formats_we_read);
    } else if (std::strcmp(encoding, "csv") == 0 && !compression) {
        read_csv(data->GetText(), name, ids, errors);
    } else if (std::strcmp(encoding, "base64") == 0 &&
               (!compression || std::strcmp(compression, "zlib") == 0)) {
        read_base64(data->GetText(), compression, name, ids, errors);
    } else {
        errors.push_back("layer " + name + " is stored as " + quoted(encoding) +
                         (compression ? std::string(" with ") + quoted(compression) : "") + "; " +
                         formats_we_read);
    }
    // The caller passes an empty errors list, so any error here came from this layer, and the
    // caller then gets no ids at all.
    if (!errors.empty()) ids.clear();
    return ids;
}

}  // namespace

std::string base64_decode(const std::string& text, std::string& bytes) {
    bytes.clear();
    // acc collects 6 bits per character, and a byte is taken out whenever 8 or more are waiting.
    // Only the low bits + 8 bits of acc are ever read, so older bits shifted past 32 lose nothing.
    uint32_t acc = 0;
    int bits = 0, pad = 0;
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        else if (c == '=') {
            pad++;
            continue;
        } else {
            return "has " + quoted(std::string(1, c).c_str()) + " at character " +
                   std::to_string(i + 1);
        }
        // Once an '=' has been seen, any further data character is an error; more '=' and
        // whitespace are still accepted.
        if (pad) return "goes on after its padding '=' at character " + std::to_string(i + 1);
        acc = acc << 6 | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Example: "QQ==" decodes as follows. The first Q gives 6 bits. The second makes acc
            // 1040 with 12 bits, so the byte 1040 >> 4 & 0xff = 65 is emitted and 4 bits are left
            // over. The two '=' then make pad 2.
            bytes += static_cast<char>(acc >> bits & 0xff);
        }
    }
    // Four characters make three bytes; two or three at the end make one or two.
    if (bits >= 6 || pad > 2 || (pad && (bits / 2 != pad))) return "ends in the middle of a byte";
    // At the end, the leftover bits must be 0, 2 or 4, and any padding must equal bits / 2. "QQ=="
    // has 4 bits and pad 2, so it passes. Unpadded "QQ" passes too, while "==" alone fails since 0
    // / 2 is not 2. Empty text succeeds with no bytes.
    return "";
}

bool read_tmx(const std::string& text, track_grid& g, std::vector<std::string>& errors) {
    // Errors accumulate rather than stopping at the first one, so one run reports every map,
    // tileset and layer problem it finds.
    errors.clear();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        errors.push_back(std::string("the file is not well-formed XML: ") + doc.ErrorName() +
                         " on line " + std::to_string(doc.ErrorLineNum()));
        return false;
    }
    const XMLElement* map = doc.RootElement();
    // A well-formed file whose root is not <map> is rejected before any setting is checked.
    if (!map || std::strcmp(map->Name(), "map") != 0) {
        errors.push_back("the file is not a Tiled map: it holds " +
                         (map ? "<" + std::string(map->Name()) + ">" : "nothing") + ", not <map>");
        return false;
    }
    check_map(map, errors);

    int firstgid = 0;
    bool have_ours = false;
    const XMLElement* tile_layer = nullptr;
    std::string layer_name;
    // Only the map's direct children are looked at. Group layers are rejected, so no nested layer
    // is ever read.
    for (const XMLElement* e = map->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string kind = e->Name();
        if (kind == "tileset") {
            std::string label;
            if (!our_tileset(e, label)) {
                errors.push_back("tileset " + quoted(label.c_str()) + " is not the game's: a " +
                                 "track uses " + TILED_TILESET_FILE + " and no other tileset");
            } else if (have_ours) {
                errors.push_back("the map has " + std::string(TILED_TILESET_FILE) + " twice");
            } else if (int_attr(e, "firstgid", "tileset " + quoted(label.c_str()), firstgid,
                                errors)) {
                // have_ours is set only when firstgid parsed. A tileset with a bad firstgid
                // therefore also brings the "does not use the game's tileset" error.
                have_ours = true;
                if (firstgid < 1)
                    errors.push_back("tileset " + quoted(label.c_str()) + " has first id " +
                                     std::to_string(firstgid) + ", not 1 or more");
            }
            continue;
        }
        // A null layer_kind marks a tile layer. "" marks a child that is neither a layer nor a
        // tileset, which is skipped.
        const char* layer_kind = kind == "layer"         ? nullptr
                                 : kind == "objectgroup" ? "an object layer"
                                 : kind == "imagelayer"  ? "an image layer"
                                 : kind == "group"       ? "a group layer"
                                                         : "";
        if (layer_kind && !*layer_kind) continue;  // properties, editor settings
        const std::string name = quoted(e->Attribute("name"));
        if (layer_kind)
            errors.push_back("layer " + name + " is " + layer_kind +
                             "; a track is one tile layer and nothing else");
        else if (tile_layer)
            errors.push_back("layer " + name + " is a second tile layer; a track is one tile " +
                             "layer (merge the layers, or delete this one)");
        else
            tile_layer = e, layer_name = name;
    }
    if (!have_ours)
        errors.push_back("the map does not use the game's tileset " +
                         std::string(TILED_TILESET_FILE));
    if (!tile_layer) errors.push_back("the map has no tile layer");
    // The layer data is read only when the map's structure is fully right, so firstgid and
    // tile_layer are known to be valid below.
    if (!errors.empty()) return false;

    const std::vector<uint32_t> ids = layer_ids(tile_layer, layer_name, errors);
    if (!errors.empty()) return false;
    int bad = 0;
    // After layer_ids returns with no errors, ids holds exactly CELLS entries.
    for (size_t i = 0; i < CELLS; i++) {
        const uint32_t id = ids[i];
        std::string error;
        // Flip bits are tested first, so a flipped tile is reported as such rather than as an
        // unknown id.
        if (id & TILED_FLIP_BITS)
            error = "the tile (id " + std::to_string(id & ~TILED_FLIP_BITS) +
                    ") is flipped or rotated; the game draws tiles only as they are";
        else if (id != 0 && (id < static_cast<uint32_t>(firstgid) ||
                             id - static_cast<uint32_t>(firstgid) >= TILED_TILE_COUNT))
            error = "tile id " + std::to_string(id) + " is none of the game's tiles (0 for no " +
                    "tile, or " + std::to_string(firstgid) + " to " +
                    std::to_string(firstgid + TILED_TILE_COUNT - 1) + ")";
        else
            g.t[i % GRID][i / GRID] =
                static_cast<uint8_t>(id ? id - static_cast<uint32_t>(firstgid) + 1 : 0);
        if (!error.empty() && bad++ < LISTED_CELL_ERRORS)
            errors.push_back("layer " + layer_name + ", " + cell_name(i) + ": " + error);
    }
    // bad counts every failing cell, including those beyond the listed ones, so the trailing count
    // shows how many were left unlisted.
    if (bad > LISTED_CELL_ERRORS)
        errors.push_back("layer " + layer_name + ": " + std::to_string(bad - LISTED_CELL_ERRORS) +
                         " more cells hold tiles the game cannot use");
    return errors.empty();
}
