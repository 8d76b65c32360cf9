// Data file images built byte by byte, sound or damaged on purpose, for the tests and the seed
// corpus of the data file check. No Allegro here.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using dat_bytes = std::vector<uint8_t>;

inline void put_be16(dat_bytes& b, int v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
}

inline void put_be32(dat_bytes& b, int64_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

inline void put_tag(dat_bytes& b, const char* t) {
    b.insert(b.end(), t, t + 4);
}

inline dat_bytes joined(dat_bytes a, const dat_bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One object: an optional NAME property, the kind, both sizes and the body.
inline dat_bytes dat_object(const char* kind, const dat_bytes& body, const std::string& name = "") {
    dat_bytes b;
    if (!name.empty()) {
        put_tag(b, "prop");
        put_tag(b, "NAME");
        put_be32(b, static_cast<int64_t>(name.size()));
        b.insert(b.end(), name.begin(), name.end());
    }
    put_tag(b, kind);
    put_be32(b, static_cast<int64_t>(body.size()));
    put_be32(b, static_cast<int64_t>(body.size()));
    return joined(b, body);
}

// The body of a nested file, or of a whole file after its two magic numbers: count and objects.
inline dat_bytes dat_objects(const std::vector<dat_bytes>& objects) {
    dat_bytes b;
    put_be32(b, static_cast<int64_t>(objects.size()));
    for (const dat_bytes& o : objects) b = joined(b, o);
    return b;
}

inline dat_bytes dat_file(const std::vector<dat_bytes>& objects) {
    dat_bytes b;
    put_tag(b, "slh.");
    put_tag(b, "ALL.");
    return joined(b, dat_objects(objects));
}

// A grey ramp of 256 colours, components 0..63.
inline dat_bytes palette_body() {
    dat_bytes b;
    for (int i = 0; i < 256; i++)
        b.insert(b.end(), {uint8_t(i / 4), uint8_t(i / 4), uint8_t(i / 4), 0});
    return b;
}

inline dat_bytes bitmap_body(int bits, int w, int h) {
    dat_bytes b;
    put_be16(b, bits);
    put_be16(b, w);
    put_be16(b, h);
    const int per_pixel = bits == 8 ? 1 : (bits == 15 || bits == 16) ? 2 : bits == 24 ? 3 : 4;
    for (int i = 0; i < w * h * per_pixel; i++) b.push_back(static_cast<uint8_t>(i * 7));
    return b;
}

// One range of glyphs w x h: kind 1 mono, 8 colour.
inline dat_bytes font_range(int kind, int first, int last, int w, int h) {
    dat_bytes b;
    b.push_back(static_cast<uint8_t>(kind));
    put_be32(b, first);
    put_be32(b, last);
    const int row = kind == 1 ? (w + 7) / 8 : w;
    for (int c = first; c <= last; c++) {
        put_be16(b, w);
        put_be16(b, h);
        for (int i = 0; i < row * h; i++) b.push_back(static_cast<uint8_t>(c + i));
    }
    return b;
}

inline dat_bytes font_body(const std::vector<dat_bytes>& ranges) {
    dat_bytes b;
    put_be16(b, 0);
    put_be16(b, static_cast<int>(ranges.size()));
    for (const dat_bytes& r : ranges) b = joined(b, r);
    return b;
}

// bits 8 or 16, negative for stereo.
inline dat_bytes sample_body(int bits, int freq, int frames) {
    dat_bytes b;
    put_be16(b, bits);
    put_be16(b, freq);
    put_be32(b, frames);
    const int n = frames * (bits < 0 ? 2 : 1) * (bits == 8 || bits == -8 ? 1 : 2);
    for (int i = 0; i < n; i++) b.push_back(static_cast<uint8_t>(0x80 + (i % 16)));
    return b;
}

// A short track: tempo, a program, one note of 96 ticks, end of track.
inline dat_bytes midi_track_events() {
    return {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000 us per beat
            0x00, 0xC0, 0x05,                          // program 5
            0x00, 0x90, 0x3C, 0x64,                    // note on
            0x60, 0x80, 0x3C, 0x00,                    // note off 96 ticks later
            0x00, 0xFF, 0x2F, 0x00};
}

// A piece of the given tracks (the other of the 32 empty).
inline dat_bytes midi_body(int divisions, const std::vector<dat_bytes>& tracks) {
    dat_bytes b;
    put_be16(b, divisions);
    for (size_t t = 0; t < 32; t++) {
        if (t < tracks.size()) {
            put_be32(b, static_cast<int64_t>(tracks[t].size()));
            b = joined(b, tracks[t]);
        } else {
            put_be32(b, 0);
        }
    }
    return b;
}

// One sample of an instrument patch: its length in bytes, loop points and rate.
struct patch_sample {
    uint32_t length, loop_start, loop_end;
    int rate;
};

inline void put_le(dat_bytes& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// An instrument of "patches.dat" (a Gravis patch): the file header (129 bytes), one instrument
// (63) with one layer (47) of these samples, each a 96-byte header and its data.
inline dat_bytes patch_body(const std::vector<patch_sample>& samples) {
    dat_bytes b;
    const std::string magic = "GF1PATCH110";
    b.insert(b.end(), magic.begin(), magic.end());
    b.push_back(0);
    const std::string id = "ID#000002";
    b.insert(b.end(), id.begin(), id.end());
    b.push_back(0);
    b.resize(129, 0);
    b[82] = 1;  // instruments
    b.resize(129 + 63, 0);
    b[129 + 22] = 1;  // layers
    b.resize(129 + 63 + 47, 0);
    b[129 + 63 + 6] = static_cast<uint8_t>(samples.size());
    for (const patch_sample& s : samples) {
        const size_t at = b.size();
        b.resize(at + 8, 'w');
        put_le(b, s.length, 4);
        put_le(b, s.loop_start, 4);
        put_le(b, s.loop_end, 4);
        put_le(b, static_cast<uint32_t>(s.rate), 2);
        b.resize(at + 96, 0);
        for (uint32_t i = 0; i < s.length; i++) b.push_back(static_cast<uint8_t>(i * 3));
    }
    return b;
}

// A file with one object of every kind the game uses.
inline dat_bytes every_kind_file() {
    return dat_file({dat_object("PAL ", palette_body(), "PALETTE"),
                     dat_object("BMP ", bitmap_body(8, 3, 2), "PICTURE"),
                     dat_object("FONT", font_body({font_range(1, 32, 126, 5, 7)}), "FONT"),
                     dat_object("SAMP", sample_body(16, 22050, 5), "SOUND"),
                     dat_object("MIDI", midi_body(96, {midi_track_events()}), "MUSIC")});
}
