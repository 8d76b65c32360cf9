// The structure check of data files (see datafile_check.h). Every count and size is compared
// with the bytes that are really there, and every object must fill its chunk exactly, so an
// accepted file makes Allegro's loader read exactly what the file holds.
#include "engine/datafile_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t id(char a, char b, char c, char d) {
    return static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(d));
}

constexpr uint32_t PLAIN_MAGIC = id('s', 'l', 'h', '.');
constexpr uint32_t PACKED_MAGIC = id('s', 'l', 'h', '!');
constexpr uint32_t FILE_MAGIC = id('A', 'L', 'L', '.');
constexpr uint32_t PROPERTY = id('p', 'r', 'o', 'p');
constexpr uint32_t KIND_FILE = id('F', 'I', 'L', 'E');
constexpr uint32_t KIND_PALETTE = id('P', 'A', 'L', ' ');
constexpr uint32_t KIND_BITMAP = id('B', 'M', 'P', ' ');
constexpr uint32_t KIND_FONT = id('F', 'O', 'N', 'T');
constexpr uint32_t KIND_SAMPLE = id('S', 'A', 'M', 'P');
constexpr uint32_t KIND_MIDI = id('M', 'I', 'D', 'I');
constexpr uint32_t KIND_PATCH = id('P', 'A', 'T', ' ');
constexpr uint32_t KIND_RLE_SPRITE = id('R', 'L', 'E', ' ');
constexpr uint32_t KIND_C_SPRITE = id('C', 'M', 'P', ' ');
constexpr uint32_t KIND_XC_SPRITE = id('X', 'C', 'M', 'P');

constexpr int MIDI_TRACKS = 32;
constexpr int PALETTE_BYTES = 256 * 4;
constexpr uint32_t LAST_CHARACTER = 0x10FFFF;
// Allegro loads nested files recursively; a deep chain would exhaust its stack.
constexpr int MAX_NESTING = 8;
// The game's files are a few megabytes; the check reads a file whole.
constexpr off_t MAX_FILE_BYTES = 256L * 1024 * 1024;
// The header of an object without properties: kind, stored size, unpacked size.
constexpr size_t OBJECT_HEADER = 12;

// Reads big-endian fields from [pos, end) and records the first fault.
struct reader {
    const unsigned char* bytes;
    size_t pos, end;
    datafile_report* report;

    size_t left() const { return end - pos; }

    bool fail(datafile_fault fault, const char* what) {
        if (report->fault == DATAFILE_SOUND) {
            report->fault = fault;
            report->what = what;
            report->offset = static_cast<long>(pos);
        }
        return false;
    }
    bool damaged(const char* what) { return fail(DATAFILE_DAMAGED, what); }

    bool u8(uint32_t& v) {
        if (left() < 1) return damaged("file ends inside a header");
        v = bytes[pos++];
        return true;
    }
    bool be16(uint32_t& v) {
        if (left() < 2) return damaged("file ends inside a header");
        v = static_cast<uint32_t>(bytes[pos]) << 8 | bytes[pos + 1];
        pos += 2;
        return true;
    }
    bool be32(uint32_t& v) {
        if (left() < 4) return damaged("file ends inside a header");
        v = static_cast<uint32_t>(bytes[pos]) << 24 | static_cast<uint32_t>(bytes[pos + 1]) << 16 |
            static_cast<uint32_t>(bytes[pos + 2]) << 8 | bytes[pos + 3];
        pos += 4;
        return true;
    }
    // A 32-bit size or count: Allegro reads it as a signed number.
    bool size32(uint32_t& v) {
        if (!be32(v)) return false;
        if (v > 0x7FFFFFFFu) return damaged("negative size or count");
        return true;
    }
    bool skip(uint64_t n, const char* what) {
        if (n > left()) return damaged(what);
        pos += static_cast<size_t>(n);
        return true;
    }
    // The rest of the chunk must have been read exactly.
    bool at_end(const char* what) { return pos == end || damaged(what); }
};

int16_t as_signed16(uint32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// Allegro's kind and property names are four printable characters; anything else (the end
// marker -1 among them) would confuse its lists.
bool printable_id(uint32_t v) {
    for (int s = 0; s < 32; s += 8) {
        const uint32_t c = (v >> s) & 0xFF;
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

bool check_objects(reader& r, int depth);

bool check_palette(reader& r) {
    if (r.left() != PALETTE_BYTES) return r.damaged("palette is not 256 colours");
    // Allegro scales each component through tables of 64 entries.
    for (size_t i = 0; i < PALETTE_BYTES; i++)
        if (i % 4 != 3 && r.bytes[r.pos + i] > 63) {
            r.pos += i;
            return r.damaged("palette component above 63");
        }
    r.pos = r.end;
    return true;
}

bool check_bitmap(reader& r) {
    uint32_t bits, w, h;
    if (!r.be16(bits) || !r.be16(w) || !r.be16(h)) return false;
    int bytes_per_pixel = 0;
    switch (as_signed16(bits)) {
        case 8:
            bytes_per_pixel = 1;
            break;
        case 15:
        case 16:
            bytes_per_pixel = 2;
            break;
        case 24:
            bytes_per_pixel = 3;
            break;
        case 32:
        case -32:
            bytes_per_pixel = 4;
            break;
        default:
            return r.damaged("bitmap colour depth");
    }
    if (w == 0 || h == 0) return r.damaged("bitmap without pixels");
    if (r.left() != static_cast<uint64_t>(w) * h * bytes_per_pixel)
        return r.damaged("bitmap size does not match its pixels");
    r.pos = r.end;
    return true;
}

bool check_font(reader& r) {
    uint32_t format, ranges;
    if (!r.be16(format)) return false;
    if (format != 0) return r.fail(DATAFILE_UNSUPPORTED, "font in an old format");
    if (!r.be16(ranges)) return false;
    // A font without ranges has no drawing routines at all.
    if (ranges == 0) return r.damaged("font without characters");
    uint32_t first_kind = 0;
    for (uint32_t i = 0; i < ranges; i++) {
        uint32_t kind, first, last;
        if (!r.u8(kind)) return false;
        if (kind != 1 && kind != 8) return r.damaged("font range kind");
        // The font's drawing routines follow the kind of its ranges: mixing them breaks it.
        if (i == 0) first_kind = kind;
        if (kind != first_kind) return r.damaged("font mixes mono and colour ranges");
        if (!r.be32(first) || !r.be32(last)) return false;
        if (first > last || last > LAST_CHARACTER) return r.damaged("font range characters");
        for (uint32_t c = first; c <= last; c++) {
            uint32_t w, h;
            if (!r.be16(w) || !r.be16(h)) return false;
            // Drawing a glyph of width 0 crashes Allegro's text output.
            if (w == 0 || h == 0) return r.damaged("font glyph without pixels");
            const uint64_t row = kind == 1 ? (w + 7) / 8 : w;
            if (!r.skip(row * h, "font glyph runs past its object")) return false;
        }
    }
    return r.at_end("font has bytes after its last glyph");
}

bool check_sample(reader& r) {
    uint32_t bits, freq, frames;
    if (!r.be16(bits) || !r.be16(freq) || !r.size32(frames)) return false;
    const int16_t b = as_signed16(bits);
    if (b != 8 && b != 16 && b != -8 && b != -16) return r.damaged("sample bits");
    const uint64_t channels = b < 0 ? 2 : 1;  // negative bits: stereo
    const uint64_t per_frame = channels * (b == 8 || b == -8 ? 1 : 2);
    if (r.left() != frames * per_frame) return r.damaged("sample size does not match its frames");
    r.pos = r.end;
    return true;
}

bool check_midi(reader& r) {
    uint32_t divisions;
    if (!r.be16(divisions)) return false;
    // The player divides by the beat divisions.
    if (divisions == 0) return r.damaged("MIDI beat divisions of 0");
    for (int t = 0; t < MIDI_TRACKS; t++) {
        uint32_t len;
        if (!r.size32(len)) return false;
        if (len > r.left()) return r.damaged("MIDI track runs past its object");
        // Allegro's player walks the events with no end in sight but the end-of-track event.
        if (len > 0 && midi_track_ticks(r.bytes + r.pos, len) < 0)
            return r.damaged("MIDI track events");
        r.pos += len;
    }
    return r.at_end("MIDI piece has bytes after its last track");
}

// An instrument of the music synthesiser's "patches.dat": a Gravis patch. Its headers (file
// 129 bytes, instrument 63, layer 47) give the number of samples; each sample has a 96-byte
// header whose length and loop points the synthesiser trusts.
constexpr size_t PATCH_HEADERS = 129 + 63 + 47;
constexpr size_t PATCH_LAYERS_AT = 129 + 22;
constexpr size_t PATCH_SAMPLES_AT = 129 + 63 + 6;
constexpr size_t SAMPLE_HEADER = 96;

uint32_t le32_at(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool check_patch(reader& r) {
    const unsigned char* p = r.bytes + r.pos;
    if (r.left() < PATCH_HEADERS) return r.damaged("instrument shorter than its headers");
    if (std::memcmp(p, "GF1PATCH1", 9) != 0 || std::memcmp(p + 12, "ID#000002", 10) != 0)
        return r.damaged("not an instrument patch");
    if (p[PATCH_LAYERS_AT] == 0) return r.damaged("instrument without layers");
    const unsigned samples = p[PATCH_SAMPLES_AT];
    if (samples == 0) return r.damaged("instrument without samples");
    size_t at = PATCH_HEADERS;
    for (unsigned s = 0; s < samples; s++) {
        if (r.left() - at < SAMPLE_HEADER) {
            r.pos += at;
            return r.damaged("instrument sample header runs past its object");
        }
        const unsigned char* h = p + at;
        const uint32_t length = le32_at(h + 8), loop_start = le32_at(h + 12),
                       loop_end = le32_at(h + 16);
        const uint32_t rate = static_cast<uint32_t>(h[20]) | static_cast<uint32_t>(h[21]) << 8;
        if (length > r.left() - at - SAMPLE_HEADER || loop_start > loop_end || loop_end > length ||
            rate == 0) {
            r.pos += at;
            return r.damaged("instrument sample header");
        }
        at += SAMPLE_HEADER + length;
    }
    r.pos = r.end;
    return true;
}

bool check_body(reader& r, uint32_t kind, int depth) {
    switch (kind) {
        case KIND_FILE:
            if (depth >= MAX_NESTING) return r.fail(DATAFILE_UNSUPPORTED, "files nested too deep");
            return check_objects(r, depth + 1) &&
                   r.at_end("nested file has bytes after its objects");
        case KIND_PALETTE:
            return check_palette(r);
        case KIND_BITMAP:
            return check_bitmap(r);
        case KIND_FONT:
            return check_font(r);
        case KIND_SAMPLE:
            return check_sample(r);
        case KIND_MIDI:
            return check_midi(r);
        case KIND_PATCH:
            return check_patch(r);
        case KIND_RLE_SPRITE:
        case KIND_C_SPRITE:
        case KIND_XC_SPRITE:
            return r.fail(DATAFILE_UNSUPPORTED, "RLE or compiled sprite");
        default:
            // Any other kind is kept as raw bytes.
            r.pos = r.end;
            return true;
    }
}

// A count and that many objects, each after its properties.
bool check_objects(reader& r, int depth) {
    uint32_t count;
    if (!r.size32(count)) return false;
    if (count > r.left() / OBJECT_HEADER) return r.damaged("more objects than the file can hold");
    for (uint32_t i = 0; i < count; i++) {
        uint32_t kind;
        if (!r.be32(kind)) return false;
        while (kind == PROPERTY) {
            uint32_t name, size;
            if (!r.be32(name) || !r.size32(size)) return false;
            if (!printable_id(name)) return r.damaged("property name");
            if (!r.skip(size, "property runs past the end")) return false;
            if (!r.be32(kind)) return false;
        }
        if (!printable_id(kind)) return r.damaged("object kind");
        uint32_t stored, unpacked;
        if (!r.be32(stored) || !r.be32(unpacked)) return false;
        if (unpacked > 0x7FFFFFFFu) return r.fail(DATAFILE_UNSUPPORTED, "packed object");
        // The loader reads as many bytes as the unpacked size says; both must agree.
        if (stored != unpacked) return r.damaged("object sizes disagree");
        if (stored > r.left()) return r.damaged("object runs past the end");
        reader body{r.bytes, r.pos, r.pos + stored, r.report};
        if (!check_body(body, kind, depth)) return false;
        r.pos = body.end;
        if (depth == 0) r.report->objects = static_cast<int>(i) + 1;
    }
    return true;
}

}  // namespace

long midi_track_ticks(const unsigned char* track, size_t size) {
    size_t pos = 0;
    long ticks = 0;
    uint32_t status = 0;  // running status; none after a meta or system exclusive event
    // A variable-length number of at most four bytes.
    auto number = [&](uint32_t& v) {
        v = 0;
        for (int n = 0; n < 4; n++) {
            if (pos >= size) return false;
            const unsigned char b = track[pos++];
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    };
    auto data_bytes = [&](int n) {
        for (int i = 0; i < n; i++)
            if (pos >= size || track[pos++] & 0x80) return false;
        return true;
    };
    while (pos < size) {
        uint32_t delta;
        if (!number(delta)) return -1;
        ticks += delta;
        if (pos >= size) return -1;
        const unsigned char b = track[pos];
        if (b & 0x80) {
            pos++;
            if (b == 0xFF) {
                uint32_t type, len;
                if (!data_bytes(1)) return -1;
                type = track[pos - 1];
                if (!number(len) || len > size - pos) return -1;
                const unsigned char* body = track + pos;
                pos += len;
                status = 0;
                if (type == 0x2F) return (len == 0 && pos == size) ? ticks : -1;
                // Allegro reads three tempo bytes whatever the length says, and divides by them.
                if (type == 0x51 && (len != 3 || (body[0] | body[1] | body[2]) == 0)) return -1;
                continue;
            }
            if (b == 0xF0 || b == 0xF7) {
                uint32_t len;
                if (!number(len) || len > size - pos) return -1;
                pos += len;
                status = 0;
                continue;
            }
            if (b >= 0xF0) return -1;  // system messages have no place in a track
            status = b;
        } else if (status == 0) {
            return -1;
        }
        const uint32_t kind = status & 0xF0;
        if (!data_bytes(kind == 0xC0 || kind == 0xD0 ? 1 : 2)) return -1;
    }
    return -1;
}

datafile_fault check_datafile_bytes(const unsigned char* bytes, size_t size,
                                    datafile_report* report) {
    *report = datafile_report{};
    reader r{bytes, 0, size, report};
    uint32_t magic, file_magic;
    if (!r.be32(magic)) return report->fault;
    if (magic == PACKED_MAGIC) {
        r.pos = 0;
        r.fail(DATAFILE_UNSUPPORTED, "LZSS-packed file");
        return report->fault;
    }
    if (magic != PLAIN_MAGIC) {
        r.pos = 0;
        r.damaged("not a data file");
        return report->fault;
    }
    if (!r.be32(file_magic)) return report->fault;
    if (file_magic != FILE_MAGIC) {
        r.pos -= 4;
        r.damaged("not a data file");
        return report->fault;
    }
    if (check_objects(r, 0)) r.at_end("bytes after the last object");
    if (report->fault != DATAFILE_SOUND) report->objects = 0;
    return report->fault;
}

datafile_fault check_datafile(const char* path, datafile_report* report) {
    *report = datafile_report{};
    auto unreadable = [&](const char* what) {
        report->fault = DATAFILE_UNREADABLE;
        report->what = what;
        return report->fault;
    };
    // Look before opening: opening a pipe for reading waits for a writer.
    struct stat st;
    if (stat(path, &st) != 0) {
        report->missing = errno == ENOENT;
        return unreadable(report->missing ? "missing" : "cannot be looked at");
    }
    if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreadable("cannot be opened");
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return unreadable("not a regular file");
    }
    if (st.st_size > MAX_FILE_BYTES) {
        close(fd);
        report->fault = DATAFILE_UNSUPPORTED;
        report->what = "larger than any data file of the game";
        return report->fault;
    }
    std::vector<unsigned char> bytes(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return unreadable("read error");
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes.resize(got);  // a file that shrank meanwhile is checked as it now is
    return check_datafile_bytes(bytes.data(), bytes.size(), report);
}
