// The quit signals' handler: a flag the frame and state loops read, nothing else in the handler.
#include "engine/quit_signals.h"

#include <csignal>

namespace {

const int quit_signals[] = {SIGTERM, SIGINT, SIGHUP};
bool started_ignored[sizeof quit_signals / sizeof quit_signals[0]] = {};
volatile std::sig_atomic_t requested = 0;

void on_quit_signal(int sig) {
    if (requested) {
        // Asked twice: do not wait for the game any longer.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    requested = 1;
}

}  // namespace

void note_ignored_quit_signals() {
    for (unsigned i = 0; i < sizeof quit_signals / sizeof quit_signals[0]; i++) {
        struct sigaction old = {};
        started_ignored[i] =
            sigaction(quit_signals[i], nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
    }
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
    return requested != 0;
}

void request_quit() {
    requested = 1;
}

void clear_quit_request() {
    requested = 0;
}
