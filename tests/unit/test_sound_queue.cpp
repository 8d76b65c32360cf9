// The sound effect queue: a slot's life (idle, pending, playing, idle) in both editions, with the
// driver replaced by a fake whose voices play for a set number of service passes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/edition.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"

namespace {

// The driver seams as the game has them.
auto* const driver_play = queue_play_sample;
auto* const driver_voice_playing = queue_voice_playing;

struct fake_driver {
    static inline std::vector<int> passes_left;  // per voice started
    static inline int voice_length = 3;          // voice checks before a voice ends
    static inline int answer = 0;                // >= 0: next voice number; < 0: returned as is

    static int play(SAMPLE*, int, int, int, int) {
        if (answer < 0) return answer;
        passes_left.push_back(voice_length);
        return static_cast<int>(passes_left.size()) - 1;
    }
    static bool playing(int voice) {
        if (voice < 0 || voice >= static_cast<int>(passes_left.size())) return false;
        return passes_left[voice]-- > 0;
    }
};

struct sound_queue_test : ::testing::Test {
    sound_typ slot;
    void SetUp() override {
        fake_driver::passes_left.clear();
        fake_driver::voice_length = 3;
        fake_driver::answer = 0;
        queue_play_sample = fake_driver::play;
        queue_voice_playing = fake_driver::playing;
        sound_ok = true;
        sound_vol = 230;
    }
    void TearDown() override {
        edition = &arcade_edition;
        sound_ok = true;
        init_sound_slots();
        queue_play_sample = driver_play;
        queue_voice_playing = driver_voice_playing;
    }
    void use(const edition_rules& ed) {
        edition = &ed;
        slot = sound_typ{};
        init_soundz(&slot, 9, ed.sound_slot_users);
    }
    // One service pass of one view over the rectangle (0, 0)-(640, 480).
    bool serve() {
        const bool started = play_soundz(nullptr, &slot, 0, 0, 640, 480);
        check_clear_queues(&slot);
        return started;
    }
    static int voices_started() { return static_cast<int>(fake_driver::passes_left.size()); }
};

TEST_F(sound_queue_test, init_soundz_sets_the_slot_up) {
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        use(*ed);
        EXPECT_EQ(slot.datafile_index, 9);
        EXPECT_EQ(slot.amt_of_users, ed->sound_slot_users);
        EXPECT_EQ(slot.x, 1);
        EXPECT_EQ(slot.pan, 100);
        EXPECT_EQ(slot.volume, 230);
        EXPECT_EQ(slot.freq, 1000);
    }
    edition = &versus_edition;
    slot.play_sound = slot.queue_sound = true;
    slot.num_in_use = 2;
    init_soundz(&slot, 3, 3);
    EXPECT_FALSE(slot.play_sound || slot.queue_sound);
    EXPECT_EQ(slot.num_in_use, 0);
}

// A request filed every frame: how many voices start over 12 frames when each voice lasts
// 3 checks. Arcade: one instance at a time, and the request pending when it ends is dropped.
// Versus: the first request plus three more start before the slot counts as busy.
TEST_F(sound_queue_test, a_request_every_frame_starts_a_limited_number_of_voices) {
    const struct {
        const edition_rules* ed;
        int voices;
    } cases[] = {{&arcade_edition, 3}, {&versus_edition, 6}};
    for (const auto& c : cases) {
        fake_driver::passes_left.clear();
        use(*c.ed);
        for (int frame = 0; frame < 12; frame++) {
            add_to_queue(&slot, 100, 100);
            serve();
        }
        EXPECT_EQ(voices_started(), c.voices) << c.ed->name;
    }
}

TEST_F(sound_queue_test, the_last_request_before_the_service_pass_counts) {
    use(arcade_edition);
    add_to_queue(&slot, 5000, 5000);
    add_to_queue(&slot, 320, 200);
    EXPECT_TRUE(serve());
    EXPECT_EQ(voices_started(), 1);
}

TEST_F(sound_queue_test, a_request_outside_the_view_is_dropped_for_good) {
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        use(*ed);
        add_to_queue(&slot, 2640, 2480);
        EXPECT_FALSE(play_soundz(nullptr, &slot, 0, 0, 640, 480));
        EXPECT_FALSE(slot.queue_sound);
        // The view moves there: nothing is left to play.
        EXPECT_FALSE(play_soundz(nullptr, &slot, 2000, 2000, 2640, 2480));
        EXPECT_EQ(voices_started(), 0);
    }
}

TEST_F(sound_queue_test, the_rectangle_includes_its_corners) {
    use(arcade_edition);
    add_to_queue(&slot, 640, 480);
    EXPECT_TRUE(play_soundz(nullptr, &slot, 0, 0, 640, 480));
    // The front end's rectangle plays its own requests at (1, 1), not a race's leftovers.
    use(arcade_edition);
    add_to_queue(&slot, 1, 1);
    EXPECT_TRUE(play_soundz(nullptr, &slot, 0, 0, 10, 10));
    add_to_queue(&slot, 300, 200);
    slot.play_sound = false;
    EXPECT_FALSE(play_soundz(nullptr, &slot, 0, 0, 10, 10));
}

TEST_F(sound_queue_test, outside_the_view_arcade_frees_a_busy_slot_and_versus_keeps_it) {
    const struct {
        const edition_rules* ed;
        bool still_busy;
    } cases[] = {{&arcade_edition, false}, {&versus_edition, true}};
    for (const auto& c : cases) {
        use(*c.ed);
        slot.play_sound = true;
        add_to_queue(&slot, -50, 10);
        play_soundz(nullptr, &slot, 0, 0, 640, 480);
        EXPECT_EQ(slot.play_sound, c.still_busy) << c.ed->name;
    }
}

TEST_F(sound_queue_test, in_a_split_screen_the_first_view_drops_what_only_the_second_sees) {
    use(versus_edition);
    add_to_queue(&slot, 300, 400);  // inside view 1 (y 240..480) only
    EXPECT_FALSE(play_soundz(nullptr, &slot, 0, 0, 640, 240));
    check_clear_queues(&slot);
    EXPECT_FALSE(play_soundz(nullptr, &slot, 0, 240, 640, 480));
}

TEST_F(sound_queue_test, without_sound_nothing_plays_and_the_check_frees_the_slot) {
    use(arcade_edition);
    sound_ok = false;
    add_to_queue(&slot, 10, 10);
    EXPECT_FALSE(play_soundz(nullptr, &slot, 0, 0, 640, 480));
    EXPECT_TRUE(slot.queue_sound);  // pending until the voice check
    check_clear_queues(&slot);
    EXPECT_FALSE(slot.queue_sound);
    EXPECT_EQ(voices_started(), 0);
}

TEST_F(sound_queue_test, a_negative_voice_counts_as_ended) {
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        use(*ed);
        fake_driver::answer = -1;  // no free voice
        add_to_queue(&slot, 10, 10);
        EXPECT_TRUE(play_soundz(nullptr, &slot, 0, 0, 640, 480));
        EXPECT_EQ(slot.voice, -1);
        check_clear_queues(&slot);
        EXPECT_FALSE(slot.play_sound);
        EXPECT_EQ(slot.num_in_use, 0);
    }
}

TEST_F(sound_queue_test, without_a_driver_the_real_calls_are_never_reached) {
    ASSERT_FALSE(digital_sound_ready());  // the tests install no sound
    EXPECT_LT(driver_play(nullptr, 255, 128, 1000, 0), 0);
    EXPECT_FALSE(driver_voice_playing(0));
    EXPECT_FALSE(driver_voice_playing(-1));
    EXPECT_EQ(sound_sample(nullptr, 0), nullptr);
    // A file shorter than the slot numbers is never read past its end.
    SAMPLE sample{};
    DATAFILE file[2] = {{&sample, DAT_SAMPLE, 0, nullptr}, {nullptr, DAT_END, 0, nullptr}};
    EXPECT_EQ(sound_sample(file, 0), &sample);
    EXPECT_EQ(sound_sample(file, 1), nullptr);
    EXPECT_EQ(sound_sample(file, 27), nullptr);
}

TEST_F(sound_queue_test, every_slot_of_the_edition_plays_its_own_sample) {
    for (const edition_rules* ed : {&arcade_edition, &versus_edition}) {
        edition = ed;
        for (sound_typ& s : soundfx) s = sound_typ{};
        init_sound_slots();
        EXPECT_EQ(soundfx[ed->num_sound_slots - 1].datafile_index, ed->num_sound_slots - 1);
        EXPECT_EQ(soundfx[ed->num_sound_slots - 1].amt_of_users, ed->sound_slot_users);
        if (ed->num_sound_slots < MAX_SOUND_SLOTS) {
            EXPECT_EQ(soundfx[ed->num_sound_slots].freq, 0);  // beyond the edition: untouched
        }
    }
}

}  // namespace
