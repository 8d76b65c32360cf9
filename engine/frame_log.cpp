// The optional frame log: frame start times and tick counts gathered while a loop runs, one
// summary line written when it ends.
#include "engine/frame_log.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Seconds since the process started, from the kernel's record of its start (in clock ticks
// since boot); -1 when it cannot be read.
double seconds_since_start() {
    std::FILE* f = std::fopen("/proc/self/stat", "r");
    if (!f) return -1;
    char buffer[1024];
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = '\0';
    // The fields after the name (which is in parentheses and may hold spaces); starttime is the
    // 22nd field, the 20th after the closing parenthesis.
    const char* p = std::strrchr(buffer, ')');
    if (!p) return -1;
    unsigned long long start = 0;
    for (int field = 3; field <= 22 && p; field++) {
        p = std::strchr(p + 1, ' ');
        if (p && field == 22) start = std::strtoull(p + 1, nullptr, 10);
    }
    return now_s(CLOCK_BOOTTIME) -
           static_cast<double>(start) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool first_frame_logged = false;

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
    if (!first_frame_logged) {
        first_frame_logged = true;
        std::fprintf(log_file(), "first_frame loop %s after_s %.3f\n", current.name.c_str(),
                     seconds_since_start());
        std::fflush(log_file());
    }
    current.frame_ms.push_back((now_s(CLOCK_MONOTONIC) - current.wall_start) * 1000.0);
    current.ticks.push_back(ticks_since_last_frame);
}

void frame_log_step(const char* step) {
    if (!frame_log_on()) return;
    std::fprintf(log_file(), "start_up %s after_s %.3f cpu_s %.3f\n", step, seconds_since_start(),
                 now_s(CLOCK_PROCESS_CPUTIME_ID));
    std::fflush(log_file());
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
