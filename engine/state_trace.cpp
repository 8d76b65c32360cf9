// The optional trace file of states and events.
#include "engine/state_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/game_states.h"

namespace {

// Indexed by state number; state_name checks the range first, so any state outside
// 0..STATE_COUNT-1 reads as "unknown".
const char* const state_names[STATE_COUNT] = {"none",          "title",  "selection",
                                              "operator_menu", "race",   "result",
                                              "high_scores",   "ending", "shut_down"};

// Opened on first use; stay open until the process ends.
std::FILE* open_beside(const char* suffix) {
    // An unset or empty variable leaves tracing off; the suffix goes after the named path, and "a"
    // appends to what is already there.
    const char* path = std::getenv("ZV_STATE_TRACE");
    return path && *path ? std::fopen((std::string(path) + suffix).c_str(), "a") : nullptr;
}
std::FILE* trace_file() {
    // Opened on the first call only; a failed open stays null and is never retried.
    static std::FILE* f = open_beside("");
    return f;
}
std::FILE* times_file() {
    static std::FILE* f = open_beside(".times");
    return f;
}

void trace_line(const char* kind, const char* what, int number) {
    std::FILE* f = trace_file();
    if (!f) return;
    // The time is written first and only when the trace file exists, so the two files stay line
    // for line.
    if (std::FILE* t = times_file()) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(t, "%lld.%09ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec);
        std::fflush(t);
    }
    // A negative number means none: state 4 gives "state 4 race", an event "event race_go".
    if (number >= 0)
        std::fprintf(f, "%s %d %s\n", kind, number, what);
    else
        std::fprintf(f, "%s %s\n", kind, what);
    std::fflush(f);
}

}  // namespace

const char* state_name(int state) {
    return state >= 0 && state < STATE_COUNT ? state_names[state] : "unknown";
}

void trace_state(int state) {
    trace_line("state", state_name(state), state);
}

void trace_event(const char* what) {
    trace_line("event", what, -1);
}

void trace_event(const char* what, int a) {
    // snprintf cuts a longer line at 63 characters.
    char line[64];
    std::snprintf(line, sizeof line, "%s %d", what, a);
    trace_event(line);
}

void trace_event(const char* what, int a, int b) {
    char line[64];
    std::snprintf(line, sizeof line, "%s %d %d", what, a, b);
    trace_event(line);
}

bool trace_enabled() {
    return trace_file() != nullptr;
}
