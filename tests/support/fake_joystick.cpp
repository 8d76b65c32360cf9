// A fake joystick for window tests: preloaded into the game (LD_PRELOAD), it answers Allegro's
// Linux joystick driver as if joysticks were plugged in, and plays a script of stick and button
// moves into each of them. No joystick is needed on the machine, and a real one is hidden.
//
// The driver opens "/dev/input/jsN" (then "/dev/jsN") for N = 0, 1, ... until one fails, asks
// for the version, the number of axes and of buttons (ioctl), and on every poll_joystick asks
// with a zero-timeout select whether events wait, then reads them (struct js_event of
// <linux/joystick.h>). The fake hands out the read end of a pipe, answers the ioctls, and writes
// a device's events into its pipe when the game polls it, so select and read stay the kernel's.
//
// Environment:
//   ZV_FAKE_JOYSTICKS     script files separated by ':', one per device: the first is joystick 0.
//                         Set but empty: no joystick at all. Unset: the library does nothing.
//   ZV_FAKE_JOYSTICK_LOG  a log file: each device adds a line per step it has done,
//                         "jsN POLLS STATE STEP" (POLLS: the polls of that device so far; STATE:
//                         the game's state then, or "-"), and "open" and "close".
//   ZV_STATE_TRACE        the game's own state trace (it writes "state N name" as it enters
//                         each state); the library reads what the game adds to it.
//
// Script: one step per line, done in order; '#' starts a comment, blank lines are skipped.
// The device is described first (before any step; both optional):
//   axes N           number of axes (default 2: axis 0 is the stick's x, axis 1 its y)
//   buttons N        number of buttons (default 2)
// Input steps take effect at once; the game sees them at its next poll:
//   axis N VALUE     axis N to VALUE, -32767 (left, up) .. 32767 (right, down), 0 centred
//   button N 0|1     button N released (0) or pressed (1)
// Waiting steps hold the script, inputs as they are, until:
//   polls N          the game has polled this device N more times (one per poll_joystick call,
//                    so a count of the game's reads, whatever the machine's speed)
//   state N          the game runs the screen of state N: the trace's last state is N (the game
//                    writes it once the screen before has finished, before the new one reads
//                    any input, so the old screen's last ticks never take the script's moves)
//   file PATH        PATH exists (a test script makes it when it is ready)
//   seconds S        S seconds have passed (wall clock: for trying things by hand only)
// Report:
//   mark TEXT        only logs the line, so a test can wait for "jsN POLLS STATE mark TEXT"
// The steps before the first waiting step give the state the device opens with. After the last
// step the inputs stay as they are. A script is checked when the library loads; a bad one ends
// the program with a message naming its file and line.
//
// The script moves only when the game polls the device (at open, and at each select on it), so
// a test that waits for marks follows the game's own pace. Allegro polls every installed
// joystick on each poll_joystick, so all devices are polled whichever one a controller reads.
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class step_kind { axis, button, polls, state, file, seconds, mark };

struct js_step {
    step_kind kind;
    int number = 0;  // axis or button number, poll count, state
    int value = 0;   // axis value or button state
    double seconds = 0;
    std::string text;    // file path or mark text
    std::string source;  // the line as written, for the log
};

using clock_type = std::chrono::steady_clock;

struct fake_device {
    std::string script;
    int axes = 2;
    int buttons = 2;
    std::vector<js_step> steps;
    size_t next = 0;  // the step to do
    long polls = 0;
    long step_polls = 0;  // polls when the current step became current
    clock_type::time_point step_time;
    clock_type::time_point opened;
    std::vector<int> axis_value;
    std::vector<int> button_value;
    int read_fd = -1;  // what the game holds
    int write_fd = -1;
};

const char* const DEVICE_NAME = "Zoomvale fake joystick";
constexpr int MAX_DEVICES = 32;  // paths claimed: js0 .. js31

std::vector<fake_device> devices;
bool active = false;
int log_fd = -1;
const char* trace_path = nullptr;  // the game's state trace, or none
off_t trace_offset = 0;            // how far it has been read
std::string trace_partial;         // the start of a line not yet complete
int game_state = -1;               // the last state the trace named; -1 before the first
std::mutex lock;

[[noreturn]] void die(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("fake joystick: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    _exit(3);
}

// --- Real calls -------------------------------------------------------------------------------

template <typename F>
F real(const char* name) {
    void* f = dlsym(RTLD_NEXT, name);
    if (!f) die("no %s to call", name);
    return reinterpret_cast<F>(f);
}

using open_fn = int (*)(const char*, int, ...);
using openat_fn = int (*)(int, const char*, int, ...);
using ioctl_fn = int (*)(int, unsigned long, ...);
using close_fn = int (*)(int);
using select_fn = int (*)(int, fd_set*, fd_set*, fd_set*, timeval*);

// --- The log and the game's state ---------------------------------------------------------------

void log_line(const std::string& line) {
    std::string out = line + "\n";
    (void)!write(log_fd, out.data(), out.size());  // one write, so lines never interleave
}

// Reads what the game has added to its state trace since the last call; the last "state N"
// line is the state it runs now. The caller holds the lock.
void follow_trace() {
    static int fd = -1;
    if (!trace_path) return;
    if (fd < 0) fd = real<open_fn>("open")(trace_path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;  // the game has not written it yet
    char buf[4096];
    ssize_t n;
    while ((n = pread(fd, buf, sizeof buf, trace_offset)) > 0) {
        trace_offset += n;
        trace_partial.append(buf, n);
        size_t end;
        while ((end = trace_partial.find('\n')) != std::string::npos) {
            int state;
            if (std::sscanf(trace_partial.c_str(), "state %d", &state) == 1) game_state = state;
            trace_partial.erase(0, end + 1);
        }
    }
}

std::string state_text() {
    return game_state < 0 ? "-" : std::to_string(game_state);
}

// --- Scripts ----------------------------------------------------------------------------------

void load_script(fake_device& d) {
    FILE* f = std::fopen(d.script.c_str(), "r");
    if (!f) die("cannot read %s", d.script.c_str());
    char buf[1024];
    int line = 0;
    while (std::fgets(buf, sizeof buf, f)) {
        line++;
        std::string text(buf);
        if (size_t hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream in(text);
        std::string word;
        if (!(in >> word)) continue;
        std::string rest;
        std::getline(in >> std::ws, rest);
        while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
            rest.pop_back();
        std::istringstream args(rest);
        js_step s;
        s.source = word + (rest.empty() ? "" : " " + rest);
        auto bad = [&](const char* why) {
            die("%s:%d: %s: \"%s\"", d.script.c_str(), line, why, s.source.c_str());
        };
        auto whole = [&](std::istringstream& a) {
            std::string extra;
            if (a.fail() || (a >> extra)) bad("wrong arguments");
        };
        if (word == "axes" || word == "buttons") {
            if (!d.steps.empty()) bad("the device is described before the first step");
            int n = -1;
            args >> n;
            whole(args);
            if (n < 1 || n > 255) bad("a device has 1 to 255 of them");
            (word == "axes" ? d.axes : d.buttons) = n;
            continue;
        }
        if (word == "axis") {
            s.kind = step_kind::axis;
            args >> s.number >> s.value;
            whole(args);
            if (s.value < -32767 || s.value > 32767) bad("an axis goes from -32767 to 32767");
        } else if (word == "button") {
            s.kind = step_kind::button;
            args >> s.number >> s.value;
            whole(args);
            if (s.value != 0 && s.value != 1) bad("a button is 0 or 1");
        } else if (word == "polls") {
            s.kind = step_kind::polls;
            args >> s.number;
            whole(args);
            if (s.number < 0) bad("a count is not negative");
        } else if (word == "state") {
            s.kind = step_kind::state;
            args >> s.number;
            whole(args);
        } else if (word == "seconds") {
            s.kind = step_kind::seconds;
            args >> s.seconds;
            whole(args);
        } else if (word == "file" || word == "mark") {
            s.kind = word == "file" ? step_kind::file : step_kind::mark;
            s.text = rest;
            if (rest.empty()) bad("missing text");
        } else {
            bad("unknown step");
        }
        s.source = word + (rest.empty() ? "" : " " + rest);
        d.steps.push_back(s);
    }
    std::fclose(f);
    // Numbers are checked against the device once it is fully described.
    for (const js_step& s : d.steps) {
        int limit = s.kind == step_kind::axis     ? d.axes
                    : s.kind == step_kind::button ? d.buttons
                                                  : 0;
        if (limit && (s.number < 0 || s.number >= limit))
            die("%s: \"%s\": the device has %d", d.script.c_str(), s.source.c_str(), limit);
        if (s.kind == step_kind::state && !trace_path)
            die("%s: \"%s\": needs the game's state trace (ZV_STATE_TRACE)", d.script.c_str(),
                s.source.c_str());
    }
    d.axis_value.assign(d.axes, 0);
    d.button_value.assign(d.buttons, 0);
}

void load_scripts() {
    const char* list = std::getenv("ZV_FAKE_JOYSTICKS");
    if (!list) return;
    active = true;
    std::string all(list);
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        if (end > start) {
            fake_device d;
            d.script = all.substr(start, end - start);
            devices.push_back(d);
        }
        start = end + 1;
    }
    if (devices.size() > MAX_DEVICES) die("at most %d devices", MAX_DEVICES);
    if (const char* trace = std::getenv("ZV_STATE_TRACE"); trace && *trace) {
        trace_path = trace;
        // The game appends; what an earlier run left there is not this run's state.
        struct stat st;
        if (stat(trace, &st) == 0) trace_offset = st.st_size;
    }
    for (fake_device& d : devices) load_script(d);
    if (const char* log = std::getenv("ZV_FAKE_JOYSTICK_LOG")) {
        log_fd = real<open_fn>("open")(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (log_fd < 0) die("cannot write %s", log);
    }
}

// Loads the scripts as the library loads, after this file's globals are set up (objects of one
// file are built in order), so a bad script stops the program before it starts.
struct script_loader {
    script_loader() { load_scripts(); }
} loader;

// --- Devices ----------------------------------------------------------------------------------

int device_number(const fake_device& d) {
    return static_cast<int>(&d - devices.data());
}

void log_step(const fake_device& d, const std::string& what) {
    if (log_fd < 0) return;
    log_line("js" + std::to_string(device_number(d)) + " " + std::to_string(d.polls) + " " +
             state_text() + " " + what);
}

void send(fake_device& d, int type, int number, int value) {
    if (d.write_fd < 0) return;
    js_event e;
    e.time = static_cast<__u32>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - d.opened)
            .count());
    e.value = static_cast<__s16>(value);
    e.type = static_cast<__u8>(type);
    e.number = static_cast<__u8>(number);
    (void)!write(d.write_fd, &e, sizeof e);
}

bool step_done(fake_device& d, const js_step& s) {
    switch (s.kind) {
        case step_kind::axis:
            d.axis_value[s.number] = s.value;
            send(d, JS_EVENT_AXIS, s.number, s.value);
            return true;
        case step_kind::button:
            d.button_value[s.number] = s.value;
            send(d, JS_EVENT_BUTTON, s.number, s.value);
            return true;
        case step_kind::polls:
            return d.polls - d.step_polls >= s.number;
        case step_kind::state:
            return game_state == s.number;
        case step_kind::file:
            return access(s.text.c_str(), F_OK) == 0;
        case step_kind::seconds:
            return std::chrono::duration<double>(clock_type::now() - d.step_time).count() >=
                   s.seconds;
        case step_kind::mark:
            return true;
    }
    return true;
}

// Does every step that is due.
void run_script(fake_device& d) {
    while (d.next < d.steps.size() && step_done(d, d.steps[d.next])) {
        log_step(d, d.steps[d.next].source);
        d.next++;
        d.step_polls = d.polls;
        d.step_time = clock_type::now();
    }
}

fake_device* device_of_fd(int fd) {
    if (fd < 0) return nullptr;
    for (fake_device& d : devices)
        if (d.read_fd == fd) return &d;
    return nullptr;
}

// The device number a joystick path names, or -1 when it names none.
int joystick_path_number(const char* path) {
    if (!path) return -1;
    const char* digits = nullptr;
    if (std::strncmp(path, "/dev/input/js", 13) == 0)
        digits = path + 13;
    else if (std::strncmp(path, "/dev/js", 7) == 0)
        digits = path + 7;
    if (!digits || !*digits) return -1;
    int n = 0;
    for (const char* c = digits; *c; c++) {
        if (*c < '0' || *c > '9' || n > MAX_DEVICES) return -1;
        n = n * 10 + (*c - '0');
    }
    return n < MAX_DEVICES ? n : -1;
}

// Opens device n like the kernel would: the current state arrives first, as init events.
int open_device(int n) {
    if (n >= static_cast<int>(devices.size())) {
        errno = ENOENT;
        return -1;
    }
    fake_device& d = devices[n];
    if (d.read_fd >= 0) {  // one reader at a time is all the game needs
        errno = EBUSY;
        return -1;
    }
    d.opened = clock_type::now();
    follow_trace();
    log_step(d, "open");
    if (d.next == 0) {
        // No pipe yet: the first steps only set the state the device opens with.
        d.step_polls = d.polls;
        d.step_time = d.opened;
        run_script(d);
    }
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
    d.read_fd = fds[0];
    d.write_fd = fds[1];
    for (int a = 0; a < d.axes; a++) send(d, JS_EVENT_AXIS | JS_EVENT_INIT, a, d.axis_value[a]);
    for (int b = 0; b < d.buttons; b++)
        send(d, JS_EVENT_BUTTON | JS_EVENT_INIT, b, d.button_value[b]);
    return d.read_fd;
}

// Whether an open call passes a mode.
bool takes_mode(int flags) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE;
}

int claimed_open(const char* path, int* result) {
    if (!active) return 0;
    int n = joystick_path_number(path);
    if (n < 0) return 0;
    std::lock_guard<std::mutex> hold(lock);
    *result = open_device(n);
    return 1;
}

}  // namespace

// --- Intercepted calls ------------------------------------------------------------------------

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = takes_mode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    int fd;
    if (claimed_open(path, &fd)) return fd;
    static open_fn next = real<open_fn>("open");
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = takes_mode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    int fd;
    if (claimed_open(path, &fd)) return fd;
    static open_fn next = real<open_fn>("open64");
    return next(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = takes_mode(flags) ? va_arg(args, mode_t) : 0;
    va_end(args);
    int fd;
    if (claimed_open(path, &fd)) return fd;
    static openat_fn next = real<openat_fn>("openat");
    return next(dir, path, flags, mode);
}

int ioctl(int fd, unsigned long request, ...) {
    va_list args;
    va_start(args, request);
    void* arg = va_arg(args, void*);
    va_end(args);
    if (active) {
        std::lock_guard<std::mutex> hold(lock);
        if (fake_device* d = device_of_fd(fd)) {
            if (request == JSIOCGVERSION) {
                *static_cast<__u32*>(arg) = JS_VERSION;
            } else if (request == JSIOCGAXES) {
                *static_cast<__u8*>(arg) = static_cast<__u8>(d->axes);
            } else if (request == JSIOCGBUTTONS) {
                *static_cast<__u8*>(arg) = static_cast<__u8>(d->buttons);
            } else if (_IOC_TYPE(request) == 'j' && _IOC_NR(request) == 0x13) {  // JSIOCGNAME
                size_t len = _IOC_SIZE(request);
                if (len == 0) return 0;
                std::strncpy(static_cast<char*>(arg), DEVICE_NAME, len - 1);
                static_cast<char*>(arg)[len - 1] = '\0';
                return static_cast<int>(std::min(len - 1, std::strlen(DEVICE_NAME)));
            } else {
                errno = EINVAL;
                return -1;
            }
            return 0;
        }
    }
    static ioctl_fn next = real<ioctl_fn>("ioctl");
    return next(fd, request, arg);
}

int select(int nfds, fd_set* readfds, fd_set* writefds, fd_set* exceptfds, timeval* timeout) {
    if (active && readfds) {
        std::lock_guard<std::mutex> hold(lock);
        for (fake_device& d : devices) {
            if (d.read_fd < 0 || d.read_fd >= nfds || !FD_ISSET(d.read_fd, readfds)) continue;
            d.polls++;
            follow_trace();
            run_script(d);
        }
    }
    static select_fn next = real<select_fn>("select");
    return next(nfds, readfds, writefds, exceptfds, timeout);
}

int close(int fd) {
    static close_fn next = real<close_fn>("close");
    if (active) {
        std::lock_guard<std::mutex> hold(lock);
        if (fake_device* d = device_of_fd(fd)) {
            log_step(*d, "close");
            next(d->write_fd);
            d->read_fd = d->write_fd = -1;
        }
    }
    return next(fd);
}

}  // extern "C"
