// What the front-end screen tests share: held inputs through the menu controller (control type 0
// keeps raw inputs), a scripted keyboard for the name entry, and a fixture that starts every case
// from the initial settings with the tiled background set up.
#pragma once
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/effects.h"
#include "engine/highscores.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/timers.h"
#include "race/game.h"
#include "race/race.h"

struct input {
    bool up = false, down = false, left = false, right = false, b1 = false, b2 = false;
    bool esc = false, enter = false, f2 = false;
};
inline const input none{};
inline input only(bool input::*field) {
    input in;
    in.*field = true;
    return in;
}

// The menu controller keeps whatever raw inputs it was given (control type 0).
inline void hold(const input& in) {
    controller& c = menu_controller;
    c.control_type = 0;
    c.GO_UP = in.up;
    c.GO_DOWN = in.down;
    c.GO_LEFT = in.left;
    c.GO_RIGHT = in.right;
    c.BUTTON1 = in.b1;
    c.BUTTON2 = in.b2;
    key[KEY_ESC] = in.esc;
    key[KEY_ENTER] = in.enter;
    key[KEY_F2] = in.f2;
}

// A scripted keyboard for the name entry: what is queued is "in Allegro's buffer".
inline std::deque<int> typed;
inline keyboard_source scripted = {[] { return typed.empty() ? 0 : 1; },
                                   [] {
                                       int k = typed.front();
                                       typed.pop_front();
                                       return k;
                                   },
                                   [] { typed.clear(); }};

// The rows of the table as saved in its file (high_score_file), as "NAME SCORE".
inline std::vector<std::string> saved_rows() {
    std::vector<std::string> rows;
    FILE* f = std::fopen(high_score_file, "rb");
    if (!f) return rows;
    unsigned char r[16];
    while (std::fread(r, 1, sizeof r, f) == sizeof r) {
        const std::string name(reinterpret_cast<const char*>(r),
                               strnlen(reinterpret_cast<const char*>(r), 12));
        rows.push_back(name + " " + std::to_string(r[12] | r[13] << 8 | r[14] << 16 | r[15] << 24));
    }
    std::fclose(f);
    return rows;
}

// The table in memory, the same way.
inline std::vector<std::string> table_rows() {
    std::vector<std::string> rows;
    for (const SCORES& s : high_scores)
        rows.push_back(std::string(s.name) + " " + std::to_string(s.score));
    return rows;
}

class front_end_test : public ::testing::Test {
   protected:
    void SetUp() override {
        reset_settings();
        // Races run through the screens come out the same on every run.
        race_seeds_from_clock = false;
        srand(1);
        done_options = false;
        selection_one = false;
        selection_counter = 1;
        selection_wait = 10;
        timer_2 = 0;
        hold(none);
        for (car_info_type& r : racer_info) r = car_info_type{};
        for (sound_typ& s : soundfx) s.queue_sound = false;
        create_highscores();
        std::remove(high_score_file);  // what an earlier case saved
        keyboard_input_source = scripted;
        typed.clear();
        setup_backdrop();
    }
    void TearDown() override {
        bufferz.deystroy_screen();
        hold(none);
    }
};
