// The front-end screens run headless, tick by tick: the soft DIP menu and its write-back, the car
// selection's colours and repeat timing, the campaign on the result screen, the title's timing,
// the ending and "TOP RACERS".
#include <allegro.h>
#include <gtest/gtest.h>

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
#include "race/race.h"

namespace {

// One flag per control the screens read; hold() copies a whole set at once, so any flag not named
// is released.
struct input {
    bool up = false, down = false, left = false, right = false, b1 = false, b2 = false;
    bool esc = false, enter = false, f2 = false;
};
const input none{};
// Sets just the named member through a pointer to member, for example only(&input::b1) holds
// button 1 alone.
input only(bool input::*field) {
    input in;
    in.*field = true;
    return in;
}

// The menu controller keeps whatever raw inputs it was given (control type 0).
void hold(const input& in) {
    // Writes the direction and button fields of the global menu controller directly, and the Esc,
    // Enter and F2 entries of Allegro's key array.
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
std::deque<int> typed;
// Reports 1 while letters remain, pops the oldest on read and empties the queue on clear, so a
// screen that clears the buffer drops letters queued before it.
keyboard_source scripted = {[] { return typed.empty() ? 0 : 1; },
                            [] {
                                int k = typed.front();
                                typed.pop_front();
                                return k;
                            },
                            [] { typed.clear(); }};

// Resets the settings, the screen globals, the racer records, the sound queue flags, the high
// score table and the key source before each test, so no test sees another's leftovers; TearDown
// frees the screen buffers and releases every input.
class FrontEnd : public ::testing::Test {
   protected:
    void SetUp() override {
        reset_settings();
        done_options = false;
        selection_one = false;
        selection_counter = 1;
        selection_wait = 10;
        timer_2 = 0;
        hold(none);
        for (car_info_type& r : racer_info) r = car_info_type{};
        // Cleared queue flags let a test tell which sample its own tick asked for.
        for (sound_typ& s : soundfx) s.queue_sound = false;
        create_highscores();
        keyboard_input_source = scripted;
        typed.clear();
        setup_backdrop();
    }
    void TearDown() override {
        bufferz.deystroy_screen();
        hold(none);
    }
};

// ---- Soft DIP switch menu ----

enum { LAPS = 0, ITEMS = 1, RACERS = 2, VSYNC = 3, CONTROLLER = 7, EXIT = 8 };

// Builds the switch table only while menupar is still null, then has dip_begin fill it from the
// current settings.
class SoftDip : public FrontEnd {
   protected:
    void SetUp() override {
        FrontEnd::SetUp();
        if (!dip_switches.menupar) build_dip_switches();
        universal_control = 1;  // as start-up leaves it without a joystick
        dip_begin();
    }
    // Holds `in` on `row` for `ticks` ticks; returns the row's value after each tick.
    std::vector<int> held(int row, input in, int ticks) {
        // Puts the highlight on row, holds the input and records that row's value after each tick;
        // the exit row has no value and records -1.
        dip_switches.menu_handle = row;
        hold(in);
        std::vector<int> values;
        for (int t = 0; t < ticks; t++) {
            dip_tick();
            values.push_back(row < EXIT ? dip_switches.menupar[row] : -1);
        }
        return values;
    }
};

// Each case steps at tick 1, rests until tick 11, then steps every 10 ticks. Laps from 3 go 4, 5
// at tick 11, 6 at tick 21 and stop at 10; laps down stop at 2; racers stop at 6 and 2; the
// controller stops at 4 and 1. On/off rows toggle, and 200 ticks give 20 toggles, which lands back
// on the starting value.
TEST_F(SoftDip, HeldKeysStepEveryQuarterSecondAndStopAtTheBounds) {
    struct {
        const char* what;
        int row, start;
        bool right;
        int ticks;
        std::vector<int> at;  // value after ticks 1, 10, 11, 21 and the last
    } cases[] = {
        {"laps up", LAPS, 3, true, 200, {4, 4, 5, 6, 10}},
        {"laps down", LAPS, 3, false, 200, {2, 2, 2, 2, 2}},
        {"racers up", RACERS, 5, true, 200, {6, 6, 6, 6, 6}},
        {"racers down", RACERS, 6, false, 200, {5, 5, 4, 3, 2}},
        {"controller up", CONTROLLER, 1, true, 200, {2, 2, 3, 4, 4}},
        {"controller down", CONTROLLER, 2, false, 200, {1, 1, 1, 1, 1}},
        {"switch right", ITEMS, 1, true, 200, {0, 0, 1, 0, 1}},
        {"switch left", VSYNC, 0, false, 200, {1, 1, 0, 1, 0}},
    };
    for (auto& c : cases) {
        dip_begin();
        dip_switches.menupar[c.row] = c.start;
        // A clear wait flag and a delay of 10 give every case the same immediate first step and
        // the same 10-tick pace.
        dip_switches.wait_flag = false;
        dip_switches.delay = 10;
        input in;
        (c.right ? in.right : in.left) = true;
        auto v = held(c.row, in, c.ticks);
        // Ticks 1, 10, 11 and 21 are vector indexes 0, 9, 10 and 20.
        std::vector<int> at = {v[0], v[9], v[10], v[20], v.back()};
        EXPECT_EQ(at, c.at) << c.what;
        EXPECT_FALSE(done_options) << c.what;
    }
}

// Left and right on the exit row and button 1 on a value row change no value and do not end the
// screen; only button 1 on the exit row does.
TEST_F(SoftDip, ExitRowAndButtonRules) {
    auto before = std::vector<int>(dip_switches.menupar, dip_switches.menupar + 8);
    held(EXIT, only(&input::left), 15);
    held(EXIT, only(&input::right), 15);
    held(LAPS, only(&input::b1), 15);
    EXPECT_EQ(std::vector<int>(dip_switches.menupar, dip_switches.menupar + 8), before);
    EXPECT_FALSE(done_options);
    // A state other than STATE_TITLE, so the change below can only come from the button.
    game_state = STATE_OPERATOR_MENU;
    held(EXIT, only(&input::b1), 1);
    EXPECT_TRUE(done_options);
    EXPECT_EQ(game_state, STATE_TITLE);
}

// Esc together with right ends the screen, and laps stays at the default of 3, so the right press
// of that tick is not applied.
TEST_F(SoftDip, EscEndsTheScreenAndSkipsTheChangeOfThatTick) {
    input in;
    in.esc = in.right = true;
    held(LAPS, in, 1);
    EXPECT_TRUE(done_options);
    EXPECT_EQ(dip_switches.menupar[LAPS], 3);
}

// Up on row 0 stays at 0, and 200 ticks of down stop at EXIT (8) rather than wrapping to row 0.
TEST_F(SoftDip, HighlightMovesWithoutWrapping) {
    hold(only(&input::up));
    dip_tick();
    EXPECT_EQ(dip_switches.menu_handle, 0);
    hold(only(&input::down));
    for (int t = 0; t < 200; t++) dip_tick();
    EXPECT_EQ(dip_switches.menu_handle, EXIT);
}

// Index 0 is the laps, 1 the items, 2 the racers, 3 vsync, 4 the small map, 5 sound, 6 music, 7
// the controller; a 1 in index 3 turns vsync on and the zeros turn the others off.
TEST_F(SoftDip, WriteBackAppliesEveryValue) {
    int* v = dip_switches.menupar;
    int values[8] = {7, 0, 4, 1, 0, 0, 0, 2};
    for (int i = 0; i < 8; i++) v[i] = values[i];
    dip_finish();
    EXPECT_EQ(num_laps, 7);
    EXPECT_FALSE(track_items);
    EXPECT_EQ(num_racers, 4);
    EXPECT_TRUE(vsync_on);
    EXPECT_FALSE(lilmap_on);
    EXPECT_FALSE(sound_ok);
    EXPECT_FALSE(mus_ok);
    EXPECT_EQ(universal_control, 2);
}

// Begin then finish brings back the defaults unchanged, except that controller 4 comes back as 1
// when no joystick is installed.
TEST_F(SoftDip, OpeningAndLeavingChangesNothingButAMissingJoystick) {
    for (int control : {1, 2, 3, 4}) {
        reset_settings();
        universal_control = static_cast<short>(control);
        dip_begin();
        dip_finish();
        EXPECT_EQ(num_laps, 3);
        EXPECT_EQ(num_racers, 6);
        EXPECT_TRUE(track_items && lilmap_on && sound_ok && mus_ok && !vsync_on);
        EXPECT_EQ(universal_control, control == 4 ? 1 : control) << "no joystick installed";
    }
}

// Choice 4 falls back to 1 when there are no joysticks and is kept with one or two; choices 1 to 3
// are kept either way.
TEST(SoftDipController, ChoiceDependsOnTheJoysticks) {
    struct {
        int value, joysticks, type;
    } cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 1},
                 {4, 1, 4}, {4, 2, 4}, {1, 2, 1}, {3, 2, 3}};
    for (auto c : cases)
        EXPECT_EQ(dip_controller_choice(c.value, c.joysticks), c.type)
            << c.value << " with " << c.joysticks << " joysticks";
}

// ---- Car and weapon selection ----

using Selection = FrontEnd;

// Read from the cases, up adds 5 to colour 1 modulo 256 and sets colour 2 one below it (253 gives
// 2 and 1); down subtracts 5 and sets colour 2 one above it (3 gives 254 and 255). The
// second-colour step leaves colour 1 as it is, for example 251 goes to 255 and 255 goes to 4.
TEST_F(Selection, ColourArithmetic) {
    struct {
        void (*step)();
        int c1, c2, want1, want2;
    } cases[] = {
        {selection_colour_up, 2, 3, 7, 6},         {selection_colour_up, 253, 9, 2, 1},
        {selection_colour_up, 255, 0, 4, 3},       {selection_colour_down, 0, 9, 255, 0},
        {selection_colour_down, 3, 9, 254, 255},   {selection_colour_down, 5, 9, 0, 1},
        {selection_second_colour, 7, 251, 7, 255}, {selection_second_colour, 7, 255, 7, 4},
        {selection_second_colour, 7, 0, 7, 5},
    };
    for (auto c : cases) {
        color_1 = static_cast<unsigned char>(c.c1);
        color_2 = static_cast<unsigned char>(c.c2);
        c.step();
        EXPECT_EQ(color_1, c.want1) << c.c1 << "," << c.c2;
        EXPECT_EQ(color_2, c.want2) << c.c1 << "," << c.c2;
        // The remap sends the car's colour indices to the new colours and leaves the rest.
        EXPECT_EQ(my_map[2], c.want1);
        EXPECT_EQ(my_map[3], c.want1);
        EXPECT_EQ(my_map[11], c.want2);
        EXPECT_EQ(my_map[15], c.want2);
        EXPECT_EQ(my_map[4], 4);
        EXPECT_EQ(color_map, &my_map_table);
    }
}

// Right steps the car at ticks 0, 10 and 20, so car 1 reaches 4 and stops there; car 1 is the
// lower end. Up repeats every 10 ticks, down every 5 and button 2 on every tick.
TEST_F(Selection, HeldInputsRepeatAtTheirOwnPace) {
    struct {
        const char* what;
        input in;
        int start_car;
        std::vector<int> changed_at;  // ticks (of 30) at which something changed
        int end_car;
    } cases[] = {
        {"right", only(&input::right), 1, {0, 10, 20}, 4},
        {"right on car 4", only(&input::right), 4, {}, 4},
        {"left on car 1", only(&input::left), 1, {}, 1},
        {"up changes colour every 10", only(&input::up), 2, {0, 10, 20}, 2},
        {"down changes colour every 5", only(&input::down), 2, {0, 5, 10, 15, 20, 25}, 2},
        {"button 2 every tick",
         only(&input::b2),
         2,
         {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
          15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
         2},
    };
    for (auto& c : cases) {
        selection_counter = static_cast<short>(c.start_car);
        selection_wait = 10;
        color_1 = 100;
        color_2 = 100;
        hold(c.in);
        std::vector<int> changed;
        for (int t = 0; t < 30; t++) {
            // Packs the car and both colours into one number, car * 65536 + colour 1 * 256 +
            // colour 2, so a change in any of them shows; each colour fits in 8 bits.
            int before = selection_counter * 65536 + color_1 * 256 + color_2;
            selection_tick();
            if (selection_counter * 65536 + color_1 * 256 + color_2 != before) changed.push_back(t);
        }
        EXPECT_EQ(changed, c.changed_at) << c.what;
        EXPECT_EQ(selection_counter, c.end_car) << c.what;
    }
}

// Button 1 is ignored at timer 1 and taken at timer 2. Taking the car restarts timer_2 at 0, sets
// the counter back to 1 for the weapons and queues slot 4 for car 3.
TEST_F(Selection, CarThenWeaponsEachWaitTwoSeconds) {
    selection_counter = 3;
    hold(only(&input::b1));
    timer_2 = 1;
    selection_tick();
    EXPECT_FALSE(selection_one);
    timer_2 = 2;
    selection_tick();
    EXPECT_TRUE(selection_one);
    EXPECT_EQ(car_type, 3);
    EXPECT_EQ(selection_counter, 1);
    EXPECT_EQ(timer_2, 0);
    EXPECT_TRUE(soundfx[4].queue_sound) << "car 3's sample";

    // Weapons stage: input waits another two seconds; right on "off" still clicks.
    selection_tick();
    EXPECT_FALSE(done_options);
    timer_2 = 2;
    hold(only(&input::right));
    // The first right moves the counter from 1 to 2; the next right finds it at 2, cannot move and
    // still queues slot 9.
    selection_tick();
    soundfx[9].queue_sound = false;
    selection_tick();
    EXPECT_EQ(selection_counter, 2);
    EXPECT_TRUE(soundfx[9].queue_sound);
    hold(only(&input::b1));
    // Button 1 on choice 2 turns weapons off, starts the race and queues slot 2.
    selection_tick();
    EXPECT_TRUE(done_options);
    EXPECT_FALSE(weapons);
    EXPECT_EQ(game_state, STATE_RACE);
    EXPECT_TRUE(soundfx[2].queue_sound);
}

TEST_F(Selection, EscQuits) {
    hold(only(&input::esc));
    selection_tick();
    EXPECT_TRUE(done_options);
    EXPECT_EQ(game_state, STATE_SHUT_DOWN);
}

// ---- The campaign on the result screen ----

struct step {
    // The timer_2 value and the input held for one tick.
    int timer;
    input in;
};

// The race outcome, the money and progress on entry, the scripted ticks, and the expected tick
// count, state, credits and level.
struct campaign_case {
    const char* what;
    bool failed;  // continue_game from the race
    int credits, level, maps, points;
    std::vector<step> script;
    // Outcome.
    int ticks;  // ticks until the screen ended
    int state, credits_after, level_after;
};

class Campaign : public FrontEnd {
   protected:
    // Runs the result screen from its entry through the script; returns the ticks run.
    int run(const campaign_case& c) {
        continue_game = c.failed;
        credits = static_cast<short>(c.credits);
        level = static_cast<short>(c.level);
        race_track.num_maps = c.maps;
        racer_info[0].record = c.points;
        game_state = STATE_RESULT;
        selection_counter = 1;
        result_begin();
        int ticks = 0;
        for (const step& s : c.script) {
            timer_2 = s.timer;
            hold(s.in);
            result_tick();
            ticks++;
            // Stops on the tick that ends the screen, so the tick count includes it.
            if (done_options) break;
        }
        return ticks;
    }
};

// Traces: qualified, button 1 at timer 1 is ignored and at timer 2 it ends on tick 2 with level 3
// to 4. Not qualified with YES, 3 credits become 2 and the level stays. With NO, right picks it on
// tick 1, button 1 at timer 2 confirms, and the screen then ends at timer 4 on tick 5 with credits
// at 0. With no tracks at all, timer 4 ends it on the first tick.
TEST_F(Campaign, Transitions) {
    input b1 = only(&input::b1), right = only(&input::right), esc = only(&input::esc);
    campaign_case cases[] = {
        {"qualified: next track after two seconds",
         false,
         3,
         3,
         20,
         10,
         {{1, b1}, {2, b1}},
         2,
         4,
         3,
         4},
        {"qualified on the last track: ending",
         false,
         3,
         20,
         20,
         10,
         {{0, none}, {1, b1}, {2, b1}},
         3,
         7,
         3,
         20},
        {"qualified on the last track: four seconds",
         false,
         3,
         20,
         20,
         10,
         {{3, none}, {4, none}},
         2,
         7,
         3,
         20},
        {"not qualified, YES", true, 3, 5, 20, 0, {{1, b1}, {2, b1}}, 2, 4, 2, 5},
        {"not qualified, YES with the last credit", true, 1, 5, 20, 0, {{2, b1}}, 1, 4, 0, 5},
        {"not qualified, NO",
         true,
         3,
         5,
         20,
         0,
         {{0, right}, {2, b1}, {0, none}, {3, none}, {4, none}},
         5,
         6,
         0,
         5},
        {"not qualified, ten seconds",
         true,
         3,
         5,
         20,
         0,
         {{9, none}, {10, none}, {3, none}, {4, none}},
         4,
         6,
         3,
         5},
        {"not qualified, no credits", true, 0, 5, 20, 0, {{0, none}, {1, b1}, {2, b1}}, 3, 6, 0, 5},
        {"not qualified on the last track",
         true,
         0,
         20,
         20,
         0,
         {{0, none}, {4, none}},
         2,
         6,
         0,
         20},
        {"no track files at all", false, 3, 1, 0, 0, {{4, none}}, 1, 7, 3, 1},
        {"Esc quits", true, 3, 5, 20, 0, {{0, esc}}, 1, 8, 3, 5},
    };
    for (auto& c : cases) {
        int ticks = run(c);
        EXPECT_TRUE(done_options) << c.what;
        EXPECT_EQ(ticks, c.ticks) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_EQ(credits, c.credits_after) << c.what;
        EXPECT_EQ(level, c.level_after) << c.what;
        // Ticks still due after the end change nothing, even with the button still held.
        hold(b1);
        timer_2 = 5;
        result_tick();
        EXPECT_EQ(game_state, c.state) << c.what << " (late tick)";
        done_options = false;
        game_over = false;
    }
}

// Three rights stop the choice at 2 and two lefts stop it at 1, so it stays between YES and NO
// without ending the game.
TEST_F(Campaign, CountdownAndChoiceStayWithinYesAndNo) {
    campaign_case c{"", true, 3, 5, 20, 0, {}, 0, 0, 0, 0};
    run(c);
    for (int i = 0; i < 3; i++) {
        hold(only(&input::right));
        result_tick();
    }
    EXPECT_EQ(selection_counter, 2);
    hold(only(&input::left));
    result_tick();
    result_tick();
    EXPECT_EQ(selection_counter, 1);
    EXPECT_FALSE(game_over);
}

TEST_F(Campaign, NameEntryEntersTheTypedNameOnce) {
    struct {
        const char* what;
        bool failed;
        int credits, level;
        int state;  // after Enter
    } cases[] = {
        {"after the last credit", true, 0, 5, 6},
        {"after the last track", false, 3, 20, 7},
    };
    for (auto& c : cases) {
        create_highscores();
        // Keys left over from the race are not part of the name.
        campaign_case cc{c.what, c.failed, c.credits, c.level, 20, 250, {{0, none}}, 0, 0, 0, 0};
        // Letters queued before the screen is entered; the expected name shows they are dropped.
        typed = {'x', 's'};
        run(cc);
        ASSERT_TRUE(name_entry_wanted());
        // One letter per three ticks gets through the repeat pause.
        for (char ch : std::string("ACE\b\bB")) {
            typed.push_back(ch);
            for (int t = 0; t < 3; t++) result_tick();
        }
        EXPECT_STREQ(temp, "AB") << c.what;
        EXPECT_FALSE(done_options);
        hold(only(&input::enter));
        result_tick();
        EXPECT_TRUE(done_options) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_FALSE(game_over);
        EXPECT_STREQ(high_scores[0].name, "AB") << c.what;
        EXPECT_EQ(high_scores[0].score, 250);
        // The old top score moved down exactly one slot, so a second insertion would have put 250
        // here.
        EXPECT_EQ(high_scores[1].score, 199) << "entered once";
        hold(none);
        done_options = false;
    }
}

// An empty name is still stored: 31 points land in slot 6 with an empty name.
TEST_F(Campaign, EmptyNameIsAccepted) {
    campaign_case c{"", true, 0, 5, 20, 31, {{0, none}}, 0, 0, 0, 0};
    run(c);
    hold(only(&input::enter));
    result_tick();
    EXPECT_TRUE(done_options);
    EXPECT_STREQ(high_scores[6].name, "");
    EXPECT_EQ(high_scores[6].score, 31);
}

// ---- Title ----

using Title = FrontEnd;

// Entering the title resets level, credits, colours and racer records, copies universal_control
// into the menu controller and turns demo mode off.
TEST_F(Title, EntryStartsAFreshCampaign) {
    level = 9;
    credits = 0;
    color_1 = 40;
    racer_info[3].record = 12;
    universal_control = 2;
    title_begin();
    EXPECT_EQ(level, 1);
    EXPECT_EQ(credits, 3);
    EXPECT_EQ(color_1, 2);
    EXPECT_EQ(color_2, 3);
    EXPECT_EQ(racer_info[3].record, 0);
    EXPECT_EQ(menu_controller.control_type, 2);
    EXPECT_FALSE(demo_mode);
}

// From car_sender 0 the car changes first at tick 101 and again 101 ticks later; the animation
// ends near tick 800, and 54 ticks after that the emblem has come to rest at 135.
TEST_F(Title, AnimationCarsAndEmblem) {
    title_begin();
    car_sender = 0;  // the first title after start-up
    std::vector<int> car_changes;
    int ticks = 0;
    while (title_two_animation && ticks < 2000) {
        short before = car_sender;
        title_tick();
        ticks++;
        if (car_sender != before) car_changes.push_back(ticks);
    }
    // Allows one tick either way around 800.
    EXPECT_NEAR(ticks, 800, 1);
    ASSERT_GE(car_changes.size(), 4u);
    EXPECT_EQ(car_changes[0], 101);
    EXPECT_EQ(car_changes[1] - car_changes[0], 101);
    for (int t = 0; t < 54; t++) title_tick();
    EXPECT_EQ(drop_it, 135);
    EXPECT_EQ(speed, -24);
    title_tick();
    EXPECT_EQ(drop_it, 135) << "the emblem rests";
    EXPECT_FALSE(done_options);
}

TEST_F(Title, ExitsByInput) {
    struct {
        const char* what;
        int timer;
        input in;
        int state;
        bool demo;
    } cases[] = {
        {"button 1", 5, only(&input::b1), 2, false},
        {"F2", 5, only(&input::f2), 3, false},
        {"button 1 and F2: the menu wins", 5,
         [] {
             input i;
             i.b1 = i.f2 = true;
             return i;
         }(),
         3, false},
        {"Esc", 5, only(&input::esc), 8, false},
        {"thirty idle seconds", 30, none, 4, true},
    };
    for (auto& c : cases) {
        title_begin();
        title_pics = false;
        done_options = false;
        game_state = STATE_TITLE;
        timer_2 = c.timer;
        hold(c.in);
        title_tick();
        EXPECT_TRUE(done_options) << c.what;
        EXPECT_EQ(game_state, c.state) << c.what;
        EXPECT_EQ(demo_mode, c.demo) << c.what;
    }
}

// ---- Champion ending and TOP RACERS ----

using Ending = FrontEnd;

TEST_F(Ending, EnterCountsFromTheLastLineEscAlways) {
    struct {
        int line;
        input in;
        bool done;
    } cases[] = {{0, only(&input::enter), false}, {8, only(&input::enter), false},
                 {9, only(&input::enter), true},  {12, only(&input::enter), true},
                 {0, only(&input::esc), true},    {9, none, false}};
    for (auto c : cases) {
        done_options = false;
        selection_counter = static_cast<short>(c.line);
        hold(c.in);
        ending_tick();
        EXPECT_EQ(done_options, c.done) << c.line;
    }
    ending_set_line(7);
    EXPECT_STREQ(title_struct.da_string, "many racers like you!");
    EXPECT_EQ(title_struct.delay, 15);
    ending_set_line(10);
    EXPECT_STREQ(title_struct.da_string, "many racers like you!") << "past the last line";
}

// Timer 4 keeps the screen, timer 5 ends it, and button 1 or Esc end it at once.
TEST_F(Ending, TopRacersLastsFiveSecondsOrUntilButtonOne) {
    struct {
        int timer;
        input in;
        bool done;
    } cases[] = {{4, none, false},
                 {5, none, true},
                 {0, only(&input::b1), true},
                 {0, only(&input::esc), true}};
    for (auto c : cases) {
        done_options = false;
        timer_2 = c.timer;
        hold(c.in);
        high_scores_tick();
        EXPECT_EQ(done_options, c.done) << c.timer;
    }
}

}  // namespace
