/*
 * Collects named objects in memory and writes them out as one Allegro datafile. Each add_* method
 * packs one kind of object (palette, 8-bit bitmap, font, 16-bit sample, MIDI) into a big-endian
 * body, checking its input and throwing std::runtime_error on bad sizes. The body then goes to
 * add, which appends it to objects_ in call order. write serialises a header, the object count and
 * every object with its NAME property and two size fields. It writes to a temporary file that
 * replaces path only when all of it was written.
 */
#include "datafile_writer.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

void be16(std::vector<uint8_t>& b, int v) {
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
    b.push_back(static_cast<uint8_t>(v & 0xff));
}

// Takes int64_t so that sizes can be passed without narrowing; only the low 32 bits are written.
void be32(std::vector<uint8_t>& b, int64_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>((v >> s) & 0xff));
}

void tag(std::vector<uint8_t>& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

}  // namespace

void dat_writer::add(const std::string& name, const char* type, std::vector<uint8_t> body) {
    object o;
    o.name = name;
    // Copies exactly four bytes, so type must hold four characters, padded with spaces as in "PAL
    // ".
    std::memcpy(o.type, type, 4);
    o.body = std::move(body);
    objects_.push_back(std::move(o));
}

void dat_writer::add_palette(const std::string& name, const dat_rgb pal[256]) {
    std::vector<uint8_t> b;
    for (int i = 0; i < 256; i++) {
        // Channels are masked to 6 bits (0..63); the fourth byte of each entry is written as 0.
        b.push_back(pal[i].r & 63);
        b.push_back(pal[i].g & 63);
        b.push_back(pal[i].b & 63);
        b.push_back(0);
    }
    add(name, "PAL ", std::move(b));
}

void dat_writer::add_bitmap8(const std::string& name, int w, int h,
                             const std::vector<uint8_t>& pixels) {
    // The pixel count must equal w * h: a 4 by 3 bitmap needs exactly 12 bytes.
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h)
        throw std::runtime_error("bitmap " + name + ": size does not match its pixels");
    std::vector<uint8_t> b;
    // Colour depth 8, then width and height as 16-bit values, then the pixels row by row.
    be16(b, 8);
    be16(b, w);
    be16(b, h);
    b.insert(b.end(), pixels.begin(), pixels.end());
    add(name, "BMP ", std::move(b));
}

void dat_writer::add_font(const std::string& name, const std::vector<dat_font_range>& ranges) {
    std::vector<uint8_t> b;
    be16(b, 0);  // the 3.9+ format
    be16(b, static_cast<int>(ranges.size()));
    for (const dat_font_range& r : ranges) {
        if (r.glyphs.empty()) throw std::runtime_error("font " + name + ": empty range");
        // Glyph depth: 8 for a colour range, with one byte a pixel; 1 for a monochrome range,
        // packed in bits.
        b.push_back(r.colour ? 8 : 1);
        be32(b, r.first);
        // The last character code: first 32 with 95 glyphs gives 126.
        be32(b, r.first + static_cast<int>(r.glyphs.size()) - 1);
        for (const dat_glyph& g : r.glyphs) {
            // A zero-width glyph crashes textout, so every glyph must have ink room.
            if (g.w < 1 || g.h < 1 || g.pixels.size() != static_cast<size_t>(g.w) * g.h)
                throw std::runtime_error("font " + name + ": bad glyph");
            be16(b, g.w);
            be16(b, g.h);
            if (r.colour) {
                b.insert(b.end(), g.pixels.begin(), g.pixels.end());
            } else {
                // Monochrome rows are padded to whole bytes: w=10 gives a stride of 2.
                int stride = (g.w + 7) / 8;
                for (int y = 0; y < g.h; y++) {
                    for (int bx = 0; bx < stride; bx++) {
                        uint8_t byte = 0;
                        for (int bit = 0; bit < 8; bit++) {
                            int x = bx * 8 + bit;
                            // The leftmost pixel goes in the top bit; any nonzero pixel is set.
                            if (x < g.w && g.pixels[y * g.w + x]) byte |= 0x80 >> bit;
                        }
                        b.push_back(byte);
                    }
                }
            }
        }
    }
    add(name, "FONT", std::move(b));
}

void dat_writer::add_sample16(const std::string& name, int freq,
                              const std::vector<int16_t>& frames) {
    std::vector<uint8_t> b;
    be16(b, 16);
    be16(b, freq);
    be32(b, static_cast<int64_t>(frames.size()));
    for (int16_t s : frames) {
        // Signed samples are shifted to unsigned by adding 0x8000 (-32768 becomes 0, 0 becomes
        // 0x8000) and stored low byte first.
        uint16_t u = static_cast<uint16_t>(static_cast<int>(s) + 0x8000);
        b.push_back(static_cast<uint8_t>(u & 0xff));
        b.push_back(static_cast<uint8_t>(u >> 8));
    }
    add(name, "SAMP", std::move(b));
}

void dat_writer::add_midi(const std::string& name, int divisions,
                          const std::vector<std::vector<uint8_t>>& tracks) {
    if (tracks.size() > 32) throw std::runtime_error("midi " + name + ": more than 32 tracks");
    std::vector<uint8_t> b;
    be16(b, divisions);
    // Exactly 32 track slots are always written; slots with no track get a length of 0.
    for (size_t t = 0; t < 32; t++) {
        if (t < tracks.size()) {
            be32(b, static_cast<int64_t>(tracks[t].size()));
            b.insert(b.end(), tracks[t].begin(), tracks[t].end());
        } else {
            be32(b, 0);
        }
    }
    add(name, "MIDI", std::move(b));
}

bool dat_writer::write(const std::string& path) const {
    std::vector<uint8_t> out;
    tag(out, "slh.");
    tag(out, "ALL.");
    be32(out, static_cast<int64_t>(objects_.size()));
    for (const object& o : objects_) {
        tag(out, "prop");
        tag(out, "NAME");
        be32(out, static_cast<int64_t>(o.name.size()));
        out.insert(out.end(), o.name.begin(), o.name.end());
        out.insert(out.end(), o.type, o.type + 4);
        be32(out, static_cast<int64_t>(o.body.size()));
        // The body size is written twice, once for each of the two size fields.
        be32(out, static_cast<int64_t>(o.body.size()));
        out.insert(out.end(), o.body.begin(), o.body.end());
    }
    // The data is written to path.tmp first, so a failed write leaves any file already at path
    // untouched.
    std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // A close can fail when buffered data is flushed, so it counts toward success as well.
    ok = (std::fclose(f) == 0) && ok;
    // On any failure the temporary file is removed and false is returned.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}
