// An optional frame log for tests and measurements: when the environment variable ZV_FRAME_LOG
// names a file, every frame loop appends one summary line when it ends:
//   loop race frames 2410 repeated 0 share 0.000 skipped 2 skipped_share 0.001 median_ms 25.00
//        p95_ms 26.41 cpu_per_s 0.081
// "repeated" counts frames drawn with no logic tick run since the frame before (they show the
// same picture again) and "share" their part of the frames; "skipped" counts logic ticks after
// which no frame was drawn (more than one tick ran between two frames: the player never saw
// them), and "skipped_share" their part of the ticks; both leave out what came before the loop's
// first frame. The intervals are between the starts of two frames' drawing; cpu_per_s is the
// process's CPU time over the loop's wall time. Beside the log, FILE.frames gets one line per
// frame drawn, written when its loop ends:
//   race 1234 5821.402113
// the loop, the logic ticks it had run when the frame's drawing began, and that moment in
// seconds on CLOCK_MONOTONIC, so a camera filming the window (scripts/camera) can tell which
// ticks reached the screen. The first frame the program draws also writes
//   first_frame loop title after_s 0.412
// the time since the process started (to a hundredth of a second, the kernel's clock tick).
// Start-up steps write where they ended, from the process's start, and the CPU time spent so far:
//   start_up data_loaded after_s 0.120 cpu_s 0.050
// Without the variable every call returns at once.
#pragma once

#include <vector>

// The numbers of one loop, as the log line states them.
struct frame_stats {
    long frames = 0;
    long repeated = 0;  // frames after the first that followed no logic tick
    long skipped = 0;   // logic ticks after the first frame with no frame drawn after them
    long ticks = 0;     // logic ticks run after the first frame
    double median_ms = 0, p95_ms = 0;
    double cpu_per_s = 0;
};

// Works the statistics out of the start times of the frames (ms), the ticks run before each, and
// the CPU and wall time the loop took.
frame_stats summarise_frames(const std::vector<double>& frame_ms, const std::vector<int>& ticks,
                             double cpu_s, double wall_s);

bool frame_log_on();
// Around one run of a frame loop; `name` labels the line.
void frame_log_begin(const char* name);
// A frame's drawing begins, after the logic ticks run since the frame before.
void frame_log_drawing(int ticks_since_last_frame);
// That frame has been drawn and handed to the screen.
void frame_log_frame();
void frame_log_end();
// One start-up step done.
void frame_log_step(const char* step);
