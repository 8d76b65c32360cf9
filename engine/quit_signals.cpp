// The quit signals' handler: a flag the frame and state loops read, nothing else in the handler.
// The window's close button sets the same flag from Allegro's own thread.
#include "engine/quit_signals.h"

#include <atomic>
#include <csignal>

namespace {

// SIGQUIT too: Allegro's own handler for it shuts the library down inside the handler, which
// now and then aborts the program.
const int quit_signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
bool started_ignored[sizeof quit_signals / sizeof quit_signals[0]] = {};
std::atomic<int> requested{0};
static_assert(std::atomic<int>::is_always_lock_free, "the flag is set in a signal handler");

void on_quit_signal(int sig) {
    if (requested.exchange(1)) {
        // Asked twice: do not wait for the game any longer.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

}  // namespace

void note_ignored_quit_signals() {
    for (unsigned i = 0; i < sizeof quit_signals / sizeof quit_signals[0]; i++) {
        struct sigaction old = {};
        started_ignored[i] =
            sigaction(quit_signals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
    // A write to a pipe nobody reads fails instead of ending the program.
    std::signal(SIGPIPE, SIG_IGN);
}

void install_quit_signals() {
    for (unsigned i = 0; i < sizeof quit_signals / sizeof quit_signals[0]; i++) {
        struct sigaction act = {};
        act.sa_handler = started_ignored[i] ? SIG_IGN : on_quit_signal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = SA_RESTART;
        sigaction(quit_signals[i], &act, nullptr);
    }
}

bool quit_requested() {
    return requested.load() != 0;
}

void request_quit() {
    requested.store(1);
}

void clear_quit_request() {
    requested.store(0);
}
