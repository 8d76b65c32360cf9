// Engine sounds built from individual cylinder firings. A loop is rendered circularly: a firing
// near the end rings on into the start, and the filters run as if the loop repeated forever, so
// the last frame leads into the first without a click. The game re-pitches the loop every tick
// (0.8x at rest to 1.4x flat out), so the recorded pitch is a middling rev.
#pragma once
#include <vector>

#include "synth.h"

// One ringing mode of the engine block and exhaust, excited by every firing.
struct engine_mode {
    double hz;
    double decay_ms;  // time to fall to 1/e
    double gain;
};

struct engine_design {
    double firing_hz;                   // firings per second at the recorded pitch
    std::vector<double> cylinder_gain;  // one per cylinder, in firing order
    std::vector<double> cylinder_lag;   // timing offsets as fractions of a firing interval
    std::vector<engine_mode> modes;
    double noise_gain;  // exhaust rasp in each firing
    double noise_decay_ms;
    double knock_gain;  // a short high clatter per firing (diesel)
    double knock_hz;
    double jitter;    // random spread of firing strength, 0..1
    double whine_hz;  // supercharger or turbo whine, 0 = none
    double whine_gain;
    double lowpass_hz;
    double drive;  // saturation: how hard and raspy it sounds
    unsigned seed;
};

// A seamless loop of about `seconds` (rounded to whole engine cycles).
audio_buf engine_loop(const engine_design& d, double seconds);

// A one-shot rev: the firing rate follows `rate_curve` (multiples of the recorded rate, one value
// per frame); the length is the curve's length.
audio_buf engine_rev(const engine_design& d, const audio_buf& rate_curve);

// The four car types' engines: coupe, sprint car, dragster, truck.
engine_design coupe_engine();
engine_design sprint_engine();
engine_design dragster_engine();
engine_design truck_engine();
