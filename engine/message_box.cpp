// The error box: xmessage started the way Allegro starts it, as a child that the system ends
// when the game ends (PR_SET_PDEATHSIG), and waited for while the quit flag is watched.
#include "engine/message_box.h"

#include <allegro.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/quit_signals.h"

namespace {

constexpr int OK_PRESSED = 101;  // xmessage's exit code for its one button
constexpr int NO_BOX = 127;
constexpr auto LOOK_EVERY = std::chrono::milliseconds(20);

bool under_x() {
    const char* display = std::getenv("DISPLAY");
    return system_driver && system_driver->id == SYSTEM_XWINDOWS && display && display[0];
}

}  // namespace

void show_message_box(const char* text) {
    if (!under_x()) {
        allegro_message("%s", text);
        return;
    }
    std::fflush(nullptr);
    const pid_t game = getpid();
    const pid_t box = fork();
    if (box == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != game) _exit(NO_BOX);  // the game ended before the line above
        execlp("xmessage", "xmessage", "-buttons", "OK:101", "-default", "OK", "-center", text,
               static_cast<char*>(nullptr));
        _exit(NO_BOX);
    }
    int status = 0;
    bool closed = false;
    while (box > 0) {
        const pid_t done = waitpid(box, &status, WNOHANG);
        if (done == box || (done < 0 && errno != EINTR)) {
            closed = done == box;
            break;
        }
        if (quit_requested()) {
            kill(box, SIGTERM);
            waitpid(box, &status, 0);
            return;
        }
        std::this_thread::sleep_for(LOOK_EVERY);
    }
    // No box was shown (or it failed): the text goes where a terminal shows it.
    if (!closed || !WIFEXITED(status) || WEXITSTATUS(status) != OK_PRESSED) {
        std::fputs(text, stdout);
        std::fflush(stdout);
    }
}
