// The state loop with a table of stand-in screens: each state runs its own screen, a value past
// the table runs nothing, and a quit signal ends the running screen and leads to shut-down.
#include <gtest/gtest.h>

#include <string>

#include "arcade/frontend.h"
#include "arcade/state_loop.h"
#include "engine/quit_signals.h"
#include "engine/settings.h"
#include "engine/timers.h"

namespace {

std::string log_of_calls;
int ticks_run = 0;

// A screen that ticks until it has run `limit` ticks (0: forever) and then goes to `next`.
template <int id, int next, int limit>
struct stand_in {
    static void enter() { log_of_calls += "enter" + std::to_string(id) + " "; }
    static void tick() {
        ticks_run++;
        if (limit && ticks_run >= limit) {
            done_options = true;
            game_state = next;
        }
        if (id == 1 && ticks_run == 50) request_quit();  // a signal arrives in the title
    }
    static void draw() {}
    static void exit() {
        log_of_calls += "exit" + std::to_string(id) + " ";
        done_options = false;
    }
    static constexpr screen_steps steps() { return {enter, tick, draw, exit}; }
};

void shut_down_stand_in() {
    log_of_calls += "shut_down ";
    exit_prog = true;
}

// A table with only the title, the selection and shut-down.
screen_table two_screens(const screen_steps& title, const screen_steps& selection,
                         const screen_steps& shut_down) {
    return {.title = &title,
            .selection = &selection,
            .operator_menu = nullptr,
            .race = nullptr,
            .result = nullptr,
            .high_scores = nullptr,
            .ending = nullptr,
            .shut_down = &shut_down};
}

TEST(state_loop, a_quit_signal_ends_the_running_screen_then_shut_down_follows) {
    static const screen_steps title = stand_in<1, STATE_SELECTION, 0>::steps();
    static const screen_steps selection = stand_in<2, STATE_TITLE, 10>::steps();
    static const screen_steps shut_down = {shut_down_stand_in, nullptr, nullptr, nullptr};
    const screen_table table = two_screens(title, selection, shut_down);
    log_of_calls.clear();
    ticks_run = 0;
    exit_prog = false;
    done_options = false;
    game_state = STATE_TITLE;
    run_state_loop(table);
    clear_quit_request();
    EXPECT_EQ(log_of_calls, "enter1 exit1 shut_down ");
    EXPECT_EQ(ticks_run, 50) << "the screen ended at the pass after the signal";
    EXPECT_EQ(game_state, STATE_SHUT_DOWN);
    exit_prog = false;
}

TEST(state_loop, each_state_runs_its_screen_and_unknown_states_run_nothing) {
    static const screen_steps title = stand_in<1, STATE_SELECTION, 3>::steps();
    static const screen_steps selection = stand_in<2, STATE_SHUT_DOWN, 6>::steps();
    static const screen_steps shut_down = {shut_down_stand_in, nullptr, nullptr, nullptr};
    const screen_table table = two_screens(title, selection, shut_down);
    EXPECT_EQ(screen_of(table, STATE_NONE), nullptr);
    EXPECT_EQ(screen_of(table, STATE_COUNT), nullptr);
    EXPECT_EQ(screen_of(table, STATE_TITLE), &title);
    log_of_calls.clear();
    ticks_run = 0;
    exit_prog = false;
    game_state = STATE_TITLE;
    run_state_loop(table);
    EXPECT_EQ(log_of_calls, "enter1 exit1 enter2 exit2 shut_down ");
    exit_prog = false;
}

}  // namespace
