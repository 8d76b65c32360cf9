// The window tests' fast camera: grabs a window's picture again and again straight from the X
// server (no ImageMagick process per picture, which takes a tenth of a second or more) and
// writes each as a numbered PPM file, until SIGTERM or SIGINT stops it or it has taken its
// maximum. A test starts it in the background to see frames that last a fraction of a second.
//   window_grab WINDOW_ID DIR [MAX_PICTURES]
// Pictures are DIR/0001.ppm, DIR/0002.ppm ...; at most one every 20 ms. It prints how many it
// took.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

volatile std::sig_atomic_t stop = 0;

void on_stop(int) {
    stop = 1;
}

// 0..255 from a pixel's channel under `mask`.
unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) shift++;
    unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
    return static_cast<unsigned>(value * 255 / top);
}

bool write_ppm(const std::string& path, XImage* image) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", image->width, image->height);
    std::vector<unsigned char> row(static_cast<size_t>(image->width) * 3);
    for (int y = 0; y < image->height; y++) {
        for (int x = 0; x < image->width; x++) {
            unsigned long p = XGetPixel(image, x, y);
            row[x * 3 + 0] = static_cast<unsigned char>(channel(p, image->red_mask));
            row[x * 3 + 1] = static_cast<unsigned char>(channel(p, image->green_mask));
            row[x * 3 + 2] = static_cast<unsigned char>(channel(p, image->blue_mask));
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: window_grab WINDOW_ID DIR [MAX_PICTURES]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const std::string dir = argv[2];
    const long max_pictures = argc == 4 ? std::atol(argv[3]) : 1000;
    std::signal(SIGTERM, on_stop);
    std::signal(SIGINT, on_stop);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "window_grab: no X display\n");
        return 1;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return 1;
    long taken = 0;
    auto next = std::chrono::steady_clock::now();
    while (!stop && taken < max_pictures) {
        XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                                  AllPlanes, ZPixmap);
        if (!image) break;  // the window has gone
        char name[32];
        std::snprintf(name, sizeof name, "/%04ld.ppm", taken + 1);
        const bool written = write_ppm(dir + name, image);
        XDestroyImage(image);
        if (!written) break;
        taken++;
        next += std::chrono::milliseconds(20);
        std::this_thread::sleep_until(next);
        if (std::chrono::steady_clock::now() > next) next = std::chrono::steady_clock::now();
    }
    XCloseDisplay(display);
    std::printf("%ld\n", taken);
    return 0;
}
