// The optional trace file of states and events.
#include "engine/state_trace.h"

#include <cstdio>
#include <cstdlib>

#include "engine/game_states.h"

namespace {

const char* const state_names[STATE_COUNT] = {"none",          "title",  "selection",
                                              "operator_menu", "race",   "result",
                                              "high_scores",   "ending", "shut_down"};

// Opened on first use; stays open until the process ends.
std::FILE* trace_file() {
    static std::FILE* f = [] {
        const char* path = std::getenv("ZV_STATE_TRACE");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    return f;
}

void trace_line(const char* kind, const char* what, int number) {
    std::FILE* f = trace_file();
    if (!f) return;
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
