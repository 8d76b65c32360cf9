// Timer callbacks, the race stop watch and the lap-time conversions.
#include "engine/timers.h"

#include <allegro.h>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <thread>

std::atomic<int> speed_counter{0};
std::atomic<int> timer_1{0};
std::atomic<int> timer_2{0};

int decimals = 0;
int seconds = 0;
int minutes = 0;

namespace {

// speed_counter's own word is the futex a waiting frame loop sleeps on: the kernel compares it
// with the value the loop last saw, so a tick counted just before the loop sleeps is not missed.
int* tick_word() {
    static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);
    return reinterpret_cast<int*>(&speed_counter);
}

// Sleeps until speed_counter no longer holds `seen` (the callback wakes the sleeper) or
// `timeout_ms` have passed, whichever comes first; a signal may end it early too.
void wait_for_tick(int seen, int timeout_ms) {
    const timespec timeout = {timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
    syscall(SYS_futex, tick_word(), FUTEX_WAIT_PRIVATE, seen, &timeout, nullptr, 0);
}

}  // namespace

void increment_speed_counter() {
    speed_counter.fetch_add(1);
    // Wakes a frame loop sleeping until this tick: one system call, no lock and no I/O.
    syscall(SYS_futex, tick_word(), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}
END_OF_FUNCTION(increment_speed_counter)

void inc_timer_1() {
    timer_1.fetch_add(1);
}
END_OF_FUNCTION(inc_timer_1)

void inc_timer_2() {
    timer_2.fetch_add(1);
}
END_OF_FUNCTION(inc_timer_2)

// The rates the game is tuned for: 100 Hz hundredths, 1 Hz seconds, 40 Hz logic ticks.
static_assert(BPS_TO_TIMER(1) == 1193181, "seconds timer rate");
static_assert(BPS_TO_TIMER(40) == 29829, "logic tick rate");

void install_timers() {
    LOCK_VARIABLE(speed_counter);
    LOCK_VARIABLE(timer_1);
    LOCK_VARIABLE(timer_2);
    LOCK_FUNCTION(increment_speed_counter);
    LOCK_FUNCTION(inc_timer_1);
    LOCK_FUNCTION(inc_timer_2);
    install_int(inc_timer_1, 10);
    install_int_ex(inc_timer_2, BPS_TO_TIMER(1));
    install_int_ex(increment_speed_counter, BPS_TO_TIMER(40));
}

void stop_watch(int da_timer) {
    decimals = da_timer;
    // The carry comes at 99, not 100; ticks beyond it are dropped with the reset.
    if (decimals > 98) {
        timer_1.store(0);
        decimals = 0;
        seconds++;
    }
    if (seconds > 59) {
        seconds = 0;
        minutes++;
    }
}

void emulate_timers(long tick) {
    timer_1.fetch_add(static_cast<int>((tick + 1) * 5 / 2 - tick * 5 / 2));
    if ((tick + 1) % 40 == 0) timer_2.fetch_add(1);
}

int convert_to_milliseconds(int min, int sec, int dec) {
    return min * 60000 + sec * 1000 + dec * 10;
}

void convert_to_standard(int time, int& min, int& sec, int& dec) {
    dec = (time % 1000) / 10;
    sec = (time / 1000) % 60;
    min = (time / 1000) / 60;
}

void wait_next_frame(frame_pace pace) {
    using clock = frame_clock;
    if (pace == PACE_PER_TICK) {
        // The tick is counted on Allegro's timer thread, which wakes this one. The time limit
        // only bounds how late a quit signal taken by another thread is seen when no tick comes.
        for (int seen; (seen = speed_counter.load()) <= 0 && !quit_requested();)
            wait_for_tick(seen, 100);
        return;
    }
    static clock::time_point due;
    due = next_frame_deadline(due, clock::now());
    std::this_thread::sleep_until(due);
}

frame_clock::time_point next_frame_deadline(frame_clock::time_point due,
                                            frame_clock::time_point now) {
    constexpr auto period = std::chrono::microseconds(1000000 / FIXED_FRAMES_PER_SECOND);
    return now > due + period ? now + period : due + period;
}
