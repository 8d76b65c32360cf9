// The race stop watch, the lap-time conversions and the tick loop's pacing.
#include <gtest/gtest.h>

#include "engine/timers.h"

#include <sys/resource.h>

#include <future>
#include <thread>

#include "engine/frame_log.h"
#include "engine/quit_signals.h"

namespace {

struct watch_case {
    int timer_in, decimals_before, seconds_before, minutes_before;
    int decimals_after, seconds_after, minutes_after, timer_after;
};

class stop_watch_test : public ::testing::TestWithParam<watch_case> {};

TEST_P(stop_watch_test, carries_at_ninety_nine) {
    const watch_case& c = GetParam();
    decimals = c.decimals_before;
    seconds = c.seconds_before;
    minutes = c.minutes_before;
    timer_1 = c.timer_in;
    stop_watch(timer_1.load());
    EXPECT_EQ(decimals, c.decimals_after);
    EXPECT_EQ(seconds, c.seconds_after);
    EXPECT_EQ(minutes, c.minutes_after);
    EXPECT_EQ(timer_1.load(), c.timer_after);
}

INSTANTIATE_TEST_SUITE_P(
    cases, stop_watch_test,
    ::testing::Values(
        // 98 hundredths stay; 99 carries into the seconds and restarts the raw counter.
        watch_case{98, 0, 5, 0, 98, 5, 0, 98}, watch_case{99, 98, 5, 0, 0, 6, 0, 0},
        // Ticks past 99 that the step did not see are dropped, not carried.
        watch_case{101, 98, 5, 0, 0, 6, 0, 0},
        // A carry at 59 seconds rolls the minutes in the same step.
        watch_case{99, 98, 59, 2, 0, 0, 3, 0}, watch_case{40, 0, 59, 2, 40, 59, 2, 40}));

TEST(lap_times, converts_both_ways) {
    EXPECT_EQ(convert_to_milliseconds(1, 2, 3), 62030);
    int m = -1, s = -1, d = -1;
    convert_to_standard(62030, m, s, d);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(d, 3);
    convert_to_standard(999, m, s, d);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(d, 99);
}

TEST(lap_times, difference_splits_into_valid_hundredths) {
    // A lap from 0'59''95 to 2'0''10, as the race measures it.
    int lap = convert_to_milliseconds(2, 0, 10) - convert_to_milliseconds(0, 59, 95);
    int m, s, d;
    convert_to_standard(lap, m, s, d);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(d, 15);
}

TEST(tick_loop, runs_every_due_tick_before_drawing) {
    // Two seconds without a loop leave 80 ticks due; the next loop runs all of them, then draws.
    for (int i = 0; i < 80; i++) increment_speed_counter();
    bool done = false;
    int ticks = 0, frames = 0, ticks_at_first_frame = -1;
    run_tick_loop(
        done, [&] { ticks++; },
        [&] {
            if (frames++ == 0) ticks_at_first_frame = ticks;
            done = true;
        });
    EXPECT_EQ(ticks_at_first_frame, 80);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(speed_counter.load(), 0);
}

TEST(tick_loop, due_ticks_still_run_after_done) {
    for (int i = 0; i < 3; i++) increment_speed_counter();
    bool done = false;
    int ticks = 0;
    run_tick_loop(
        done,
        [&] {
            ticks++;
            done = true;  // the first tick ends the screen; the other two still run
        },
        [] {});
    EXPECT_EQ(ticks, 3);
}

// The window's pacing, with a stand-in for Allegro's timer thread that counts a tick every
// `period` (none when it is zero); all put back as it was when it goes.
struct stand_in_timer {
    const presentation_ops* saved = presentation;
    std::atomic<bool> stop{false};
    std::thread thread;
    explicit stand_in_timer(std::chrono::milliseconds period) {
        speed_counter = 0;
        presentation = &window_presentation;
        if (period.count() == 0) return;
        thread = std::thread([this, period] {
            while (!stop) {
                std::this_thread::sleep_for(period);
                increment_speed_counter();
            }
        });
    }
    ~stand_in_timer() {
        stop = true;
        if (thread.joinable()) thread.join();
        presentation = saved;
        speed_counter = 0;
    }
};

TEST(tick_loop, window_draws_each_frame_after_a_new_tick) {
    // The window's pacing with a stand-in timer thread ticking faster than the game's: however
    // the two threads interleave, no frame after the first follows a pass without a tick.
    stand_in_timer timer(std::chrono::milliseconds(2));
    bool done = false;
    int ticks = 0, frames = 0, frames_without_tick = 0, ticks_at_last_frame = 0;
    run_tick_loop(
        done,
        [&] {
            ticks++;
            if (ticks >= 60) done = true;
        },
        [&] {
            if (frames++ > 0 && ticks == ticks_at_last_frame) frames_without_tick++;
            ticks_at_last_frame = ticks;
        });
    EXPECT_GT(frames, 1);
    EXPECT_EQ(frames_without_tick, 0);
}

// The calling thread's voluntary context switches so far: each time it slept.
long wake_ups() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_nvcsw;
}

TEST(tick_loop, window_sleeps_until_each_tick) {
    // A stand-in timer thread ticking every 10 ms: the loop wakes once per tick, where looking
    // every millisecond would wake it ten times.
    stand_in_timer timer(std::chrono::milliseconds(10));
    bool done = false;
    int ticks = 0;
    const long before = wake_ups();
    run_tick_loop(
        done,
        [&] {
            if (++ticks >= 30) done = true;
        },
        [] {});
    const long woken = wake_ups() - before;
    EXPECT_EQ(ticks, 30);
    EXPECT_LE(woken, 45) << "wake-ups for 30 ticks";
}

TEST(tick_loop, quit_ends_the_wait_when_no_tick_comes) {
    // No timer runs: a quit asked from another thread (as a signal taken there would) still
    // ends the loop's wait.
    stand_in_timer no_timer(std::chrono::milliseconds(0));
    clear_quit_request();
    bool done = false;
    int frames = 0;
    auto loop = std::async(std::launch::async, [&] {
        run_tick_loop(
            done, [&] { done = true; }, [&] { frames++; });
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    request_quit();
    // The limit only ends a test that hangs; should it pass, a tick lets the loop end.
    const bool ended = loop.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!ended) increment_speed_counter();
    loop.wait();
    clear_quit_request();
    EXPECT_TRUE(ended);
    EXPECT_EQ(frames, 1);
}

TEST(tick_loop, fixed_rate_deadlines_do_not_drift) {
    using std::chrono::microseconds;
    const frame_clock::time_point t0{};
    const auto period = microseconds(1000000 / FIXED_FRAMES_PER_SECOND);
    struct deadline_case {
        microseconds now_after_due;
        frame_clock::time_point expected;
    };
    const frame_clock::time_point due = t0 + std::chrono::seconds(10);
    const deadline_case cases[] = {
        // Early or a little late: the next deadline is one period after the last, so a late
        // wake-up does not push every later frame back.
        {microseconds(-3000), due + period},
        {microseconds(4000), due + period},
        {period, due + period},
        // More than a frame behind (a stall, or a new loop): start again from now.
        {period + microseconds(1), due + period + microseconds(1) + period},
        {std::chrono::seconds(5), due + std::chrono::seconds(5) + period},
    };
    for (const deadline_case& c : cases)
        EXPECT_EQ(next_frame_deadline(due, due + c.now_after_due), c.expected)
            << c.now_after_due.count() << " us after the deadline";
}

TEST(frame_log, counts_repeated_frames_and_interval_percentiles) {
    // Frames at 0, 25, 50, 60, 85 ... ms: the frame at 60 ms followed no tick.
    std::vector<double> at = {0, 25, 50, 60};
    std::vector<int> ticks = {0, 1, 1, 0};
    for (int i = 0; i < 17; i++) {
        at.push_back(at.back() + 25);
        ticks.push_back(1);
    }
    const frame_stats s = summarise_frames(at, ticks, 0.5, 2.0);
    EXPECT_EQ(s.frames, 21);
    EXPECT_EQ(s.repeated, 1);  // the first frame, before any tick, is no repeat
    EXPECT_DOUBLE_EQ(s.median_ms, 25);
    EXPECT_DOUBLE_EQ(s.p95_ms, 25);
    EXPECT_DOUBLE_EQ(s.cpu_per_s, 0.25);
    // Two long gaps among twenty: the 95th percentile finds them, the median does not.
    at[19] += 100;
    at[20] += 200;
    const frame_stats late = summarise_frames(at, ticks, 0.5, 2.0);
    EXPECT_DOUBLE_EQ(late.median_ms, 25);
    EXPECT_DOUBLE_EQ(late.p95_ms, 125);
}

TEST(frame_log, counts_ticks_no_frame_showed) {
    // The first frame follows five ticks that piled up while the screen loaded; then one tick,
    // two (one never drawn), none (a repeat), three (two never drawn), one.
    const std::vector<int> ticks = {5, 1, 2, 0, 3, 1};
    const std::vector<double> at = {0, 25, 50, 60, 75, 100};
    const frame_stats s = summarise_frames(at, ticks, 0.1, 1.0);
    EXPECT_EQ(s.skipped, 3);
    EXPECT_EQ(s.ticks, 7);
    EXPECT_EQ(s.repeated, 1);
}

TEST(callbacks, each_advances_its_counter) {
    timer_1 = 0;
    timer_2 = 0;
    speed_counter = 0;
    inc_timer_1();
    inc_timer_2();
    inc_timer_2();
    increment_speed_counter();
    EXPECT_EQ(timer_1.load(), 1);
    EXPECT_EQ(timer_2.load(), 2);
    EXPECT_EQ(speed_counter.load(), 1);
    speed_counter = 0;
}

}  // namespace
