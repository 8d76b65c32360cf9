// Timers and frame pacing: the three counters Allegro's timer thread advances, the race stop
// watch, the millisecond conversions of lap times, and the one tick loop every screen runs.
#pragma once
#include <atomic>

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

// Frames are drawn at most this often. Left to spin, a loop draws a thousand frames a second on
// a current machine, and the texts that move once per drawn frame (lap and result messages, the
// ending) would flash past unread; it would also keep a whole core busy.
constexpr int MAX_FRAMES_PER_SECOND = 60;

// Waits until 1/MAX_FRAMES_PER_SECOND has passed since the previous frame (the window's wait
// between frames).
void pace_frame();

// The game's only loop shape: run every due logic tick, then draw one frame; repeat until
// `done` is set, or until a quit signal asks the game to shut down. Ticks already due when
// `done` becomes true still run, but once a tick has ended the screen no frame of it is drawn:
// the next thing the player sees is the screen's exit. Logic keeps its 40 ticks a second
// whatever the frame rate.
template <typename Tick, typename Draw>
void run_tick_loop(const bool& done, Tick tick, Draw draw) {
    do {
        while (speed_counter.load() > 0) {
            tick();
            speed_counter.fetch_sub(1);
        }
        if (!done) draw();
        if (!done && !quit_requested()) presentation->next_frame();
    } while (!done && !quit_requested());
}
