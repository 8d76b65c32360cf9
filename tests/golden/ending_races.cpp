// The golden record's races that end the way the game ends them. Each one is play_game itself,
// as the race state calls it, on the off-screen presentation: the tick loop draws a frame after
// every logic tick, and the drawing pass judges each finished human view (race_result), ends
// the race and sets what the front end does next. A key held from a chosen tick on stands for
// the player's Escape or Enter. The human cars are driven by the CPU (as the quick race's
// autopilot drives them), so that the cars finish where the seed puts them.
// Per race the record holds the logic ticks run (the last one ended the race), game_state,
// continue_game, continue_game2 and the points each car won.
#include "ending_races.h"

#include <allegro.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/timers.h"
#include "race/game.h"
#include "race/race.h"

namespace {

// What a race left behind, and what was seen of it between frames.
struct ending_outcome {
    long ticks = 0;  // logic ticks run; the last one (or the drawing pass after it) ended it
    short game_state = 0;
    bool continue_game = false, continue_game2 = false;
    int points[MAX_CARS] = {};
    int ranking[MAX_CARS] = {};       // finishing position as the race gave it, 0 = not in
    long finish_tick[MAX_CARS] = {};  // the tick of each car's finish, -1 = not in
};

struct ending_case {
    const char* what;  // the ending it shows
    const edition_rules* rules;
    int track = 0;  // the campaign's level (the demo draws its own track)
    unsigned seed;
    int car_type = 2;
    int humans = 1;     // 2: the split screen of two human players
    int game_type = 1;  // play_game's argument (versus: 2 is a quick race)
    bool demo = false;
    bool weapons = false;
    int key = 0;  // a scancode held down from tick key_tick on
    long key_tick = 0;
    const char* key_name = "";
    // What the race must show to be the ending it is named for. A change to the tracks or the
    // cars can move the finishers; then the record is not written, and the case needs a seed
    // that shows its ending again. A key's race must end in the tick the key went down.
    short state;         // game_state it leaves
    int continue1 = -1;  // continue_game it leaves (-1: either)
    int continue2 = -1;  // continue_game2 it leaves
    int places1 = 0;     // player 1's finishing places that fit, as bits (1 << place); 0: any
    int places2 = 0;     // player 2's
    bool (*also)(const ending_outcome&) = nullptr;  // anything more
};

// The race's own off-screen presentation: one logic tick per frame, counted from 0 for each race
// (the timers' phase must not depend on the races before it), the case's key pressed from its
// tick on, and each car's finish noted in the frame after the tick that registered it.
const ending_case* running = nullptr;
ending_outcome* seen = nullptr;
long ticks_run = 0;

// A race still running after ten minutes has lost its ending: Escape stops it, so that the
// record shows the fault instead of hanging.
constexpr long give_up_tick = 40L * 60 * 10;

void scripted_next_frame(frame_pace) {
    emulate_timers(ticks_run);
    if (running->key && ticks_run >= running->key_tick) key[running->key] = 1;
    if (ticks_run >= give_up_tick) key[KEY_ESC] = 1;
    ticks_run++;
    speed_counter.fetch_add(1);
}

void noting_show(BITMAP* frame, int x, int y, int w, int h) {
    for (int i = 0; i < num_racers && i < MAX_CARS; i++)
        if (racer_info[i].ranking != 0 && seen->finish_tick[i] < 0) {
            seen->finish_tick[i] = ticks_run - 1;
            seen->ranking[i] = racer_info[i].ranking;
        }
    offscreen_presentation.show(frame, x, y, w, h);
}

presentation_ops scripted_presentation() {
    presentation_ops p = offscreen_presentation;
    p.name = "golden ending";
    p.show = noting_show;
    p.next_frame = scripted_next_frame;
    return p;
}

// The settings a race starts from, as the front end leaves them for this case.
void set_up_world(const ending_case& c) {
    reset_settings();
    edition = c.rules;
    for (sound_typ& s : soundfx) s = sound_typ{};
    init_sound_slots();
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    for (car_info_type& r : racer_info) r = car_info_type{};
    level = static_cast<short>(c.track);
    demo_mode = c.demo;
    weapons = c.weapons;
    car_type = static_cast<short>(c.car_type);
    car_type2 = static_cast<short>(c.car_type % 4 + 1);
    num_human_players = static_cast<short>(c.humans);
    super_game_type = static_cast<short>(c.game_type);
    universal_control = universal_control2 = static_cast<short>(edition->no_input_type);
    timer_1.store(0);
    timer_2.store(0);
    speed_counter.store(0);
    race_seeds_from_clock = false;
    srand(c.seed);
}

ending_outcome run_case(const ending_case& c) {
    ending_outcome o;
    for (long& t : o.finish_tick) t = -1;
    set_up_world(c);
    running = &c;
    seen = &o;
    ticks_run = 0;
    play_game(c.game_type);
    running = nullptr;
    seen = nullptr;
    o.ticks = ticks_run;
    o.game_state = game_state;
    o.continue_game = continue_game;
    o.continue_game2 = continue_game2;
    for (int i = 0; i < MAX_CARS; i++) o.points[i] = racer_info[i].record;
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    return o;
}

std::string ending_block(const ending_case& c, const ending_outcome& o, int racers) {
    std::ostringstream out;
    out << "race ending " << c.what << ": " << c.rules->name << " ";
    if (c.demo)
        out << "demo";
    else
        out << "track" << c.track << ".map";
    out << " weapons " << (c.weapons ? "on" : "off") << " seed " << c.seed << " car " << c.car_type
        << (c.humans == 2 ? " two humans" : "") << (c.game_type == 2 ? " quick race" : "");
    if (c.key) out << " " << c.key_name << " from tick " << c.key_tick;
    out << "\n";
    out << "  ticks " << o.ticks << " game_state " << o.game_state << " continue_game "
        << o.continue_game << " continue_game2 " << o.continue_game2 << "\n";
    out << "  points";
    for (int i = 0; i < racers; i++) out << " " << o.points[i];
    out << "\n  finish_tick";
    for (int i = 0; i < racers; i++) out << " " << o.finish_tick[i];
    out << "\n";
    return out.str();
}

// The race ended where the drawing pass judged it: the run-out's four seconds (3 to 4 s of
// timer_2, by the phase of its seconds) after the finish that last restarted it.
bool judged(const ending_outcome& o, long restarted_at) {
    const long after = o.ticks - 1 - restarted_at;
    return restarted_at >= 0 && after >= 3 * 40 && after <= 4 * 40 + 1;
}
long latest_finish(const ending_outcome& o) {
    return *std::max_element(std::begin(o.finish_tick), std::end(o.finish_tick));
}

bool shows_its_ending(const ending_case& c, const ending_outcome& o) {
    auto fits = [](int places, int place) { return places == 0 || (places >> place & 1) != 0; };
    if (c.key && (o.ticks != c.key_tick + 1 || latest_finish(o) >= 0)) return false;
    return o.game_state == c.state && (c.continue1 < 0 || o.continue_game == (c.continue1 != 0)) &&
           (c.continue2 < 0 || o.continue_game2 == (c.continue2 != 0)) &&
           fits(c.places1, o.ranking[0]) && fits(c.places2, o.ranking[1]) && (!c.also || c.also(o));
}

constexpr int THIRD = 1 << 3, FOURTH = 1 << 4, QUALIFIED = 0b1110, FAILED = 0b1110000;

// Tracks and seeds chosen for where the CPU puts each car.
const ending_case cases[] = {
    {.what = "player 1 qualifies in third place, with the field still out",
     .rules = &arcade_edition,
     .track = 3,
     .seed = 4,
     .state = STATE_RESULT,
     .continue1 = 0,
     .places1 = THIRD,
     .also =
         [](const ending_outcome& o) {
             return judged(o, o.finish_tick[0]) && latest_finish(o) == o.finish_tick[0];
         }},
    {.what = "player 1 does not qualify in fourth place",
     .rules = &arcade_edition,
     .track = 1,
     .seed = 4,
     .state = STATE_RESULT,
     .continue1 = 1,
     .places1 = FOURTH},
    {.what = "the run-out restarts when the last car finishes during it",
     .rules = &arcade_edition,
     .track = 4,
     .seed = 3,
     .state = STATE_RESULT,
     .also =
         [](const ending_outcome& o) {
             const long last = latest_finish(o);
             return last > o.finish_tick[0] && !judged(o, o.finish_tick[0]) && judged(o, last);
         }},
    {.what = "escape in the countdown",
     .rules = &arcade_edition,
     .track = 2,
     .seed = 5,
     .key = KEY_ESC,
     .key_tick = 40,
     .key_name = "escape",
     .state = STATE_SHUT_DOWN},
    {.what = "escape in the race",
     .rules = &arcade_edition,
     .track = 2,
     .seed = 5,
     .weapons = true,
     .key = KEY_ESC,
     .key_tick = 600,
     .key_name = "escape",
     .state = STATE_SHUT_DOWN},
    {.what = "the demo ends after 30 seconds",
     .rules = &arcade_edition,
     .seed = 6,
     .demo = true,
     .state = STATE_HIGH_SCORES,
     .also = [](const ending_outcome& o) { return o.ticks == 30 * 40; }},
    {.what = "the demo ends at enter",
     .rules = &arcade_edition,
     .seed = 6,
     .demo = true,
     .key = KEY_ENTER,
     .key_tick = 400,
     .key_name = "enter",
     .state = STATE_HIGH_SCORES},
    {.what = "both players fail",
     .rules = &versus_edition,
     .track = 1,
     .seed = 1,
     .car_type = 1,
     .humans = 2,
     .state = STATE_RESULT,
     .continue1 = 1,
     .continue2 = 1,
     .places1 = FAILED,
     .places2 = FAILED},
    {.what = "player 1 fails and player 2 qualifies",
     .rules = &versus_edition,
     .track = 3,
     .seed = 1,
     .car_type = 3,
     .humans = 2,
     .state = STATE_RESULT,
     .continue1 = 1,
     .continue2 = 0,
     .places1 = FAILED,
     .places2 = QUALIFIED},
    {.what = "escape in the race",
     .rules = &versus_edition,
     .track = 4,
     .seed = 1,
     .car_type = 3,
     .humans = 2,
     .weapons = true,
     .key = KEY_ESC,
     .key_tick = 600,
     .key_name = "escape",
     .state = STATE_TITLE},
    {.what = "a quick race ends",
     .rules = &versus_edition,
     .track = 2,
     .seed = 1,
     .car_type = 3,
     .humans = 2,
     .game_type = 2,
     .state = STATE_TITLE,
     .continue1 = 0,
     .continue2 = 0,
     .also =
         [](const ending_outcome& o) { return o.finish_tick[0] >= 0 && o.finish_tick[1] >= 0; }},
};

}  // namespace

std::string ending_races_record(const std::string& game_dir, std::string& error) {
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(game_dir.c_str()) != 0) {
        error = "cannot run in " + game_dir;
        return "";
    }
    const edition_rules* const old_edition = edition;
    const presentation_ops* const old_presentation = presentation;
    const presentation_ops scripted = scripted_presentation();
    presentation = &scripted;
    set_color_depth(8);
    if (!race_track.MAP_ID) race_track.init_tile_stuff("racer2");
    race_track.level_counter("map");
    // The race state loads these before it calls play_game.
    load_game_data(track_data, "track.dat");
    load_game_data(data, "race.dat");

    std::string record;
    for (const ending_case& c : cases) {
        const ending_outcome o = run_case(c);
        const std::string block = ending_block(c, o, num_racers);
        record += block;
        if (!shows_its_ending(c, o))
            error += "The race no longer shows \"" + std::string(c.what) +
                     "\": give it a seed that does (tests/golden/ending_races.cpp).\n" + block;
    }

    unload_game_data(data);
    unload_game_data(track_data);
    presentation = old_presentation;
    edition = old_edition;
    reset_settings();
    if (chdir(old_dir) != 0) error += "cannot go back to " + std::string(old_dir) + "\n";
    return record;
}
