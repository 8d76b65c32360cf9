// What a thread costs this machine when all it does is wake up every millisecond, as Allegro's
// background thread does (a 1 ms select() in a loop, its callbacks every tenth time): the
// yardstick scripts/frame_log.sh prints beside the game's threads, so their CPU can be read
// against what the machine charges for the wake-ups alone at that moment.
//   sleep_probe [SECONDS]   prints: sleep_probe cpu_s_per_s C wakeups_per_s W us_per_wakeup U
#include <sys/select.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double seconds_of(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const double start = seconds_of(CLOCK_MONOTONIC),
                 cpu_start = seconds_of(CLOCK_PROCESS_CPUTIME_ID);
    long wakeups = 0;
    double now = start;
    while (now - start < seconds) {
        timeval rest = {0, 1000};
        select(0, nullptr, nullptr, nullptr, &rest);
        wakeups++;
        now = seconds_of(CLOCK_MONOTONIC);
    }
    const double cpu = seconds_of(CLOCK_PROCESS_CPUTIME_ID) - cpu_start, span = now - start;
    std::printf("sleep_probe cpu_s_per_s %.4f wakeups_per_s %.0f us_per_wakeup %.1f\n", cpu / span,
                static_cast<double>(wakeups) / span, cpu / static_cast<double>(wakeups) * 1e6);
    return 0;
}
