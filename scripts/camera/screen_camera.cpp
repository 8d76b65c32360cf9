// A camera for the game's window: grabs its picture through MIT-SHM (the X server copies it into
// memory shared with us, no transfer over the socket) every half millisecond for a number of
// seconds and notes each moment the picture changed, then states what a player's screen showed:
// distinct pictures a second, the intervals between them, and with the frame log's FILE.frames
// which logic ticks never reached the screen (camera_figures.h). scripts/frame_log.sh runs it.
//   screen_camera film WINDOW_ID SECONDS FILM [PERIOD_US]   film the window into the file FILM
//   screen_camera report FILM [FRAMES [LOOP]]               the figures of a film, one line
// The film's times are CLOCK_MONOTONIC seconds, as the frame log's are.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "camera_figures.h"

namespace {

double now_s() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void sleep_until_s(double t) {
    const timespec until = {
        static_cast<time_t>(t),
        static_cast<long>((t - static_cast<double>(static_cast<time_t>(t))) * 1e9)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
}

// A grab fails once the window is gone or unmapped; that ends the film instead of the program.
bool x_error = false;
int on_x_error(Display*, XErrorEvent*) {
    x_error = true;
    return 0;
}

// One picture of the window in a shared memory segment.
struct shared_picture {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    size_t bytes = 0;

    bool make(Display* d, const XWindowAttributes& a) {
        image =
            XShmCreateImage(d, a.visual, static_cast<unsigned>(a.depth), ZPixmap, nullptr, &segment,
                            static_cast<unsigned>(a.width), static_cast<unsigned>(a.height));
        if (!image) return false;
        bytes = static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
        segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (segment.shmid < 0) return false;
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        const bool attached = image->data != reinterpret_cast<char*>(-1) && XShmAttach(d, &segment);
        XSync(d, False);
        // Marked for removal now, so it goes when both sides let go, even if we are killed.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        return attached && !x_error;
    }
    void free(Display* d) {
        if (!image) return;
        XShmDetach(d, &segment);
        XSync(d, False);
        shmdt(segment.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
    }
};

int film_window(Window window, double seconds, const char* out_path, long period_us) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "screen_camera: no X display\n");
        return 1;
    }
    XSetErrorHandler(on_x_error);
    XWindowAttributes a;
    if (!XShmQueryExtension(d) || !XGetWindowAttributes(d, window, &a)) {
        std::fprintf(stderr, "screen_camera: no MIT-SHM, or no window 0x%lx\n", window);
        return 1;
    }
    shared_picture pictures[2];
    if (!pictures[0].make(d, a) || !pictures[1].make(d, a)) {
        std::fprintf(stderr, "screen_camera: no shared memory picture\n");
        return 1;
    }
    std::FILE* out = std::fopen(out_path, "w");
    if (!out) return 1;
    // Changes are kept in memory and written at the end: no file output while filming.
    film f;
    f.changes_s.reserve(static_cast<size_t>(seconds * 100) + 16);
    shared_picture* now = &pictures[0];
    shared_picture* before = &pictures[1];
    const double period_s = static_cast<double>(period_us) * 1e-6;
    const double end = now_s() + seconds;
    double next = now_s();
    while (!x_error) {
        if (!XShmGetImage(d, window, now->image, 0, 0, AllPlanes) || x_error) break;
        const double t = now_s();
        if (f.grabs == 0)
            f.first_grab_s = t;
        else if (std::memcmp(now->image->data, before->image->data, now->bytes) != 0)
            f.changes_s.push_back(t);
        f.last_grab_s = t;
        f.grabs++;
        std::swap(now, before);
        if (t >= end) break;
        next += period_s;
        if (next < t) next = t;  // behind: no burst of grabs to catch up
        sleep_until_s(next);
    }
    std::fprintf(out, "first_grab %.6f\n", f.first_grab_s);
    for (double c : f.changes_s) std::fprintf(out, "change %.6f\n", c);
    std::fprintf(out, "last_grab %.6f\ngrabs %ld\n", f.last_grab_s, f.grabs);
    std::fclose(out);
    pictures[0].free(d);
    pictures[1].free(d);
    XCloseDisplay(d);
    if (f.grabs < 2) {
        std::fprintf(stderr, "screen_camera: the window could not be filmed\n");
        return 1;
    }
    return 0;
}

int report(const char* film_path, const char* frames_path, const char* loop) {
    film f;
    if (!read_film(film_path, f)) {
        std::fprintf(stderr, "screen_camera: no film in %s\n", film_path);
        return 1;
    }
    std::vector<drawn_frame> frames;
    if (frames_path && !read_frames(frames_path, loop, frames)) {
        std::fprintf(stderr, "screen_camera: cannot read %s\n", frames_path);
        return 1;
    }
    const camera_figures c = figure_film(f, frames);
    std::printf(
        "camera pictures %ld span_s %.2f per_s %.2f median_ms %.2f p95_ms %.2f "
        "on_time %.3f grab_ms %.2f",
        c.pictures, c.span_s, c.pictures_per_s, c.median_ms, c.p95_ms, c.on_time,
        f.grabs > 1 ? c.span_s * 1000.0 / static_cast<double>(f.grabs - 1) : 0.0);
    if (c.ticks >= 0)
        std::printf(
            " ticks %ld unseen %ld unseen_share %.4f skipped %ld", c.ticks, c.unseen,
            c.ticks > 0 ? static_cast<double>(c.unseen) / static_cast<double>(c.ticks) : 0.0,
            c.skipped);
    std::printf("\n");
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: screen_camera film WINDOW_ID SECONDS FILM [PERIOD_US]\n"
                 "       screen_camera report FILM [FRAMES [LOOP]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && argc <= 6 && !std::strcmp(argv[1], "film"))
        return film_window(std::strtoul(argv[2], nullptr, 0), std::atof(argv[3]), argv[4],
                           argc == 6 ? std::atol(argv[5]) : 500);
    if (argc >= 3 && argc <= 5 && !std::strcmp(argv[1], "report"))
        return report(argv[2], argc >= 4 ? argv[3] : nullptr, argc == 5 ? argv[4] : "race");
    return usage();
}
