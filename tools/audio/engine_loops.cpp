// Engine loops and revs from cylinder firings (see engine_loops.h).
#include "engine_loops.h"

#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

// Adds one firing starting at fractional frame `start` to `out`. With `wrap` the firing's tail
// continues at the start of the buffer (loops); otherwise it is cut at the end.
void add_firing(audio_buf& out, const engine_design& d, double start, double strength,
                noise_gen& rng, bool wrap) {
    const int n = static_cast<int>(out.size());
    const int length = frames_for(0.09);
    const double attack = 0.0006 * SYNTH_RATE;  // softens each pulse's leading edge
    int first = static_cast<int>(std::ceil(start));
    double noise_k = -1000.0 / (d.noise_decay_ms * SYNTH_RATE);
    double knock_k = -1000.0 / (1.2 * SYNTH_RATE);
    biquad knock_filter;
    knock_filter.set(filter_kind::bandpass, d.knock_hz > 0 ? d.knock_hz : 1000.0, 3.0);
    for (int j = 0; j < length; j++) {
        double t = first + j - start;  // frames since the firing
        double shape = t < attack ? t / attack : 1.0;
        double v = 0.0;
        for (const engine_mode& m : d.modes) {
            double k = -1000.0 / (m.decay_ms * SYNTH_RATE);
            v += m.gain * std::exp(k * t) * std::sin(2.0 * PI * m.hz * t / SYNTH_RATE);
        }
        double white = rng.white();
        v += d.noise_gain * std::exp(noise_k * t) * white;
        if (d.knock_gain > 0) v += d.knock_gain * std::exp(knock_k * t) * knock_filter.run(white);
        int at = first + j;
        if (at >= n) {
            if (!wrap) break;
            at %= n;
        }
        out[at] += static_cast<float>(v * shape * strength);
    }
}

double strength_of(const engine_design& d, int k, noise_gen& rng) {
    double g = d.cylinder_gain[k % d.cylinder_gain.size()];
    return g * (1.0 + d.jitter * rng.white());
}

double lag_of(const engine_design& d, int k) {
    return d.cylinder_lag.empty() ? 0.0 : d.cylinder_lag[k % d.cylinder_lag.size()];
}

// Lowpass, DC removal and saturation; circular for loops so the seam stays clean.
void finish(audio_buf& s, const engine_design& d, bool loop) {
    if (loop) {
        filter_circular(s, filter_kind::lowpass, d.lowpass_hz, 0.8);
        filter_circular(s, filter_kind::highpass, 35.0, 0.707);
    } else {
        filter(s, filter_kind::lowpass, d.lowpass_hz, 0.8);
        filter(s, filter_kind::highpass, 35.0, 0.707);
    }
    level_report r = measure(s);
    if (r.peak > 0)
        for (float& v : s) v = static_cast<float>(v / r.peak);
    saturate(s, static_cast<float>(d.drive));
    remove_dc(s);
}

}  // namespace

audio_buf engine_loop(const engine_design& d, double seconds) {
    const int cylinders = static_cast<int>(d.cylinder_gain.size());
    // Whole engine cycles per loop, so the cylinder pattern repeats exactly across the seam.
    int cycles = std::max(1, static_cast<int>(std::lround(seconds * d.firing_hz / cylinders)));
    int firings = cycles * cylinders;
    int n = static_cast<int>(std::lround(firings * SYNTH_RATE / d.firing_hz));
    double interval = static_cast<double>(n) / firings;

    audio_buf out(n, 0.0f);
    noise_gen rng(d.seed);
    for (int k = 0; k < firings; k++) {
        double start = (k + lag_of(d, k)) * interval;
        if (start < 0) start += n;
        add_firing(out, d, start, strength_of(d, k, rng), rng, true);
    }
    if (d.whine_hz > 0) {
        // A whole number of whine cycles per loop keeps it seamless.
        double cycles_in_loop = std::max(1.0, std::round(d.whine_hz * n / SYNTH_RATE));
        for (int i = 0; i < n; i++)
            out[i] +=
                static_cast<float>(d.whine_gain * std::sin(2.0 * PI * cycles_in_loop * i / n));
    }
    finish(out, d, true);
    return out;
}

audio_buf engine_rev(const engine_design& d, const audio_buf& rate_curve) {
    const int n = static_cast<int>(rate_curve.size());
    audio_buf out(n, 0.0f);
    noise_gen rng(d.seed + 7);
    double pos = 0.0;
    double whine_phase = 0.0;
    for (int k = 0; pos < n; k++) {
        double rate = rate_curve[static_cast<int>(pos)];
        double interval = SYNTH_RATE / (d.firing_hz * rate);
        add_firing(out, d, pos + lag_of(d, k) * interval, strength_of(d, k, rng), rng, false);
        pos += interval;
    }
    if (d.whine_hz > 0) {
        for (int i = 0; i < n; i++) {
            out[i] += static_cast<float>(d.whine_gain * std::sin(whine_phase));
            whine_phase += 2.0 * PI * d.whine_hz * rate_curve[i] / SYNTH_RATE;
        }
    }
    finish(out, d, false);
    return out;
}

// A smooth, tidy four-cylinder: even firing, soft top end.
engine_design coupe_engine() {
    engine_design d;
    d.firing_hz = 104.0;
    d.cylinder_gain = {1.0, 0.86, 0.95, 0.82};
    d.modes = {{208.0, 9.0, 1.0}, {590.0, 4.0, 0.45}, {1350.0, 1.6, 0.15}};
    d.noise_gain = 0.18;
    d.noise_decay_ms = 2.5;
    d.knock_gain = 0.0;
    d.knock_hz = 0.0;
    d.jitter = 0.05;
    d.whine_hz = 0.0;
    d.whine_gain = 0.0;
    d.lowpass_hz = 2600.0;
    d.drive = 1.6;
    d.seed = 11;
    return d;
}

// A high-revving open-exhaust racer: fast, bright and raspy.
engine_design sprint_engine() {
    engine_design d;
    d.firing_hz = 182.0;
    d.cylinder_gain = {1.0, 0.9, 0.97, 0.88};
    d.modes = {{364.0, 5.0, 1.0}, {1120.0, 2.5, 0.6}, {2500.0, 1.0, 0.3}};
    d.noise_gain = 0.55;
    d.noise_decay_ms = 1.8;
    d.knock_gain = 0.0;
    d.knock_hz = 0.0;
    d.jitter = 0.08;
    d.whine_hz = 0.0;
    d.whine_gain = 0.0;
    d.lowpass_hz = 5200.0;
    d.drive = 3.2;
    d.seed = 23;
    return d;
}

// A big supercharged V8: slow, lumpy firing (uneven timing and strength) and a blower whine.
engine_design dragster_engine() {
    engine_design d;
    d.firing_hz = 62.0;
    d.cylinder_gain = {1.0, 0.62, 0.9, 0.55, 1.0, 0.7, 0.85, 0.5};
    d.cylinder_lag = {0.0, 0.22, -0.1, 0.18, 0.05, 0.25, -0.08, 0.15};
    d.modes = {{58.0, 20.0, 1.0}, {190.0, 9.0, 0.6}, {640.0, 3.0, 0.35}};
    d.noise_gain = 0.35;
    d.noise_decay_ms = 5.0;
    d.knock_gain = 0.0;
    d.knock_hz = 0.0;
    d.jitter = 0.12;
    d.whine_hz = 1480.0;
    d.whine_gain = 0.05;
    d.lowpass_hz = 1900.0;
    d.drive = 4.5;
    d.seed = 37;
    return d;
}

// A six-cylinder diesel: low and heavy, with injector clatter and a turbo whistle.
engine_design truck_engine() {
    engine_design d;
    d.firing_hz = 46.0;
    d.cylinder_gain = {1.0, 0.9, 0.95, 0.85, 0.97, 0.88};
    d.modes = {{92.0, 16.0, 1.0}, {310.0, 7.0, 0.5}, {820.0, 3.0, 0.2}};
    d.noise_gain = 0.15;
    d.noise_decay_ms = 4.0;
    d.knock_gain = 1.6;
    d.knock_hz = 2900.0;
    d.jitter = 0.1;
    d.whine_hz = 2300.0;
    d.whine_gain = 0.02;
    d.lowpass_hz = 4200.0;
    d.drive = 2.2;
    d.seed = 41;
    return d;
}
