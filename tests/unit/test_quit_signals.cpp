// Signals from outside the game, each tried in a child process of its own: every quit signal
// (SIGQUIT too) asks for the shut-down instead of ending the program, and a write to a pipe
// nobody reads (standard error on a closed pipe) fails instead of ending it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include "engine/quit_signals.h"

namespace {

// How a child running `body` ended: its exit code, or 1000 + the signal that ended it.
int child_ends(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

TEST(quit_signals, every_quit_signal_asks_for_the_shut_down) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        const int end = child_ends([sig] {
            signal(sig, SIG_DFL);
            note_ignored_quit_signals();
            install_quit_signals();
            clear_quit_request();
            raise(sig);
            return quit_requested() ? 0 : 1;
        });
        EXPECT_EQ(end, 0) << strsignal(sig) << " (1000 + n: ended by signal n)";
    }
}

TEST(quit_signals, a_closed_pipe_does_not_end_the_program) {
    const int end = child_ends([] {
        signal(SIGPIPE, SIG_DFL);
        note_ignored_quit_signals();
        int p[2];
        if (pipe(p) != 0) return 2;
        close(p[0]);
        const bool failed = write(p[1], "x", 1) < 0 && errno == EPIPE;
        return failed ? 0 : 1;
    });
    EXPECT_EQ(end, 0) << "1000 + n: ended by signal n";
}
