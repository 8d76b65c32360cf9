// Checks the built sound data: soundz.dat and music.dat hold the right kinds of object at every
// index the game uses, the engine loops join without a click, no sample clips, every piece loops
// without a hanging note, and patches.dat holds every instrument the pieces play.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/datafiles.h"
#include "tests/support/game_datafile.h"

namespace {

// Signed 16-bit frames of a sample (Allegro keeps them unsigned, 0x8000 = silence).
std::vector<int> frames_of(const SAMPLE* s) {
    // Each raw value is shifted down by 0x8000: 0 becomes -32768, 0x8000 becomes 0 and 0xFFFF
    // becomes 32767; the loop reads 16-bit values, which the sample test checks first.
    std::vector<int> f(s->len);
    const uint16_t* raw = static_cast<const uint16_t*>(s->data);
    for (unsigned long i = 0; i < s->len; i++) f[i] = static_cast<int>(raw[i]) - 0x8000;
    return f;
}

// The firing rate an engine loop is heard at: the strongest autocorrelation lag between
// 4 ms and 25 ms.
double firing_hz(const std::vector<int>& f, int freq) {
    int best_lag = 0;
    double best = -1e300;
    // The lag range is freq/250 to freq/40 frames; at 22050 Hz that is 88 to 551, so rates between
    // 40 and 250 Hz.
    for (int lag = freq / 250; lag <= freq / 40; lag++) {
        double sum = 0;
        // The sum is the plain product of the sound with itself shifted by lag; the lag with the
        // largest sum wins.
        for (size_t i = 0; i + lag < f.size(); i++) sum += static_cast<double>(f[i]) * f[i + lag];
        if (sum > best) best = sum, best_lag = lag;
    }
    // For example, a best lag of 147 frames at 22050 Hz gives 150 Hz.
    return static_cast<double>(freq) / best_lag;
}

TEST(audio_data, files_hold_the_kind_of_object_at_every_index) {
    struct expectation {
        const char* file;
        int type;
        int count;
    };
    const expectation cases[] = {{"soundz.dat", DAT_SAMPLE, SND_COUNT},
                                 {"music.dat", DAT_MIDI, MUSIC_COUNT}};
    for (const expectation& c : cases) {
        SCOPED_TRACE(c.file);
        game_datafile f(c.file);
        ASSERT_NE(f.d, nullptr);
        // The file must hold exactly as many objects as the game's index names, so a missing or
        // extra object fails here before any type is read.
        ASSERT_EQ(datafile_object_count(f.d), c.count);
        for (int i = 0; i < c.count; i++) EXPECT_EQ(f.d[i].type, c.type) << "object " << i;
    }
}

TEST(audio_data, samples_are_audible_and_never_clip) {
    game_datafile f("soundz.dat");
    ASSERT_NE(f.d, nullptr);
    for (int i = 0; i < SND_COUNT; i++) {
        const SAMPLE* s = static_cast<const SAMPLE*>(f.d[i].dat);
        // Mono and 16 bits are asserted first because frames_of reads the data as one 16-bit value
        // per frame.
        ASSERT_EQ(s->bits, 16) << "sample " << i;
        ASSERT_EQ(s->stereo, 0) << "sample " << i;
        int peak = 0;
        for (int v : frames_of(s)) peak = std::max(peak, std::abs(v));
        // 32767 is full scale after the shift, so a peak reaching it means the sample clips.
        EXPECT_LT(peak, 32767) << "sample " << i << " reaches full scale";
        // 3277 is about a tenth of full scale.
        EXPECT_GT(peak, 3277) << "sample " << i << " is nearly silent";
    }
}

TEST(audio_data, engine_loops_join_and_differ_per_car_type) {
    game_datafile f("soundz.dat");
    ASSERT_NE(f.d, nullptr);
    const int engines[] = {SND_ENGINE_1, SND_ENGINE_2, SND_ENGINE_3, SND_ENGINE_4};
    std::vector<double> rates;
    for (int index : engines) {
        SCOPED_TRACE(index);
        const SAMPLE* s = static_cast<const SAMPLE*>(f.d[index].dat);
        std::vector<int> v = frames_of(s);
        // Each loop must be longer than half a second of frames.
        ASSERT_GT(v.size(), static_cast<size_t>(s->freq / 2));
        // Looping plays the last frame, then the first: that step must look like any other
        // step inside the sound, not a click.
        std::vector<int> steps;
        for (size_t i = 1; i < v.size(); i++) steps.push_back(std::abs(v[i] - v[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step at the 99th percentile of all sorted steps; with 10000 steps this is
        // steps[9900]. The join from last frame to first may be no larger.
        int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(v.front() - v.back()), typical);
        rates.push_back(firing_hz(v, s->freq));
    }
    // Each pair of engine rates must differ by more than 15%: 100 Hz against 110 Hz gives 1.1 and
    // fails.
    for (size_t a = 0; a < rates.size(); a++)
        for (size_t b = a + 1; b < rates.size(); b++)
            EXPECT_GT(std::max(rates[a], rates[b]) / std::min(rates[a], rates[b]), 1.15)
                << "engines " << engines[a] << " and " << engines[b] << " sound alike";
}

// What a piece plays: its loop length per track, notes left sounding at the end, programs and
// drum keys used.
struct piece_scan {
    // The tick each track reached at its end-of-track event, one entry per track that has data.
    std::vector<long> track_ends;
    // Note-ons minus note-offs over all keys and channels once every track is read.
    int hanging_notes = 0;
    // Notes on any channel but 9 that start before that channel has had a program change;
    // has_program is shared by all tracks, read in track order.
    int notes_before_program = 0;
    std::set<int> programs;
    std::set<int> drum_keys;
};

// A MIDI variable-length number: seven bits per byte, a set high bit means another byte follows.
// For example 0x81 0x00 reads as 128.
long read_vlq(const unsigned char*& p) {
    long v = 0;
    unsigned char b;
    do {
        b = *p++;
        v = (v << 7) | (b & 0x7f);
    } while (b & 0x80);
    return v;
}

piece_scan scan(const MIDI* m) {
    piece_scan out;
    bool has_program[16] = {};
    std::map<int, int> sounding;  // channel * 128 + key -> count
    for (int t = 0; t < MIDI_TRACKS; t++) {
        // Empty track slots add no end tick, so they do not have to match the others.
        if (!m->track[t].data || m->track[t].len == 0) continue;
        const unsigned char* p = m->track[t].data;
        const unsigned char* end = p + m->track[t].len;
        long tick = 0;
        unsigned char status = 0;
        while (p < end) {
            tick += read_vlq(p);
            // A data byte here means running status: the event reuses the previous status byte.
            if (*p & 0x80) status = *p++;
            if (status == 0xFF) {
                int type = *p++;
                long len = read_vlq(p);
                p += len;
                // Meta type 0x2F ends the track; its delta is already in tick, so the track's end
                // counts its last gap.
                if (type == 0x2F) break;
                continue;
            }
            // System-exclusive events carry a length and are skipped whole.
            if (status == 0xF0 || status == 0xF7) {
                p += read_vlq(p);
                continue;
            }
            int kind = status & 0xF0, ch = status & 0x0F;
            int a = *p++;
            // Program change and channel pressure carry a single data byte; every other channel
            // event carries two.
            int b = (kind == 0xC0 || kind == 0xD0) ? 0 : *p++;
            if (kind == 0xC0) {
                has_program[ch] = true;
                out.programs.insert(a);
            } else if (kind == 0x90 && b > 0) {
                sounding[ch * 128 + a]++;
                // Channel 9, the General MIDI percussion channel, plays drum keys rather than
                // pitched notes, so it needs no program.
                if (ch == 9)
                    out.drum_keys.insert(a);
                else if (!has_program[ch])
                    out.notes_before_program++;
            } else if (kind == 0x80 || kind == 0x90) {
                sounding[ch * 128 + a]--;
            }
        }
        out.track_ends.push_back(tick);
    }
    for (const auto& [key, count] : sounding) out.hanging_notes += count;
    return out;
}

TEST(audio_data, every_piece_loops_cleanly) {
    game_datafile f("music.dat");
    ASSERT_NE(f.d, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        SCOPED_TRACE(i);
        const MIDI* m = static_cast<const MIDI*>(f.d[i].dat);
        piece_scan s = scan(m);
        ASSERT_FALSE(s.track_ends.empty());
        long length = s.track_ends.front();
        // All tracks end together, or the parts drift apart from the first loop on.
        EXPECT_GE(length, 4 * m->divisions);
        for (long e : s.track_ends) EXPECT_EQ(e, length);
        EXPECT_EQ(s.hanging_notes, 0);
        EXPECT_EQ(s.notes_before_program, 0);
    }
}

TEST(audio_data, patches_hold_every_instrument_the_music_plays) {
    game_datafile patches("patches.dat");
    // Without patches.dat there is nothing to check, so the test is skipped rather than failed.
    if (!patches.d) GTEST_SKIP() << "patches.dat not built (freepats missing)";
    game_datafile music("music.dat");
    ASSERT_NE(music.d, nullptr);

    // patches.dat carries its index as "default_cfg": program (from 1) or drum key -> patch.
    std::set<std::string> objects;
    std::string cfg;
    // Every object's name is collected so that the patch each mapping names can be looked up
    // later.
    for (int i = 0; patches.d[i].type != DAT_END; i++) {
        std::string name = get_datafile_property(&patches.d[i], DAT_NAME);
        objects.insert(name);
        if (name == "default_cfg")
            cfg.assign(static_cast<const char*>(patches.d[i].dat), patches.d[i].size);
    }
    ASSERT_FALSE(cfg.empty());
    std::map<int, std::string> programs, drums;
    std::istringstream lines(cfg);
    std::string line;
    bool in_drums = false;
    while (std::getline(lines, line)) {
        std::istringstream w(line);
        std::string a, b;
        // Lines whose first word is not a number map nothing; only end_multipatch matters, as it
        // closes the drum section.
        if (!(w >> a >> b) || !std::isdigit(static_cast<unsigned char>(a[0]))) {
            if (a == "end_multipatch") in_drums = false;
            continue;
        }
        // A numbered begin_multipatch line opens the drum section: the numbered lines after it map
        // drum keys, not programs.
        if (b == "begin_multipatch") {
            in_drums = true;
            continue;
        }
        (in_drums ? drums : programs)[std::atoi(a.c_str())] = b;
    }

    for (int i = 0; i < MUSIC_COUNT; i++) {
        piece_scan s = scan(static_cast<const MIDI*>(music.d[i].dat));
        for (int p : s.programs) {
            // MIDI program numbers start from 0 but the index counts from 1, so program 0 is
            // looked up as 1.
            ASSERT_TRUE(programs.count(p + 1)) << "piece " << i << ": freepats lacks program " << p;
            EXPECT_TRUE(objects.count(programs[p + 1])) << "piece " << i << ", program " << p;
        }
        for (int k : s.drum_keys) {
            // Drum keys are looked up as they stand, with no offset.
            ASSERT_TRUE(drums.count(k)) << "piece " << i << ": freepats lacks drum " << k;
            EXPECT_TRUE(objects.count(drums[k])) << "piece " << i << ", drum " << k;
        }
    }
}

}  // namespace
