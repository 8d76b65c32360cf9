// The optional frame log: frame start times and tick counts gathered while a loop runs, one
// summary line and the frames' own lines written when it ends.
#include "engine/frame_log.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/percentile.h"

namespace {

double now_s(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char* log_path() {
    const char* path = std::getenv("ZV_FRAME_LOG");
    return path && *path ? path : nullptr;
}

std::FILE* log_file() {
    static std::FILE* f = log_path() ? std::fopen(log_path(), "a") : nullptr;
    return f;
}

// FILE.frames beside the log: one line per frame drawn.
std::FILE* frames_file() {
    static std::FILE* f =
        log_file() ? std::fopen((std::string(log_path()) + ".frames").c_str(), "a") : nullptr;
    return f;
}

struct loop_record {
    bool running = false;
    std::string name;
    double wall_start = 0, cpu_start = 0;
    std::vector<double> frame_ms;  // when each frame's drawing began, from wall_start
    std::vector<int> ticks;        // the ticks run since the frame before
};
loop_record current;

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
    // The first frame of a loop may come before its first tick, or after many (those that piled
    // up while the screen loaded): nothing was shown before it.
    for (size_t i = 1; i < ticks.size(); i++) {
        s.repeated += ticks[i] == 0;
        s.skipped += ticks[i] > 1 ? ticks[i] - 1 : 0;
        s.ticks += ticks[i];
    }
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

void frame_log_drawing(int ticks_since_last_frame) {
    if (!current.running) return;
    current.frame_ms.push_back((now_s(CLOCK_MONOTONIC) - current.wall_start) * 1000.0);
    current.ticks.push_back(ticks_since_last_frame);
}

void frame_log_frame() {
    if (!current.running || first_frame_logged) return;
    first_frame_logged = true;
    std::fprintf(log_file(), "first_frame loop %s after_s %.3f\n", current.name.c_str(),
                 seconds_since_start());
    std::fflush(log_file());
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
    const double skipped_share = s.ticks > 0 ? static_cast<double>(s.skipped) / s.ticks : 0;
    std::fprintf(log_file(),
                 "loop %s frames %ld repeated %ld share %.3f skipped %ld skipped_share %.3f "
                 "median_ms %.2f p95_ms %.2f cpu_per_s %.3f\n",
                 current.name.c_str(), s.frames, s.repeated, share, s.skipped, skipped_share,
                 s.median_ms, s.p95_ms, s.cpu_per_s);
    std::fflush(log_file());
    if (std::FILE* f = frames_file()) {
        long tick = 0;
        for (size_t i = 0; i < current.ticks.size(); i++) {
            tick += current.ticks[i];
            std::fprintf(f, "%s %ld %.6f\n", current.name.c_str(), tick,
                         current.wall_start + current.frame_ms[i] / 1000.0);
        }
        std::fflush(f);
    }
}
