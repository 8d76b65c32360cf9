// Timers and frame pacing: the three counters Allegro's timer thread advances, the race stop
// watch, the millisecond conversions of lap times, and the one tick loop every screen runs.
#pragma once
#include <atomic>
#include <chrono>

#include "engine/frame_log.h"
#include "engine/presentation.h"
#include "engine/quit_signals.h"

// Advanced by the timer callbacks; read, decremented and reset by the main thread.
extern std::atomic<int> speed_counter;  // logic ticks due, +40 per second
extern std::atomic<int> timer_1;        // hundredths, +1 every 10 ms
extern std::atomic<int> timer_2;        // whole seconds

// The race clock; main thread only.
extern int decimals;  // 0..98
extern int seconds;   // 0..59
extern int minutes;

void increment_speed_counter();
void inc_timer_1();
void inc_timer_2();

// Installs the three callbacks with their rates (Allegro's timer module must be installed).
void install_timers();

// One step of the race clock from the current value of timer_1.
void stop_watch(int da_timer);

// Without the timer thread (tests, benchmarks, the off-screen presentation): what the timer
// callbacks do in the 25 ms of logic tick `tick` (counted from 0): timer_1 gains 2 or 3
// hundredths, 100 per 40 ticks, and timer_2 one per 40 ticks.
void emulate_timers(long tick);

int convert_to_milliseconds(int min, int sec, int dec);
void convert_to_standard(int time, int& min, int& sec, int& dec);

// A screen paced at a fixed rate (PACE_FIXED_RATE) draws this many frames a second: the texts
// that move once per drawn frame are tuned to it.
constexpr int FIXED_FRAMES_PER_SECOND = 60;

// The window's wait between two frames of a loop. PACE_PER_TICK: until a logic tick is due, so
// the next frame shows at least one tick the last one did not; the thread sleeps until the
// timer's callback counts the tick and wakes it (40 wake-ups a second, no polling).
// PACE_FIXED_RATE: until the next 1/60 s deadline, each deadline one period after the one before
// (not after the end of the last wait), so overshoots do not add up. Either wait ends early when
// a quit signal arrives.
void wait_next_frame(frame_pace pace);

// The fixed rate's next deadline: one period after `due`, or one period after `now` when the
// loop is new or has fallen more than a period behind (no burst of frames to catch up).
using frame_clock = std::chrono::steady_clock;
frame_clock::time_point next_frame_deadline(frame_clock::time_point due,
                                            frame_clock::time_point now);

// The game's only loop shape: run every due logic tick, then draw one frame; repeat until
// `done` is set, or until a quit signal asks the game to shut down. Ticks already due when
// `done` becomes true still run, but once a tick has ended the screen no frame of it is drawn:
// the next thing the player sees is the screen's exit. Logic keeps its 40 ticks a second
// whatever the frame rate. `name` labels the loop in the frame log (engine/frame_log.h).
template <typename Tick, typename Draw>
void run_tick_loop(const bool& done, Tick tick, Draw draw, const char* name = "loop",
                   frame_pace pace = PACE_PER_TICK) {
    frame_log_begin(name);
    do {
        int ran = 0;
        while (speed_counter.load() > 0) {
            tick();
            speed_counter.fetch_sub(1);
            ran++;
        }
        if (!done) {
            frame_log_drawing(ran);
            draw();
            frame_log_frame();
        }
        if (!done && !quit_requested()) presentation->next_frame(pace);
    } while (!done && !quit_requested());
    frame_log_end();
}
