// The common ground of the race tests: every test starts from the arcade edition, the initial
// settings, an empty map, empty result table and sound slots, a fixed seed and stopped clocks,
// with a fresh race working set whose cars are placed by hand.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/timers.h"
#include "race/game.h"
#include "race/sprite.h"
#include "tests/unit/race_fixtures.h"

struct race_test : ::testing::Test {
    std::unique_ptr<race_state> rs = std::make_unique<race_state>();

    void SetUp() override { reset_world(); }
    void TearDown() override { reset_world(); }

    static void reset_world() {
        edition = &arcade_edition;
        reset_settings();
        race_track.clear_map();
        for (car_info_type& r : racer_info) r = car_info_type{};
        for (sound_typ& s : soundfx) s = sound_typ{};
        timer_1.store(0);
        timer_2.store(0);
        decimals = seconds = minutes = 0;
        srand(1);
    }

    // Car i of `type` at (x, y), set up as the race sets up a car on the grid and already on
    // road (full acceleration and speed limit), driven by the CPU (no-input controller) unless
    // `human`.
    player& place_car(int i, int type, int x, int y, bool human = false) {
        player& c = rs->car[i];
        c.init(type, x, y, 32, 32);
        prepare_car(c);
        c.accel = c.accel_rate;
        c.top_speed = c.max_top_speed;
        rs->player_controller[i].control_type = human ? 0 : edition->no_input_type;
        return c;
    }
};
