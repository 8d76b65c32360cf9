// The screen camera's figures: intervals between the pictures it saw, and the logic ticks whose
// picture never reached the screen, told from the frames the game drew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "scripts/camera/camera_figures.h"

namespace {

// A second of racing: a frame begins every 25 ms from 10 s, one tick before each; the camera
// films from 12.5 ms after the first frame for one second. Each picture reaches the screen 5 ms
// after its frame began, unless the case says otherwise.
struct pacing_case {
    const char* what;
    double grid_ms = 0;         // pictures wait for the next multiple of this after 2 ms
    int double_tick = -1;       // this frame follows two ticks instead of one
    int lost = -1;              // this frame's picture is overwritten before it shows
    int changes_per_frame = 1;  // the split screen's two views may show one after the other
    int repeat_after = -1;      // a frame with no new tick begins 2 ms after this one
    long ticks, unseen, skipped;
    double on_time, median_ms;
};

void film_case(const pacing_case& c, film& f, std::vector<drawn_frame>& frames) {
    f = film{};
    f.first_grab_s = 10.0125;
    f.last_grab_s = 11.0125;
    frames.clear();
    long tick = 0;
    for (int i = 0; i < 44; i++) {
        const double began = 10.0 + 0.025 * i;
        tick += i == c.double_tick ? 2 : 1;
        frames.push_back({began, tick});
        if (i == c.repeat_after) frames.push_back({began + 0.002, tick});
        if (i == c.lost) continue;
        for (int k = 0; k < c.changes_per_frame; k++) {
            double shown = began + 0.005 + 0.001 * k;
            if (c.grid_ms > 0)
                shown = std::ceil((began + 0.002) * 1000.0 / c.grid_ms) * c.grid_ms / 1000.0;
            if (shown >= f.first_grab_s && shown <= f.last_grab_s) f.changes_s.push_back(shown);
        }
    }
}

class camera_pacing : public ::testing::TestWithParam<pacing_case> {};

TEST_P(camera_pacing, counts_ticks_the_screen_never_showed) {
    const pacing_case& c = GetParam();
    film f;
    std::vector<drawn_frame> frames;
    film_case(c, f, frames);
    const camera_figures got = figure_film(f, frames);
    // Frames from the one up at the first grab to the last begun 0.1 s before the last grab.
    EXPECT_EQ(got.ticks, c.ticks);
    EXPECT_EQ(got.unseen, c.unseen);
    EXPECT_EQ(got.skipped, c.skipped);
    EXPECT_NEAR(got.on_time, c.on_time, 0.001);
    EXPECT_NEAR(got.median_ms, c.median_ms, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    cases, camera_pacing,
    ::testing::Values(
        // Every tick on the screen, 25 ms apart; the last frames, begun too near the film's end
        // for their pictures to be filmed, are not counted as lost.
        pacing_case{.what = "each_tick_shown",
                    .ticks = 36,
                    .unseen = 0,
                    .skipped = 0,
                    .on_time = 1,
                    .median_ms = 25},
        // Output sent on a 10 ms grid: every tick shows, but 20 and 30 ms apart.
        pacing_case{.what = "ten_ms_grid",
                    .grid_ms = 10,
                    .ticks = 36,
                    .unseen = 0,
                    .skipped = 0,
                    .on_time = 0,
                    .median_ms = 30},
        // A frame drawn but replaced before the screen showed it.
        pacing_case{.what = "frame_overwritten",
                    .lost = 20,
                    .ticks = 36,
                    .unseen = 1,
                    .skipped = 0,
                    .on_time = 37.0 / 38,
                    .median_ms = 25},
        // Two ticks before one frame: the first of them was never drawn at all.
        pacing_case{.what = "tick_skipped",
                    .double_tick = 20,
                    .ticks = 37,
                    .unseen = 1,
                    .skipped = 1,
                    .on_time = 1,
                    .median_ms = 25},
        // Both views of the split screen arrive as two changes: still one tick each, but the
        // intervals show the half-new picture between them.
        pacing_case{.what = "two_changes_per_frame",
                    .changes_per_frame = 2,
                    .ticks = 36,
                    .unseen = 0,
                    .skipped = 0,
                    .on_time = 39.0 / 79,
                    .median_ms = 1},
        // A repeated frame begins before the picture of the one before it shows: that picture
        // still shows its tick.
        pacing_case{.what = "repeat_before_picture",
                    .repeat_after = 20,
                    .ticks = 36,
                    .unseen = 0,
                    .skipped = 0,
                    .on_time = 1,
                    .median_ms = 25},
        // The same just before the film: the repeat shows a tick from before it.
        pacing_case{.what = "repeat_before_film",
                    .repeat_after = 0,
                    .ticks = 36,
                    .unseen = 0,
                    .skipped = 0,
                    .on_time = 1,
                    .median_ms = 25}),
    [](const ::testing::TestParamInfo<pacing_case>& param) {
        return std::string(param.param.what);
    });

TEST(camera_figures, second_run_of_a_loop_restarts_its_ticks) {
    // The race loop ran twice: the second run's ticks start from 0 again, after 3 ticks that
    // piled up while it loaded (never drawn).
    film f;
    f.first_grab_s = 10.001;
    f.last_grab_s = 10.5;
    std::vector<drawn_frame> frames = {{10.0, 7}, {10.025, 8}, {10.1, 3}, {10.125, 4}, {10.15, 5}};
    for (const drawn_frame& d : frames) f.changes_s.push_back(d.began_s + 0.005);
    const camera_figures got = figure_film(f, frames);
    EXPECT_EQ(got.ticks, 1 + 3 + 1 + 1);
    EXPECT_EQ(got.unseen, 2);
    EXPECT_EQ(got.skipped, 2);
}

TEST(camera_figures, reads_the_film_and_one_loops_frames) {
    const std::string dir = ::testing::TempDir();
    const std::string film_path = dir + "/film.txt", frames_path = dir + "/frames.txt";
    std::FILE* out = std::fopen(film_path.c_str(), "w");
    std::fputs("first_grab 5.000000\nchange 5.010000\nchange 5.035000\nlast_grab 5.5\ngrabs 900\n",
               out);
    std::fclose(out);
    out = std::fopen(frames_path.c_str(), "w");
    std::fputs("title 3 4.000000\nrace 0 5.001000\nrace 1 5.026000\n", out);
    std::fclose(out);
    film f;
    ASSERT_TRUE(read_film(film_path, f));
    EXPECT_DOUBLE_EQ(f.first_grab_s, 5.0);
    EXPECT_DOUBLE_EQ(f.last_grab_s, 5.5);
    EXPECT_EQ(f.grabs, 900);
    EXPECT_EQ(f.changes_s.size(), 2u);
    std::vector<drawn_frame> frames;
    ASSERT_TRUE(read_frames(frames_path, "race", frames));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].tick, 1);
    EXPECT_DOUBLE_EQ(frames[1].began_s, 5.026);
    // A film cut off before its last grab was written is no film.
    out = std::fopen(film_path.c_str(), "w");
    std::fputs("first_grab 5.000000\nchange 5.010000\n", out);
    std::fclose(out);
    EXPECT_FALSE(read_film(film_path, f));
}

}  // namespace
