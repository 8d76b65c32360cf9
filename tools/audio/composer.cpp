// Turns a piece description into MIDI tracks (see composer.h). A piece is 8-bar sections of a
// 4-bar progression played twice: the verse (optionally again with a harmony line) and the
// chorus. Drums, bass and accompaniment follow fixed patterns of the chosen groove; the melody is
// a seeded motif whose rhythm and contour repeat over the chords, as a hummable tune does.
#include "composer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "midi_writer.h"

namespace {

constexpr int DIVISIONS = 96;
constexpr int STEP = DIVISIONS / 4;  // a sixteenth
constexpr int BAR = 16 * STEP;
constexpr int BARS_PER_SECTION = 8;

// DIGMID adds its voices with no headroom: channel volumes are scaled down so a full arrangement
// with cymbals peaks below full scale, leaving room for the sound effects on top.
constexpr double MIX_LEVEL = 0.5;

// Notes start one tick after the programs and volumes: notes sharing tick 0 with their
// channel's volume sound at full volume the first time round (a clipped first beat).
constexpr int LEAD_IN = 1;

constexpr int CH_BASS = 0, CH_COMP = 1, CH_LEAD = 2, CH_PAD = 3, CH_DRUMS = 9;

// General MIDI drum keys.
constexpr int KICK = 36, SNARE = 38, CLAP = 39, HAT = 42, PEDAL_HAT = 44, OPEN_HAT = 46, CRASH = 49,
              RIDE = 51, TAMBOURINE = 54, TOM_HI = 50, TOM_MID_HI = 48, TOM_MID = 45, TOM_LO = 41;

struct rng {
    uint32_t s;
    explicit rng(uint32_t seed) : s(seed * 747796405u + 2891336453u) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return (next() % 10000) < p * 10000; }
};

const int* scale_steps(scale_kind k) {
    static const int major[] = {0, 2, 4, 5, 7, 9, 11};
    static const int minor[] = {0, 2, 3, 5, 7, 8, 10};
    static const int dorian[] = {0, 2, 3, 5, 7, 9, 10};
    static const int mixolydian[] = {0, 2, 4, 5, 7, 9, 10};
    static const int phrygian[] = {0, 1, 3, 5, 7, 8, 10};
    static const int harmonic[] = {0, 2, 3, 5, 7, 8, 11};
    switch (k) {
        case scale_kind::major:
            return major;
        case scale_kind::minor:
            return minor;
        case scale_kind::dorian:
            return dorian;
        case scale_kind::mixolydian:
            return mixolydian;
        case scale_kind::phrygian:
            return phrygian;
        case scale_kind::harmonic_minor:
            return harmonic;
    }
    return major;
}

int floor_div(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Degrees count scale notes from C0's octave: degree 7 * o is the tonic of octave o.
struct key_of {
    int tonic;
    const int* steps;
    int pitch(int degree) const {
        int o = floor_div(degree, 7);
        return 12 * (o + 1) + tonic + steps[degree - 7 * o];
    }
};

bool is_chord_tone(int degree, int root) {
    int d = ((degree - root) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearest_chord_tone(int degree, int root) {
    for (int off = 0; off < 4; off++) {
        if (is_chord_tone(degree - off, root)) return degree - off;
        if (is_chord_tone(degree + off, root)) return degree + off;
    }
    return degree;
}

// The piece's clock: sixteenth steps to ticks, with the off-beats pushed late by the swing.
struct clock {
    double swing;
    int tick(int bar, int step) const {
        static const int push[] = {0, 6, 16, 10};
        int whole_bars = floor_div(step, 16);
        bar += whole_bars;
        step -= whole_bars * 16;
        return bar * BAR + step * STEP + static_cast<int>(push[step % 4] * swing);
    }
};

int chord_root(const piece_design& d, int bar) {
    int section = bar / BARS_PER_SECTION;
    bool chorus = section == d.sections - 1;
    const std::vector<int>& prog = chorus ? d.chorus : d.verse;
    return prog[bar % prog.size()];
}

// --- Drums -----------------------------------------------------------------------------------

struct drum_pattern {
    const char* kick;
    const char* snare;
    const char* hats;   // x closed, o open, p pedal, r ride
    const char* extra;  // x tambourine
};

drum_pattern pattern_of(groove_kind g) {
    switch (g) {
        case groove_kind::rock:
            return {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................"};
        case groove_kind::four_floor:
            return {"x...x...x...x...", "....x.......x...", "x.o.x.o.x.o.x.o.", "................"};
        case groove_kind::funk:
            return {"x..x......x.x...", "....x..g.g..x..g", "xxxxxxxxxxxxxxxx", "................"};
        case groove_kind::half_time:
            return {"x......x.x......", "........x.......", "x.x.x.x.x.x.x.x.", "................"};
        case groove_kind::breakbeat:
            return {"x.x.......x..x..", "....x..g.g..x...", "x.x.x.x.x.x.xxo.", "................"};
        case groove_kind::gallop:
            return {"x.xxx.xxx.xxx.xx", "....x.......x...", "r.r.r.r.r.r.r.r.", "................"};
        case groove_kind::motorik:
            return {"x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x.", "xxxxxxxxxxxxxxxx"};
        case groove_kind::ballad:
            return {"x.......x.x.....", "....x.......x...", "r...r...r...r...", "................"};
    }
    return pattern_of(groove_kind::rock);
}

void write_drums(midi_track& t, const piece_design& d, const clock& c, int bars, rng& r) {
    drum_pattern p = pattern_of(d.groove);
    int clap = d.groove == groove_kind::four_floor ? CLAP : -1;
    for (int bar = 0; bar < bars; bar++) {
        bool section_start = bar % BARS_PER_SECTION == 0;
        bool fill_bar = bar % BARS_PER_SECTION == BARS_PER_SECTION - 1;
        bool chorus = bar / BARS_PER_SECTION == d.sections - 1;
        for (int s = 0; s < 16; s++) {
            int at = c.tick(bar, s);
            int accent = s % 4 == 0 ? 12 : 0;
            if (fill_bar && s >= 8) {
                // The fill: snare sixteenths building into the toms.
                static const int fill[] = {SNARE,  SNARE,      SNARE,   SNARE,
                                           TOM_HI, TOM_MID_HI, TOM_MID, TOM_LO};
                t.note(at, STEP, CH_DRUMS, fill[s - 8], 70 + (s - 8) * 6);
                if (s == 8 || s == 12) t.note(at, STEP, CH_DRUMS, KICK, 100);
                continue;
            }
            if (p.kick[s] == 'x') t.note(at, STEP, CH_DRUMS, KICK, 100 + accent / 2);
            if (p.snare[s] == 'x') {
                t.note(at, STEP, CH_DRUMS, SNARE, 100);
                if (clap >= 0) t.note(at, STEP, CH_DRUMS, clap, 90);
            }
            if (p.snare[s] == 'g') t.note(at, STEP, CH_DRUMS, SNARE, 42 + r.below(10));
            char h = p.hats[s];
            int hv = 62 + accent + r.below(8);
            if (h == 'x') t.note(at, STEP, CH_DRUMS, HAT, hv);
            if (h == 'o') t.note(at, STEP, CH_DRUMS, OPEN_HAT, hv);
            if (h == 'p') t.note(at, STEP, CH_DRUMS, PEDAL_HAT, hv);
            if (h == 'r') t.note(at, STEP, CH_DRUMS, RIDE, hv + (chorus ? 8 : 0));
            if (p.extra[s] == 'x') t.note(at, STEP, CH_DRUMS, TAMBOURINE, 40 + accent);
        }
        // Every fourth bar turns around with an extra snare.
        if (bar % 4 == 3 && !fill_bar) t.note(c.tick(bar, 15), STEP, CH_DRUMS, SNARE, 70);
        if (section_start) t.note(c.tick(bar, 0), STEP, CH_DRUMS, CRASH, 96);
        if (chorus && bar % 2 == 0 && !section_start)
            t.note(c.tick(bar, 0), STEP, CH_DRUMS, CRASH, 80);
    }
}

// --- Bass ------------------------------------------------------------------------------------

// R root, F fifth, O octave, A approach to the next bar's root, - holds, . rests.
const char* bass_pattern(bass_kind k) {
    switch (k) {
        case bass_kind::pump:
            return "R-R-R-R-R-R-R-A-";
        case bass_kind::octaves:
            return "R-O-R-O-R-O-R-O-";
        case bass_kind::funk:
            return "R--R..OR..R.F.OA";
        case bass_kind::gallop:
            return "R-RRR-RRR-RRR-RA";
        case bass_kind::arpeggio:
            return "R-F-O-F-R-F-O-A-";
        case bass_kind::sequence:
            return "RRORRRORRRORRFOA";
        case bass_kind::sustained:
            return "R-------F---R-A-";
    }
    return "R-R-R-R-R-R-R-R-";
}

// Plays a pattern of held and rested steps; `pitch_of` gives each letter's notes.
template <typename pitch_fn>
void play_pattern(midi_track& t, int channel, const clock& c, int bar, const char* pattern,
                  double legato, int velocity, rng& r, pitch_fn pitch_of) {
    for (int s = 0; s < 16; s++) {
        char ch = pattern[s];
        if (ch == '-' || ch == '.') continue;
        int len = 1;
        while (s + len < 16 && pattern[s + len] == '-') len++;
        int start = c.tick(bar, s);
        int end = c.tick(bar, s + len);
        int length = std::max(STEP / 3, static_cast<int>((end - start) * legato));
        int v = velocity + (s % 4 == 0 ? 10 : 0) + r.below(7) - 3;
        for (int key : pitch_of(ch, s)) t.note(start, length, channel, key, v);
    }
}

void write_bass(midi_track& t, const piece_design& d, const key_of& k, const clock& c, int bars,
                rng& r) {
    const char* pattern = bass_pattern(d.bass);
    double legato = d.bass == bass_kind::sustained ? 0.95 : 0.8;
    for (int bar = 0; bar < bars; bar++) {
        int root = chord_root(d, bar);
        int next = chord_root(d, (bar + 1) % bars);
        // Keep the bass between A1 and G#2 whatever the key.
        int degree = 14 + root;
        while (k.pitch(degree) > 44) degree -= 7;
        while (k.pitch(degree) < 33) degree += 7;
        int next_degree = degree - root + next;
        int approach = next_degree > degree ? next_degree - 1 : next_degree + 1;
        if (next == root) approach = degree + 4;
        play_pattern(t, CH_BASS, c, bar, pattern, legato, 96, r, [&](char ch, int) {
            switch (ch) {
                case 'F':
                    return std::vector<int>{k.pitch(degree + 4)};
                case 'O':
                    return std::vector<int>{k.pitch(degree) + 12};
                case 'A':
                    return std::vector<int>{k.pitch(approach)};
                default:
                    return std::vector<int>{k.pitch(degree)};
            }
        });
    }
}

// --- Accompaniment and pad -------------------------------------------------------------------

const char* comp_pattern(comp_kind k, bool chorus) {
    switch (k) {
        case comp_kind::power:
            return chorus ? "C-----C-----C---" : "CCCCCCCCCCCCCCCC";
        case comp_kind::stabs:
            return chorus ? "C--C--C---C-C---" : "..C-..C-..C-..C-";
        case comp_kind::pad:
            return "C---------------";
        case comp_kind::clav:
            return "C.C..CC.C.C..C.C";
        case comp_kind::arpeggio:
            return "0123210123210123";
        case comp_kind::offbeat:
            return "..C...C...C...C.";
    }
    return "C---------------";
}

// A triad of the scale in close position around `centre`, lowest note first.
std::vector<int> triad(const key_of& k, int root, int centre_pitch) {
    int degree = 28 + root;
    while (k.pitch(degree) > centre_pitch) degree -= 7;
    while (k.pitch(degree) + 7 < centre_pitch) degree += 7;
    return {k.pitch(degree), k.pitch(degree + 2), k.pitch(degree + 4)};
}

void write_comp(midi_track& t, const piece_design& d, const key_of& k, const clock& c, int bars,
                rng& r) {
    for (int bar = 0; bar < bars; bar++) {
        bool chorus = bar / BARS_PER_SECTION == d.sections - 1;
        int root = chord_root(d, bar);
        const char* pattern = comp_pattern(d.comp, chorus);
        std::vector<int> chord = triad(k, root, 58);
        double legato = 0.9;
        int velocity = chorus ? 92 : 80;
        if (d.comp == comp_kind::power) {
            // Power chords: root, fifth and octave low on the neck, muted in the verse.
            int low = chord[0] >= 52 ? chord[0] - 12 : chord[0];
            chord = {low, low + 7, low + 12};
            legato = chorus ? 0.95 : 0.45;
        }
        if (d.comp == comp_kind::clav || d.comp == comp_kind::offbeat) legato = 0.4;
        std::vector<int> arp = {chord[0], chord[1], chord[2], chord[0] + 12};
        play_pattern(t, CH_COMP, c, bar, pattern, legato, velocity, r, [&](char ch, int) {
            if (ch >= '0' && ch <= '3') return std::vector<int>{arp[ch - '0']};
            return chord;
        });
    }
}

void write_pad(midi_track& t, const piece_design& d, const key_of& k, int bars) {
    for (int bar = 0; bar < bars; bar++) {
        bool chorus = bar / BARS_PER_SECTION == d.sections - 1;
        std::vector<int> chord = triad(k, chord_root(d, bar), 68);
        for (int key : chord) t.note(bar * BAR, BAR - STEP / 2, CH_PAD, key, chorus ? 80 : 62);
    }
}

// --- Melody ----------------------------------------------------------------------------------

struct motif_note {
    int step;  // sixteenths from the phrase start (a phrase is two bars)
    int length;
    int move;  // scale steps from the phrase's first note
};

// A two-bar rhythm and contour. `busy` raises the share of short notes.
std::vector<motif_note> make_motif(rng& r, double busy) {
    std::vector<motif_note> m;
    int step = r.chance(0.3) ? 2 : 0;
    int move = 0;
    while (step < 28) {
        int len;
        int roll = r.below(100);
        if (roll < busy * 40)
            len = 1;
        else if (roll < 20 + busy * 50)
            len = 2;
        else if (roll < 80)
            len = 4;
        else
            len = 6;
        if (len == 1 && step % 2 == 0) {
            // Sixteenths come in pairs so the line falls back on the eighth grid.
            m.push_back({step, 1, move});
            move += r.chance(0.5) ? 1 : -1;
            step += 1;
        }
        len = std::min(len, 30 - step);
        if (len <= 0) break;
        m.push_back({step, len, move});
        step += len;
        if (r.chance(0.12) && step < 26) step += 2;  // a breath
        int roll2 = r.below(100);
        int jump = roll2 < 55 ? 1 : roll2 < 80 ? 2 : roll2 < 90 ? 0 : 3;
        bool up = move < -3 ? true : move > 5 ? false : r.chance(0.5);
        move += up ? jump : -jump;
    }
    // The phrase ends on a long note two steps before the bar line.
    if (!m.empty()) m.back().length = std::max(m.back().length, 30 - m.back().step);
    if (!m.empty() && m.back().step + m.back().length > 30) m.back().length = 30 - m.back().step;
    return m;
}

void write_melody(midi_track& t, const piece_design& d, const key_of& k, const clock& c, int bars,
                  rng& r) {
    double busy = std::clamp((150.0 - d.bpm) / 60.0, 0.1, 0.9);
    std::vector<motif_note> verse = make_motif(r, busy);
    std::vector<motif_note> verse_end = make_motif(r, busy);
    std::vector<motif_note> chorus = make_motif(r, busy * 0.5);
    int home = 7 * d.lead_octave;
    int last = home;
    for (int bar = 0; bar < bars; bar += 2) {
        int section = bar / BARS_PER_SECTION;
        bool is_chorus = section == d.sections - 1;
        bool harmony = !is_chorus && section == 1;
        int phrase = (bar % BARS_PER_SECTION) / 2;
        const std::vector<motif_note>& m = is_chorus ? chorus : (phrase == 3 ? verse_end : verse);
        int root = chord_root(d, bar);
        // Start on the chord tone nearest the home note, leaning toward where the last phrase
        // ended so the line stays connected.
        int start = nearest_chord_tone((home * 2 + last) / 3 + (is_chorus ? 2 : 0), root);
        for (size_t i = 0; i < m.size(); i++) {
            const motif_note& n = m[i];
            int note_bar = bar + n.step / 16;
            int note_root = chord_root(d, note_bar);
            int degree = start + n.move;
            bool strong = n.step % 8 == 0 || n.length >= 4;
            if (strong) degree = nearest_chord_tone(degree, note_root);
            bool phrase_end = i + 1 == m.size();
            if (phrase_end && phrase == 3) degree = nearest_chord_tone(degree, 0);
            int begin = c.tick(bar, n.step);
            int end = c.tick(bar, n.step + n.length);
            int length = std::max(STEP / 2, static_cast<int>((end - begin) * 0.92));
            int v = (n.step % 4 == 0 ? 100 : 88) + r.below(8);
            t.note(begin, length, CH_LEAD, k.pitch(degree), v);
            if (harmony) t.note(begin, length, CH_LEAD, k.pitch(degree - 2), v - 18);
            last = degree;
        }
    }
}

void set_up_channel(midi_track& t, int channel, const part_sound& s) {
    t.program(0, channel, s.program);
    t.control(0, channel, 7, static_cast<int>(s.volume * MIX_LEVEL));
    t.control(0, channel, 10, s.pan);
}

}  // namespace

composed_piece compose(const piece_design& d) {
    composed_piece out;
    out.divisions = DIVISIONS;
    int bars = BARS_PER_SECTION * d.sections;
    out.end_tick = bars * BAR + LEAD_IN;
    key_of k{d.tonic, scale_steps(d.scale)};
    clock c{d.swing};
    rng r(d.seed);

    midi_track conductor;
    conductor.name(d.name);
    conductor.time_signature(0, 4, 2);
    conductor.tempo(0, d.bpm);
    out.tracks.push_back(conductor.body(out.end_tick));

    midi_track drums;
    drums.control(0, CH_DRUMS, 7, static_cast<int>(110 * MIX_LEVEL));
    write_drums(drums, d, c, bars, r);
    drums.delay_notes(LEAD_IN);
    out.tracks.push_back(drums.body(out.end_tick));

    if (d.bass_sound.program >= 0) {
        midi_track bass;
        set_up_channel(bass, CH_BASS, d.bass_sound);
        write_bass(bass, d, k, c, bars, r);
        bass.delay_notes(LEAD_IN);
        out.tracks.push_back(bass.body(out.end_tick));
    }
    if (d.comp_sound.program >= 0) {
        midi_track comp;
        set_up_channel(comp, CH_COMP, d.comp_sound);
        write_comp(comp, d, k, c, bars, r);
        comp.delay_notes(LEAD_IN);
        out.tracks.push_back(comp.body(out.end_tick));
    }
    if (d.pad_sound.program >= 0) {
        midi_track pad;
        set_up_channel(pad, CH_PAD, d.pad_sound);
        write_pad(pad, d, k, bars);
        pad.delay_notes(LEAD_IN);
        out.tracks.push_back(pad.body(out.end_tick));
    }
    if (d.lead_sound.program >= 0) {
        midi_track lead;
        set_up_channel(lead, CH_LEAD, d.lead_sound);
        write_melody(lead, d, k, c, bars, r);
        lead.delay_notes(LEAD_IN);
        out.tracks.push_back(lead.body(out.end_tick));
    }
    return out;
}
