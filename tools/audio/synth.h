// Small sound synthesis kit for the sample tool: oscillators, noise, envelopes, filters and the
// level measurements that keep every effect at the same loudness. Sounds are float buffers at
// a fixed rate; nothing here knows about particular effects.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int SYNTH_RATE = 22050;

using audio_buf = std::vector<float>;

// Deterministic noise: the same seed always gives the same sound, so builds are reproducible.
struct noise_gen {
    uint32_t state = 1;
    explicit noise_gen(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float white();                      // -1 .. 1
    float uniform(float lo, float hi);  // lo .. hi
};

// Frames for a duration in seconds.
int frames_for(double seconds);

// Oscillators driven by a frequency curve (Hz per frame), so sweeps keep their phase continuous.
enum class wave { sine, saw, square, triangle };
audio_buf oscillator(wave shape, const audio_buf& freq_hz, float pulse_width = 0.5f);
// A frequency curve gliding exponentially from `from` to `to` Hz over n frames.
audio_buf glide(int n, double from, double to);
audio_buf constant(int n, double value);

// Envelopes.
audio_buf adsr(int n, double attack, double decay, double sustain, double release);
audio_buf exp_decay(int n, double attack, double half_life);

// In-place helpers.
void mix_into(audio_buf& dst, const audio_buf& src, float gain, int offset = 0);
void multiply(audio_buf& dst, const audio_buf& env);
void saturate(audio_buf& s, float drive);  // soft clip with tanh, gain-compensated

// Biquad filters (state-variable form is enough at this rate).
enum class filter_kind { lowpass, highpass, bandpass };
struct biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    void set(filter_kind kind, double hz, double q);
    float run(float x);
};
void filter(audio_buf& s, filter_kind kind, double hz, double q = 0.707);
// Time-varying filter: cutoff follows a curve (Hz per frame).
void filter_sweep(audio_buf& s, filter_kind kind, const audio_buf& hz, double q = 0.707);
// Circular filtering for loops: the buffer is treated as one period of an endless audio_buf, so the
// result joins its own start without a click.
void filter_circular(audio_buf& s, filter_kind kind, double hz, double q = 0.707);
void remove_dc(audio_buf& s);
// Short linear fades at both ends so a one-shot starts and stops without a click.
void fade_edges(audio_buf& s, double seconds);

// Levels, on a 16-bit full scale of 1.0.
struct level_report {
    double peak = 0;        // largest absolute value
    double rms = 0;         // over the whole sample
    double window_rms = 0;  // loudest 100 ms window: what a listener hears as its loudness
};
level_report measure(const audio_buf& s);
double to_db(double v);

// Scales the sample so its loudest 100 ms sits at `target_db`, unless its peak would then pass
// `peak_limit_db`, in which case the peak decides.
void normalise(audio_buf& s, double target_db, double peak_limit_db);

std::vector<int16_t> to_pcm16(const audio_buf& s);
bool write_wav(const std::string& path, const std::vector<int16_t>& pcm, int rate);
