// The optional frame log: frame start times and tick counts gathered while a loop runs, one
// summary line written when it ends.
#include "engine/frame_log.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double now_s(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::FILE* log_file() {
    static std::FILE* f = [] {
        const char* path = std::getenv("ZV_FRAME_LOG");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    return f;
}

struct loop_record {
    bool running = false;
    std::string name;
    double wall_start = 0, cpu_start = 0;
    std::vector<double> frame_ms;
    std::vector<int> ticks;
};
loop_record current;

// The value below which `share` of the values lie (nearest rank).
double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    size_t k = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

frame_stats summarise_frames(const std::vector<double>& frame_ms, const std::vector<int>& ticks,
                             double cpu_s, double wall_s) {
    frame_stats s;
    s.frames = static_cast<long>(frame_ms.size());
    // The first frame of a loop may come before its first tick; nothing was shown before it.
    for (size_t i = 1; i < ticks.size(); i++) s.repeated += ticks[i] == 0;
    std::vector<double> gaps;
    for (size_t i = 1; i < frame_ms.size(); i++) gaps.push_back(frame_ms[i] - frame_ms[i - 1]);
    s.median_ms = percentile(gaps, 0.5);
    s.p95_ms = percentile(gaps, 0.95);
    s.cpu_per_s = wall_s > 0 ? cpu_s / wall_s : 0;
    return s;
}

bool frame_log_on() {
    return log_file() != nullptr;
}

void frame_log_begin(const char* name) {
    if (!frame_log_on()) return;
    current = loop_record{};
    current.running = true;
    current.name = name ? name : "loop";
    current.wall_start = now_s(CLOCK_MONOTONIC);
    current.cpu_start = now_s(CLOCK_PROCESS_CPUTIME_ID);
}

void frame_log_frame(int ticks_since_last_frame) {
    if (!current.running) return;
    current.frame_ms.push_back((now_s(CLOCK_MONOTONIC) - current.wall_start) * 1000.0);
    current.ticks.push_back(ticks_since_last_frame);
}

void frame_log_end() {
    if (!current.running) return;
    current.running = false;
    const frame_stats s = summarise_frames(current.frame_ms, current.ticks,
                                           now_s(CLOCK_PROCESS_CPUTIME_ID) - current.cpu_start,
                                           now_s(CLOCK_MONOTONIC) - current.wall_start);
    const double share = s.frames > 1 ? static_cast<double>(s.repeated) / (s.frames - 1) : 0;
    std::fprintf(log_file(),
                 "loop %s frames %ld repeated %ld share %.3f median_ms %.2f p95_ms %.2f "
                 "cpu_per_s %.3f\n",
                 current.name.c_str(), s.frames, s.repeated, share, s.median_ms, s.p95_ms,
                 s.cpu_per_s);
    std::fflush(log_file());
}
