// The synthesis kit behind the sample tool (see synth.h).
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double PI = 3.14159265358979323846;

// Smooths the jump of a saw or square wave over one frame either side, which keeps the
// harmonics above half the sample rate from folding back as harsh aliases.
double poly_blep(double t, double dt) {
    // t is the phase in 0..1 and dt the phase step per frame. Within one step after the wrap, the
    // correction rises from -1 to 0. Within one step before it, the correction rises from 0 to 1.
    // Elsewhere it is zero. For example, t = dt/2 gives 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Advances the 32-bit xorshift state with shifts 13, 17 and 5, then maps it onto -1..1 by dividing
// by 2^31 and subtracting one.
float noise_gen::white() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float noise_gen::uniform(float lo, float hi) {
    // Rescales white() from -1..1 to 0..1 and then to lo..hi.
    return lo + (white() * 0.5f + 0.5f) * (hi - lo);
}

int frames_for(double seconds) {
    // Rounds to the nearest frame and never returns less than 1, so the envelopes that divide by
    // these counts never divide by zero. For example, 0.005 s gives 110.25 + 0.5, which truncates
    // to 110.
    return std::max(1, static_cast<int>(seconds * SYNTH_RATE + 0.5));
}

// Phase advances by freq/rate every frame, so a changing curve bends the pitch without phase
// jumps. dt is clamped to 0..0.49, so a negative frequency holds the phase still, and very high
// frequencies stay below half the sample rate. The output is as long as the curve.
audio_buf oscillator(wave shape, const audio_buf& freq_hz, float pulse_width) {
    audio_buf out(freq_hz.size());
    double phase = 0.0;
    double tri = -1.0;  // the integral below swings from -1 to 1
    for (size_t i = 0; i < freq_hz.size(); i++) {
        double dt = std::min(0.49, std::max(0.0, static_cast<double>(freq_hz[i])) / SYNTH_RATE);
        double v = 0.0;
        switch (shape) {
            case wave::sine:
                v = std::sin(2.0 * PI * phase);
                break;
            case wave::saw:
                v = 2.0 * phase - 1.0 - poly_blep(phase, dt);
                break;
            case wave::square:
            case wave::triangle: {
                double pw = shape == wave::triangle ? 0.5 : pulse_width;
                v = phase < pw ? 1.0 : -1.0;
                v += poly_blep(phase, dt);
                // t2 is the phase measured from the falling edge at pw, wrapped into 0..1, so the
                // second poly_blep smooths that edge. For example, pw 0.25 and phase 0.1 give t2
                // 0.85.
                double t2 = phase - pw + (phase < pw ? 1.0 : 0.0);
                v -= poly_blep(t2, dt);
                if (shape == wave::triangle) {
                    // A leaky integral of the square is a band-limited triangle.
                    tri = dt * v * 4.0 + (1.0 - dt * 0.05) * tri;
                    v = tri;
                }
                break;
            }
        }
        out[i] = static_cast<float>(v);
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    return out;
}

// Follows a geometric curve, so `from` and `to` must be non-zero and have the same sign. For
// example, n = 3 from 100 to 400 gives 100, 200, 400. With n = 1 only `from` is produced.
audio_buf glide(int n, double from, double to) {
    audio_buf f(n);
    for (int i = 0; i < n; i++) {
        double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        f[i] = static_cast<float>(from * std::pow(to / from, t));
    }
    return f;
}

audio_buf constant(int n, double value) {
    return audio_buf(n, static_cast<float>(value));
}

// The attack ramps from 0 to 1 over a frames, the decay falls linearly to the sustain level over d
// frames, and the sustain level then holds. The release scales the last r frames by a ramp from 1
// toward 0, on top of whichever stage is running, so a short sound can release during its attack.
// For example, n = 100 with r = 20 starts the release at frame 80 and halves frame 90.
audio_buf adsr(int n, double attack, double decay, double sustain, double release) {
    audio_buf e(n);
    int a = frames_for(attack), d = frames_for(decay), r = frames_for(release);
    int release_start = std::max(0, n - r);
    for (int i = 0; i < n; i++) {
        double v;
        if (i < a)
            v = static_cast<double>(i) / a;
        else if (i < a + d)
            v = 1.0 - (1.0 - sustain) * (i - a) / d;
        else
            v = sustain;
        if (i >= release_start) v *= 1.0 - static_cast<double>(i - release_start) / r;
        e[i] = static_cast<float>(std::max(0.0, v));
    }
    return e;
}

audio_buf exp_decay(int n, double attack, double half_life) {
    audio_buf e(n);
    int a = frames_for(attack);
    // k is the per-frame log rate: exp(k * frames) reaches 0.5 when frames equals half_life *
    // rate. For example, 0.1 s is 2205 frames.
    double k = std::log(0.5) / (half_life * SYNTH_RATE);
    for (int i = 0; i < n; i++) {
        double v = i < a ? static_cast<double>(i) / a : std::exp(k * (i - a));
        // The last 5 ms fade to zero so a sound never ends on a step.
        int left = n - 1 - i;
        int tail = frames_for(0.005);
        if (left < tail) v *= static_cast<double>(left) / tail;
        e[i] = static_cast<float>(v);
    }
    return e;
}

void mix_into(audio_buf& dst, const audio_buf& src, float gain, int offset) {
    // A negative offset drops the whole source. Otherwise dst is grown with zeros to fit the
    // source.
    if (offset < 0) return;
    if (dst.size() < src.size() + offset) dst.resize(src.size() + offset, 0.0f);
    for (size_t i = 0; i < src.size(); i++) dst[i + offset] += src[i] * gain;
}

void multiply(audio_buf& dst, const audio_buf& env) {
    // Frames beyond the end of the envelope are zeroed, so a shorter envelope truncates the sound.
    for (size_t i = 0; i < dst.size(); i++) dst[i] *= i < env.size() ? env[i] : 0.0f;
}

void saturate(audio_buf& s, float drive) {
    // Dividing by tanh(drive) maps an input of 1.0 to exactly 1.0, so full scale stays full scale
    // while quieter parts gain. drive must be non-zero.
    float norm = std::tanh(drive);
    for (float& v : s) v = std::tanh(v * drive) / norm;
}

void biquad::set(filter_kind kind, double hz, double q) {
    // The cutoff is clamped to 5 Hz..9922.5 Hz, which is 0.45 of the rate, before the coefficients
    // are computed. set() leaves z1 and z2 untouched.
    hz = std::min(hz, SYNTH_RATE * 0.45);
    hz = std::max(hz, 5.0);
    double w = 2.0 * PI * hz / SYNTH_RATE;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    double a0 = 1.0 + alpha;
    switch (kind) {
        case filter_kind::lowpass:
            b0 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
            b2 = (1.0 - c) / 2.0;
            break;
        case filter_kind::highpass:
            b0 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
            b2 = (1.0 + c) / 2.0;
            break;
        case filter_kind::bandpass:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    a1 = -2.0 * c;
    a2 = 1.0 - alpha;
    // Every coefficient is divided by a0, so run() can treat the leading feedback coefficient as
    // 1.
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 /= a0;
    a2 /= a0;
}

float biquad::run(float x) {
    // Transposed direct form II.
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
}

void filter(audio_buf& s, filter_kind kind, double hz, double q) {
    biquad f;
    f.set(kind, hz, q);
    for (float& v : s) v = f.run(v);
}

void filter_sweep(audio_buf& s, filter_kind kind, const audio_buf& hz, double q) {
    biquad f;
    for (size_t i = 0; i < s.size(); i++) {
        // Recomputing every 16 frames is smooth enough and keeps the tool quick.
        if (i % 16 == 0) {
            // The delay state is carried across the coefficient update, so the signal continues
            // without restarting the filter. If hz is shorter than s, its last value holds; hz
            // must not be empty.
            double z1 = f.z1, z2 = f.z2;
            f.set(kind, i < hz.size() ? hz[i] : hz.back(), q);
            f.z1 = z1;
            f.z2 = z2;
        }
        s[i] = f.run(s[i]);
    }
}

void filter_circular(audio_buf& s, filter_kind kind, double hz, double q) {
    biquad f;
    f.set(kind, hz, q);
    // Two warm-up passes settle the filter into the loop's steady state; the third is kept.
    for (int pass = 0; pass < 2; pass++)
        for (float v : s) f.run(v);
    // The warm-up passes only advance the state and their outputs are discarded.
    for (float& v : s) v = f.run(v);
}

void remove_dc(audio_buf& s) {
    if (s.empty()) return;
    double sum = 0.0;
    // The mean is summed in double, so precision holds on long buffers.
    for (float v : s) sum += v;
    float mean = static_cast<float>(sum / s.size());
    for (float& v : s) v -= mean;
}

void fade_edges(audio_buf& s, double seconds) {
    int n = static_cast<int>(s.size());
    // The fade length is capped at half the buffer, so the two fades never overlap. The gain runs
    // from 0 at each end to (f-1)/f.
    int f = std::min(n / 2, frames_for(seconds));
    for (int i = 0; i < f; i++) {
        float g = static_cast<float>(i) / f;
        s[i] *= g;
        s[n - 1 - i] *= g;
    }
}

level_report measure(const audio_buf& s) {
    level_report r;
    double sum = 0.0;
    for (float v : s) {
        r.peak = std::max(r.peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    r.rms = s.empty() ? 0.0 : std::sqrt(sum / s.size());
    // The window is 2205 frames (0.1 s), or the whole buffer if it is shorter. acc keeps a running
    // sum of squares over the last w frames, and window_rms is read only once the window is full.
    int w = std::min(static_cast<int>(s.size()), frames_for(0.1));
    double acc = 0.0;
    for (int i = 0; i < static_cast<int>(s.size()); i++) {
        acc += static_cast<double>(s[i]) * s[i];
        if (i >= w) acc -= static_cast<double>(s[i - w]) * s[i - w];
        // std::max(0.0, acc) keeps rounding in the running subtraction from passing a tiny
        // negative to sqrt.
        if (i >= w - 1) r.window_rms = std::max(r.window_rms, std::sqrt(std::max(0.0, acc) / w));
    }
    return r;
}

double to_db(double v) {
    // Silence reports -120 dB instead of taking the log of zero.
    return v > 0.0 ? 20.0 * std::log10(v) : -120.0;
}

void normalise(audio_buf& s, double target_db, double peak_limit_db) {
    level_report r = measure(s);
    if (r.window_rms <= 0.0 || r.peak <= 0.0) return;
    // The lower of the two gains wins. For example, window_rms 0.1 with target -12 dB gives 2.51,
    // and peak 0.5 with limit -1 dB gives 1.78, so 1.78 is applied. A silent buffer is left
    // unchanged.
    double gain = std::pow(10.0, target_db / 20.0) / r.window_rms;
    double peak_gain = std::pow(10.0, peak_limit_db / 20.0) / r.peak;
    gain = std::min(gain, peak_gain);
    for (float& v : s) v = static_cast<float>(v * gain);
}

std::vector<int16_t> to_pcm16(const audio_buf& s) {
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); i++) {
        // Values are scaled by 32767, rounded and clipped to ±32767, so an out-of-range float
        // clips instead of wrapping and -32768 never appears.
        double v = std::round(s[i] * 32767.0);
        pcm[i] = static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0));
    }
    return pcm;
}

// Writes the 44-byte header of a mono 16-bit PCM WAV file. The RIFF size is 36 plus the data
// bytes, and the fmt chunk gives format 1, one channel, the rate, rate*2 bytes per second, block
// align 2 and 16 bits. u32 and u16 write little-endian whatever the host order. The function
// returns false if the file cannot be opened or closing it fails.
bool write_wav(const std::string& path, const std::vector<int16_t>& pcm, int rate) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](uint32_t v) {
        uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (int16_t v : pcm) u16(static_cast<uint16_t>(v));
    return std::fclose(f) == 0;
}
