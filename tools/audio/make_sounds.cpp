// Builds "soundz.dat": the game's 28 sound effects, synthesised here (16-bit mono, 22050 Hz).
// Sample i is played by sound slot i; 0, 15, 3 and 17 are also the looping engines of car types
// 1..4. Every sample is levelled to the same loudness and kept below full scale.
//
// Usage: make_sounds OUT.dat [LEVELS.md] [WAV_DIR]
//   LEVELS.md gets the loudness table of the samples; WAV_DIR one .wav per sample for listening.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "datafile_writer.h"
#include "engine/data_index.h"
#include "engine_loops.h"
#include "synth.h"

namespace {

// Loudest 100 ms of every sample, and the ceiling no peak may pass.
constexpr double TARGET_DB = -12.0;
constexpr double PEAK_LIMIT_DB = -1.0;
constexpr double ENGINE_LOOP_SECONDS = 1.2;

audio_buf tone(wave shape, const audio_buf& hz, const audio_buf& env, float pulse_width = 0.5f) {
    audio_buf s = oscillator(shape, hz, pulse_width);
    multiply(s, env);
    return s;
}

audio_buf noise(int n, unsigned seed) {
    noise_gen rng(seed);
    audio_buf s(n);
    for (float& v : s) v = rng.white();
    return s;
}

// A struck metal part: a few inharmonic partials that die away at different speeds.
audio_buf clang(int n, double hz, double half_life) {
    static const double ratios[] = {1.0, 2.32, 4.25, 6.63};
    audio_buf out(n, 0.0f);
    for (int p = 0; p < 4; p++) {
        audio_buf s = tone(wave::sine, constant(n, hz * ratios[p]),
                           exp_decay(n, 0.001, half_life / (1.0 + p * 0.6)));
        mix_into(out, s, static_cast<float>(1.0 / (1.0 + p)));
    }
    return out;
}

// A bell: partials of a small bell, a clear strike and a long ring.
audio_buf bell(int n, double hz, double half_life) {
    static const double ratios[] = {1.0, 2.76, 5.40, 8.93};
    static const double gains[] = {1.0, 0.5, 0.25, 0.12};
    audio_buf out(n, 0.0f);
    for (int p = 0; p < 4; p++) {
        audio_buf s = tone(wave::sine, constant(n, hz * ratios[p]),
                           exp_decay(n, 0.002, half_life / (1.0 + p)));
        mix_into(out, s, static_cast<float>(gains[p]));
    }
    return out;
}

// A low body thump: a sine falling in pitch.
audio_buf thump(int n, double from_hz, double to_hz, double half_life) {
    return tone(wave::sine, glide(n, from_hz, to_hz), exp_decay(n, 0.002, half_life));
}

// One note of a jingle voice: an oscillator with a short envelope and a gentle lowpass.
struct note {
    double at;  // seconds
    double length;
    double hz;
};

audio_buf play_notes(const std::vector<note>& notes, wave shape, float pulse_width,
                     double lowpass_hz, double release = 0.05) {
    audio_buf out;
    for (const note& nt : notes) {
        int n = frames_for(nt.length);
        audio_buf s =
            tone(shape, constant(n, nt.hz), adsr(n, 0.004, 0.06, 0.7, release), pulse_width);
        mix_into(out, s, 1.0f, frames_for(nt.at));
    }
    if (!out.empty()) filter(out, filter_kind::lowpass, lowpass_hz, 0.9);
    return out;
}

double midi_hz(int note_number) {
    return 440.0 * std::pow(2.0, (note_number - 69) / 12.0);
}

// A rev of the car's engine: blip up from idle and settle, under the car's jingle.
audio_buf rev_of(const engine_design& d, double seconds, double peak) {
    int n = frames_for(seconds);
    audio_buf curve(n);
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / n;
        double up = 1.0 - std::exp(-t * 9.0);
        double down = t > 0.45 ? (t - 0.45) / 0.55 : 0.0;
        curve[i] = static_cast<float>(0.85 + (peak - 0.85) * up * (1.0 - 0.6 * down));
    }
    audio_buf s = engine_rev(d, curve);
    multiply(s, adsr(n, 0.02, 0.1, 1.0, seconds * 0.4));
    return s;
}

// --- The engines -----------------------------------------------------------------------------

audio_buf engine_coupe() {
    return engine_loop(coupe_engine(), ENGINE_LOOP_SECONDS);
}
audio_buf engine_sprint() {
    return engine_loop(sprint_engine(), ENGINE_LOOP_SECONDS);
}
audio_buf engine_dragster() {
    return engine_loop(dragster_engine(), ENGINE_LOOP_SECONDS);
}
audio_buf engine_truck() {
    return engine_loop(truck_engine(), ENGINE_LOOP_SECONDS);
}

// --- Car chosen: a jingle in the car's character over a rev of its engine --------------------

// Coupe: a bright major arpeggio.
audio_buf chose_coupe() {
    audio_buf out = rev_of(coupe_engine(), 1.1, 1.7);
    for (float& v : out) v *= 0.45f;
    std::vector<note> arp = {{0.00, 0.12, midi_hz(72)},
                             {0.10, 0.12, midi_hz(76)},
                             {0.20, 0.12, midi_hz(79)},
                             {0.30, 0.50, midi_hz(84)}};
    mix_into(out, play_notes(arp, wave::square, 0.25f, 4500.0, 0.25), 0.5f);
    return out;
}

// Sprint car: a quick rising run that screams off the top.
audio_buf chose_sprint() {
    audio_buf out = rev_of(sprint_engine(), 1.0, 2.0);
    for (float& v : out) v *= 0.45f;
    std::vector<note> run;
    const int steps[] = {67, 69, 72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 8; i++) run.push_back({i * 0.05, i == 7 ? 0.45 : 0.07, midi_hz(steps[i])});
    mix_into(out, play_notes(run, wave::saw, 0.5f, 3800.0, 0.2), 0.4f);
    return out;
}

// Dragster: two heavy power-chord stabs, "dun-DUN".
audio_buf chose_dragster() {
    audio_buf out = rev_of(dragster_engine(), 1.3, 1.6);
    for (float& v : out) v *= 0.5f;
    audio_buf chord;
    const int roots[] = {40, 43};
    const double at[] = {0.0, 0.22};
    const double len[] = {0.16, 0.8};
    for (int c = 0; c < 2; c++) {
        std::vector<note> stab = {{at[c], len[c], midi_hz(roots[c])},
                                  {at[c], len[c], midi_hz(roots[c] + 7)},
                                  {at[c], len[c], midi_hz(roots[c] + 12)}};
        mix_into(chord, play_notes(stab, wave::saw, 0.5f, 2400.0, 0.3), 0.5f);
    }
    saturate(chord, 3.0f);
    mix_into(out, chord, 0.35f);
    return out;
}

// Truck: the two-tone air horn.
audio_buf chose_truck() {
    audio_buf out = rev_of(truck_engine(), 1.2, 1.5);
    for (float& v : out) v *= 0.4f;
    int n = frames_for(0.9);
    audio_buf horn = tone(wave::saw, constant(n, 233.0), adsr(n, 0.03, 0.1, 0.9, 0.12));
    mix_into(horn, tone(wave::saw, constant(n, 294.0), adsr(n, 0.03, 0.1, 0.9, 0.12)), 0.8f);
    filter(horn, filter_kind::bandpass, 900.0, 0.9);
    saturate(horn, 2.0f);
    mix_into(out, horn, 0.6f, frames_for(0.08));
    return out;
}

// --- Front end -------------------------------------------------------------------------------

// Weapons confirmed: a "ka-chunk" of the mechanism and a rising two-note chime.
audio_buf weapons_confirmed() {
    int n = frames_for(0.7);
    audio_buf out(n, 0.0f);
    for (int k = 0; k < 2; k++) {
        int m = frames_for(0.08);
        audio_buf click = noise(m, 101 + k);
        multiply(click, exp_decay(m, 0.0005, 0.008));
        filter(click, filter_kind::bandpass, k == 0 ? 2600.0 : 900.0, 2.0);
        mix_into(out, click, 2.5f, frames_for(k * 0.09));
    }
    mix_into(out, thump(frames_for(0.12), 180, 80, 0.03), 0.6f, frames_for(0.09));
    saturate(out, 2.5f);  // tames the clicks' peaks so the whole sound can sit as loud as the rest
    std::vector<note> chime = {{0.18, 0.12, midi_hz(79)}, {0.28, 0.4, midi_hz(86)}};
    mix_into(out, play_notes(chime, wave::square, 0.3f, 5000.0, 0.3), 0.35f);
    return out;
}

// The countdown beep, also the menu blip: short and clean.
audio_buf countdown_beep() {
    int n = frames_for(0.15);
    audio_buf s = tone(wave::square, constant(n, 880.0), adsr(n, 0.003, 0.02, 0.8, 0.03));
    filter(s, filter_kind::lowpass, 4000.0);
    return s;
}

// The start signal: higher and longer than the countdown.
audio_buf start_signal() {
    int n = frames_for(0.6);
    audio_buf s = tone(wave::square, constant(n, 1760.0), adsr(n, 0.003, 0.05, 0.8, 0.15));
    mix_into(s, tone(wave::sine, constant(n, 880.0), adsr(n, 0.003, 0.05, 0.8, 0.15)), 0.6f);
    filter(s, filter_kind::lowpass, 5000.0);
    return s;
}

// --- Race events -----------------------------------------------------------------------------

// A car is hit: a thump, a crack and a short metallic ring.
audio_buf hit() {
    int n = frames_for(0.4);
    audio_buf out = thump(n, 160, 45, 0.05);
    audio_buf crack = noise(n, 202);
    multiply(crack, exp_decay(n, 0.0005, 0.025));
    filter(crack, filter_kind::bandpass, 1400.0, 0.8);
    mix_into(out, crack, 1.4f);
    mix_into(out, clang(n, 523.0, 0.05), 0.35f);
    saturate(out, 2.0f);
    return out;
}

// Two cars collide: a crunch of metal with several clanks.
audio_buf crash(double seconds, float drive, unsigned seed) {
    int n = frames_for(seconds);
    audio_buf crunch = noise(n, seed);
    multiply(crunch, exp_decay(n, 0.001, seconds * 0.18));
    filter_sweep(crunch, filter_kind::lowpass, glide(n, 7000.0, 500.0), 0.9);
    audio_buf out = thump(n, 120, 40, 0.08);
    mix_into(out, crunch, 1.3f);
    noise_gen rng(seed + 1);
    for (int k = 0; k < 4; k++) {
        double at = k == 0 ? 0.0 : rng.uniform(0.03f, 0.25f);
        int m = frames_for(0.3);
        mix_into(out, clang(m, rng.uniform(300.0f, 900.0f), 0.04), 0.3f, frames_for(at));
    }
    out.resize(n);
    saturate(out, drive);
    multiply(out, exp_decay(n, 0.0, 10.0));  // only the closing fade
    return out;
}

// Force fields meet: an electric "bwomm" with a buzzing edge.
audio_buf shield() {
    int n = frames_for(0.6);
    audio_buf hz(n);
    for (int i = 0; i < n; i++) {
        double t = static_cast<double>(i) / SYNTH_RATE;
        hz[i] =
            static_cast<float>(220.0 + 180.0 * t / 0.6 + 40.0 * std::sin(2.0 * 3.14159 * 28 * t));
    }
    audio_buf env = adsr(n, 0.01, 0.15, 0.6, 0.3);
    audio_buf out = tone(wave::saw, hz, env);
    filter(out, filter_kind::lowpass, 2200.0, 2.0);
    audio_buf fizz = noise(n, 303);
    filter(fizz, filter_kind::bandpass, 3500.0, 3.0);
    multiply(fizz, env);
    mix_into(out, fizz, 0.6f);
    mix_into(out, tone(wave::sine, glide(n, 440.0, 880.0), env), 0.4f);
    return out;
}

// Take-off from a ramp: a rising "bwip" and a rush of air.
audio_buf jump() {
    int n = frames_for(0.5);
    audio_buf out = tone(wave::triangle, glide(n, 160.0, 720.0), adsr(n, 0.01, 0.1, 0.7, 0.25));
    audio_buf air = noise(n, 404);
    filter_sweep(air, filter_kind::bandpass, glide(n, 500.0, 3500.0), 1.5);
    multiply(air, adsr(n, 0.05, 0.1, 0.8, 0.3));
    mix_into(out, air, 0.8f);
    return out;
}

// Item picked up: a sparkling rising arpeggio.
audio_buf pickup() {
    std::vector<note> arp;
    const int steps[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; i++) arp.push_back({i * 0.045, i == 4 ? 0.3 : 0.08, midi_hz(steps[i])});
    audio_buf out = play_notes(arp, wave::triangle, 0.5f, 8000.0, 0.2);
    audio_buf shine = play_notes(arp, wave::sine, 0.5f, 9000.0, 0.2);
    for (float& v : shine) v *= 0.5f;
    mix_into(out, bell(frames_for(0.5), midi_hz(96), 0.08), 0.15f, frames_for(0.18));
    mix_into(out, shine, 1.0f);
    return out;
}

// A shot: a sharp crack over a short low punch.
audio_buf gun() {
    int n = frames_for(0.16);
    audio_buf out = noise(n, 505);
    multiply(out, exp_decay(n, 0.0003, 0.018));
    filter(out, filter_kind::highpass, 500.0);
    filter(out, filter_kind::lowpass, 6000.0);
    mix_into(out, thump(n, 140, 55, 0.025), 0.9f);
    saturate(out, 3.0f);
    return out;
}

// Tyres losing grip: a wavering squeal from band-passed noise and a whistling tone.
audio_buf skid(double seconds, double from_hz, double to_hz, unsigned seed) {
    int n = frames_for(seconds);
    audio_buf hz = glide(n, from_hz, to_hz);
    for (int i = 0; i < n; i++)
        hz[i] += static_cast<float>(45.0 * std::sin(2.0 * 3.14159 * 9.0 * i / SYNTH_RATE));
    audio_buf env = adsr(n, 0.02, 0.1, 0.8, seconds * 0.4);
    audio_buf out = tone(wave::sine, hz, env);
    audio_buf hiss = noise(n, seed);
    filter_sweep(hiss, filter_kind::bandpass, hz, 6.0);
    multiply(hiss, env);
    mix_into(out, hiss, 1.2f);
    mix_into(out, tone(wave::sine, glide(n, from_hz * 2.01, to_hz * 2.01), env), 0.25f);
    return out;
}

// Oil: a wet splat, then the tyres slide.
audio_buf oil() {
    int n = frames_for(0.06);
    audio_buf splat = noise(n, 606);
    multiply(splat, exp_decay(n, 0.001, 0.015));
    filter(splat, filter_kind::lowpass, 700.0);
    audio_buf out = skid(0.7, 1150.0, 820.0, 607);
    mix_into(out, splat, 2.0f);
    return out;
}

// Water: a splash with bubbles.
audio_buf water() {
    int n = frames_for(0.7);
    audio_buf out = noise(n, 707);
    multiply(out, exp_decay(n, 0.01, 0.12));
    filter_sweep(out, filter_kind::lowpass, glide(n, 4000.0, 500.0), 0.8);
    noise_gen rng(708);
    for (int k = 0; k < 14; k++) {
        double at = rng.uniform(0.02f, 0.5f);
        double base = rng.uniform(350.0f, 900.0f);
        int m = frames_for(0.035);
        audio_buf blip = tone(wave::sine, glide(m, base, base * 2.2), exp_decay(m, 0.002, 0.01));
        mix_into(out, blip, 0.35f, frames_for(at));
    }
    out.resize(n);
    return out;
}

// Booster: a jet whoosh rising in pitch.
audio_buf booster() {
    int n = frames_for(0.9);
    audio_buf env = adsr(n, 0.05, 0.2, 0.75, 0.35);
    audio_buf out = noise(n, 909);
    filter_sweep(out, filter_kind::bandpass, glide(n, 400.0, 4200.0), 1.2);
    multiply(out, env);
    audio_buf body = tone(wave::saw, glide(n, 110.0, 460.0), env);
    filter(body, filter_kind::lowpass, 1800.0);
    mix_into(out, body, 0.5f);
    mix_into(out, tone(wave::sine, glide(n, 900.0, 2600.0), env), 0.15f);
    return out;
}

// --- Extras for the two-player slots (no event requests them) -------------------------------

// A big explosion: missiles and bombs.
audio_buf explosion() {
    int n = frames_for(1.3);
    audio_buf out = noise(n, 2020);
    multiply(out, exp_decay(n, 0.003, 0.22));
    filter_sweep(out, filter_kind::lowpass, glide(n, 3200.0, 160.0), 0.8);
    mix_into(out, thump(n, 90, 28, 0.2), 1.2f);
    saturate(out, 2.5f);
    return out;
}

// A car horn: two detuned reeds.
audio_buf horn() {
    int n = frames_for(0.5);
    audio_buf env = adsr(n, 0.01, 0.05, 0.9, 0.06);
    audio_buf out = tone(wave::saw, constant(n, 349.0), env);
    mix_into(out, tone(wave::saw, constant(n, 440.0), env), 0.9f);
    filter(out, filter_kind::bandpass, 1500.0, 1.0);
    saturate(out, 1.8f);
    return out;
}

// Lap bell: ding-ding.
audio_buf lap_bell() {
    int n = frames_for(1.0);
    audio_buf out = bell(n, 1180.0, 0.25);
    mix_into(out, bell(n - frames_for(0.16), 1180.0, 0.25), 0.9f, frames_for(0.16));
    out.resize(n);
    return out;
}

// Final lap: a short brassy fanfare.
audio_buf fanfare() {
    std::vector<note> f = {{0.00, 0.11, midi_hz(67)},
                           {0.12, 0.11, midi_hz(72)},
                           {0.24, 0.11, midi_hz(76)},
                           {0.36, 0.6, midi_hz(79)}};
    audio_buf out = play_notes(f, wave::saw, 0.5f, 2600.0, 0.2);
    std::vector<note> lower = f;
    for (note& nt : lower) nt.hz *= 0.5;
    mix_into(out, play_notes(lower, wave::square, 0.4f, 1800.0, 0.2), 0.5f);
    return out;
}

// A missile launch: a hissing rocket that fades off.
audio_buf rocket() {
    int n = frames_for(1.0);
    audio_buf out = noise(n, 2525);
    filter_sweep(out, filter_kind::bandpass, glide(n, 2500.0, 900.0), 0.9);
    multiply(out, adsr(n, 0.01, 0.2, 0.6, 0.6));
    mix_into(out, thump(n, 110, 40, 0.06), 0.7f);
    return out;
}

// A warning alarm: two tones alternating.
audio_buf alarm() {
    std::vector<note> a;
    for (int i = 0; i < 4; i++) a.push_back({i * 0.15, 0.13, i % 2 ? 750.0 : 1000.0});
    return play_notes(a, wave::square, 0.5f, 3500.0, 0.02);
}

struct sample_recipe {
    int index;  // the sound slot, and the sample's place in the file
    const char* name;
    audio_buf (*make)();
    bool loop;
};

audio_buf crash_normal() {
    return crash(0.8, 2.0f, 606);
}
audio_buf crash_heavy() {
    return crash(1.2, 3.5f, 2626);
}
audio_buf screech() {
    return skid(0.8, 1400.0, 1000.0, 2222);
}

// In index order: entry i is the sample of slot i.
constexpr sample_recipe recipes[] = {
    {SND_ENGINE_1, "engine_coupe", engine_coupe, true},
    {SND_CHOSE_CAR_1, "chose_coupe", chose_coupe, false},
    {SND_WEAPONS_CONFIRMED, "weapons_confirmed", weapons_confirmed, false},
    {SND_ENGINE_3, "engine_dragster", engine_dragster, true},
    {SND_CHOSE_CAR_3, "chose_dragster", chose_dragster, false},
    {SND_HIT, "hit", hit, false},
    {SND_CRASH, "crash", crash_normal, false},
    {SND_SHIELD, "shield", shield, false},
    {SND_JUMP, "jump", jump, false},
    {SND_COUNTDOWN, "countdown_beep", countdown_beep, false},
    {SND_START, "start_signal", start_signal, false},
    {SND_PICKUP, "pickup", pickup, false},
    {SND_GUN, "gun", gun, false},
    {SND_OIL, "oil", oil, false},
    {SND_WATER, "water", water, false},
    {SND_ENGINE_2, "engine_sprint", engine_sprint, true},
    {SND_CHOSE_CAR_2, "chose_sprint", chose_sprint, false},
    {SND_ENGINE_4, "engine_truck", engine_truck, true},
    {SND_CHOSE_CAR_4, "chose_truck", chose_truck, false},
    {SND_BOOSTER, "booster", booster, false},
    {SND_EXPLOSION, "explosion", explosion, false},
    {SND_HORN, "horn", horn, false},
    {SND_SCREECH, "screech", screech, false},
    {SND_LAP_BELL, "lap_bell", lap_bell, false},
    {SND_FANFARE, "fanfare", fanfare, false},
    {SND_ROCKET, "rocket", rocket, false},
    {SND_HEAVY_CRASH, "crash_heavy", crash_heavy, false},
    {SND_ALARM, "alarm", alarm, false},
};

constexpr bool in_index_order() {
    for (int i = 0; i < SND_COUNT; i++)
        if (recipes[i].index != i) return false;
    return true;
}
static_assert(sizeof recipes / sizeof recipes[0] == SND_COUNT && in_index_order(),
              "one recipe per sample, in the order of the file");

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.dat [LEVELS.md] [WAV_DIR]\n", argv[0]);
        return 2;
    }
    dat_writer out;
    std::string table =
        "| # | sample | length s | peak dBFS | RMS dBFS | loudest 100 ms dBFS |\n"
        "|---|---|---|---|---|---|\n";
    for (const sample_recipe& r : recipes) {
        audio_buf s = r.make();
        if (!r.loop) {
            // Loops are already free of DC; a one-shot loses its rumble below hearing and
            // starts and ends at silence.
            filter(s, filter_kind::highpass, 30.0);
            fade_edges(s, 0.004);
        }
        normalise(s, TARGET_DB, PEAK_LIMIT_DB);
        std::vector<int16_t> pcm = to_pcm16(s);
        int index = out.next_index();
        char name[64];
        std::snprintf(name, sizeof name, "%03d_%s", index, r.name);
        out.add_sample16(name, SYNTH_RATE, pcm);

        level_report lv = measure(s);
        char row[160];
        std::snprintf(row, sizeof row, "| %d | %s%s | %.2f | %.1f | %.1f | %.1f |\n", index, r.name,
                      r.loop ? " (loop)" : "", static_cast<double>(s.size()) / SYNTH_RATE,
                      to_db(lv.peak), to_db(lv.rms), to_db(lv.window_rms));
        table += row;
        if (argc > 3) write_wav(std::string(argv[3]) + "/" + name + ".wav", pcm, SYNTH_RATE);
    }
    if (!out.write(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    if (argc > 2) {
        FILE* f = std::fopen(argv[2], "w");
        if (!f) return 1;
        std::fputs(table.c_str(), f);
        std::fclose(f);
    }
    return 0;
}
