// MIDI track bodies and files (see midi_writer.h).
#include "midi_writer.h"

#include <algorithm>
#include <cmath>

namespace {

// Appends v as a MIDI variable-length quantity: seven bits per byte, most significant group first,
// with the top bit set on every byte but the last. The groups are collected low-first in buf and
// then written in reverse. For example, 200 gives buf {0x48, 0x81} and the output 0x81 0x48. A
// uint32_t needs at most five groups, which is the size of buf.
void vlq(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while (v >>= 7) buf[n++] = static_cast<uint8_t>((v & 0x7f) | 0x80);
    while (n) out.push_back(buf[--n]);
}

// Writes v big-endian, which is the byte order of the chunk lengths in a Standard MIDI File.
void be32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

uint8_t clamp7(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

}  // namespace

// Notes with zero or negative length and keys outside 0..127 are dropped. The channel is masked to
// 0..15, so 17 becomes 1. The note-on gets order 2 and the note-off order 0. When one note ends on
// the tick where the same key starts again, body() writes the release first, so the new note is
// not silenced at once.
void midi_track::note(int tick, int length, int channel, int key, int velocity) {
    if (length <= 0 || key < 0 || key > 127) return;
    uint8_t ch = static_cast<uint8_t>(channel & 15);
    events.push_back({tick, 2, {static_cast<uint8_t>(0x90 | ch), clamp7(key), clamp7(velocity)}});
    events.push_back({tick + length, 0, {static_cast<uint8_t>(0x80 | ch), clamp7(key), 0}});
}

void midi_track::program(int tick, int channel, int program) {
    events.push_back({tick, 1, {static_cast<uint8_t>(0xC0 | (channel & 15)), clamp7(program)}});
}

void midi_track::control(int tick, int channel, int controller, int value) {
    events.push_back(
        {tick,
         1,
         {static_cast<uint8_t>(0xB0 | (channel & 15)), clamp7(controller), clamp7(value)}});
}

// The tempo meta event holds microseconds per quarter note in three big-endian bytes; for example,
// 120 bpm gives 500000. bpm is expected to be positive.
void midi_track::tempo(int tick, double bpm) {
    uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / bpm));
    events.push_back({tick,
                      1,
                      {0xFF, 0x51, 3, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8),
                       static_cast<uint8_t>(us)}});
}

// The denominator is given as a power of two, so 2 means quarter notes. It is followed by 24 MIDI
// clocks per metronome click and 8 thirty-second notes per quarter.
void midi_track::time_signature(int tick, int numerator, int denominator_power) {
    events.push_back(
        {tick, 1, {0xFF, 0x58, 4, clamp7(numerator), clamp7(denominator_power), 24, 8}});
}

// The name's length is itself a variable-length quantity, so a name longer than 127 bytes takes
// two length bytes.
void midi_track::name(const std::string& text) {
    midi_event e{0, 1, {0xFF, 0x03}};
    std::vector<uint8_t> len;
    vlq(len, static_cast<uint32_t>(text.size()));
    e.bytes.insert(e.bytes.end(), len.begin(), len.end());
    e.bytes.insert(e.bytes.end(), text.begin(), text.end());
    events.push_back(e);
}

void midi_track::delay_notes(int ticks) {
    for (midi_event& e : events) {
        // Meta events begin with 0xFF, so their kind is 0xF0 and they stay where they are; only
        // note-on and note-off events move.
        int kind = e.bytes[0] & 0xF0;
        if (kind == 0x80 || kind == 0x90) e.tick += ticks;
    }
}

// Sorts a copy, so body() can be called again for another end point. stable_sort keeps insertion
// order among events whose tick and order are equal.
std::vector<uint8_t> midi_track::body(int end_tick) const {
    std::vector<midi_event> sorted = events;
    std::stable_sort(sorted.begin(), sorted.end(), [](const midi_event& a, const midi_event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> out;
    int now = 0;
    for (midi_event e : sorted) {
        // Nothing sounds past the loop point: a note ringing over it is cut there.
        e.tick = std::min(e.tick, end_tick);
        // Deltas are taken between consecutive clamped ticks. For example, events at ticks 0 and
        // 100 with end_tick 96 give deltas 0 and 96, and then 0 before end-of-track.
        vlq(out, static_cast<uint32_t>(e.tick - now));
        now = e.tick;
        out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track delta fills the gap to end_tick, so the track lasts exactly end_tick ticks
    // even when its last event comes earlier.
    vlq(out, static_cast<uint32_t>(std::max(0, end_tick - now)));
    out.insert(out.end(), {0xFF, 0x2F, 0x00});
    return out;
}

// The header chunk is "MThd", length 6 and format 1, then the track count and the ticks per
// quarter, each as 16-bit big-endian. Each body is then wrapped in an MTrk chunk with its byte
// length. The bodies are expected to come from midi_track::body, which already ends each one with
// end-of-track.
std::vector<uint8_t> smf_file(int divisions, const std::vector<std::vector<uint8_t>>& bodies) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<uint8_t>(bodies.size() >> 8));
    out.push_back(static_cast<uint8_t>(bodies.size()));
    out.push_back(static_cast<uint8_t>(divisions >> 8));
    out.push_back(static_cast<uint8_t>(divisions));
    for (const std::vector<uint8_t>& b : bodies) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        be32(out, static_cast<uint32_t>(b.size()));
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}
