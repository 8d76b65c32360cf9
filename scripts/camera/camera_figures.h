// What the screen camera's film says about frame pacing: distinct pictures a second, the
// intervals between changes, and, beside the frame log's record of the frames drawn
// (engine/frame_log.h, FILE.frames), the logic ticks whose picture never reached the screen.
// No X here: the tests read it headless.
#pragma once
#include <string>
#include <vector>

// What the camera saw: the moments the window's picture changed, between its first and last
// grab (seconds on CLOCK_MONOTONIC, the frame log's clock).
struct film {
    double first_grab_s = 0, last_grab_s = 0;
    long grabs = 0;
    std::vector<double> changes_s;
};

// One frame the game drew: when its drawing began and how many logic ticks its loop had run by
// then (so the picture shows that tick).
struct drawn_frame {
    double began_s = 0;
    long tick = 0;
};

// A frame that begins this close to the film's end may not be on the screen before the last
// grab: the tick counts leave such frames out.
constexpr double FILM_END_GUARD_S = 0.1;
// The tick's length, and how far an interval between two pictures may be from it to count as on
// time.
constexpr double TICK_MS = 25.0;
constexpr double ON_TIME_MS = 3.0;

struct camera_figures {
    long pictures = 0;  // changes seen
    double span_s = 0;
    double pictures_per_s = 0;
    double median_ms = 0, p95_ms = 0;  // intervals between changes
    double on_time = 0;                // share of the intervals within 25 +- 3 ms
    // Beside the frames drawn (-1 without them): the ticks the loop ran while the camera filmed,
    // those whose picture the camera never saw, and of those the ticks after which the loop drew
    // no frame at all (the rest were drawn but overwritten before the screen showed them).
    long ticks = -1, unseen = -1, skipped = -1;
};

// A picture seen at time t shows the newest frame whose drawing began before t; each such frame
// shows its tick. Ticks are counted from the last frame begun before the first grab to the last
// one begun a guard before the last grab.
camera_figures figure_film(const film& f, const std::vector<drawn_frame>& frames);

// The camera's film file (scripts/camera/screen_camera.cpp writes it):
//   first_grab S / change S ... / last_grab S / grabs N
// false when it holds no first and last grab.
bool read_film(const std::string& path, film& f);
// The frame log's FILE.frames lines "LOOP TICK BEGAN_S" of one loop, in the order written. A
// loop that ran more than once starts its ticks again from 0 each time; the film's span picks
// the run it saw.
bool read_frames(const std::string& path, const std::string& loop, std::vector<drawn_frame>& out);
