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

    // Car i of `type` at (x, y), standing on the ground with its type's handling, driven by
    // the CPU (no-input controller) unless `human`.
    player& place_car(int i, int type, int x, int y, bool human = false) {
        player& c = rs->car[i];
        c.init(type, x, y, 32, 32);
        const car_type_info& t = car_type_of(type);
        c.accel_rate = t.accel_rate;
        c.max_top_speed = t.max_top_speed;
        c.turn_rate = t.turn_rate;
        c.accel = t.accel_rate;
        c.top_speed = t.max_top_speed;
        c.z = 1.0f;
        c.best_lap_minutes = 9;
        c.best_lap_seconds = 59;
        c.best_lap_decimal = 99;
        rs->player_controller[i].control_type = human ? 0 : edition->no_input_type;
        return c;
    }
};
