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
};

// The race's own off-screen presentation: one logic tick per frame, counted from 0 for each race
// (the timers' phase must not depend on the races before it), and the case's key pressed from
// its tick on.
const ending_case* running = nullptr;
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

presentation_ops scripted_presentation() {
    presentation_ops p = offscreen_presentation;
    p.name = "golden ending";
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

std::string ending_block(const ending_case& c) {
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

    set_up_world(c);
    running = &c;
    ticks_run = 0;
    play_game(c.game_type);
    running = nullptr;

    out << "  ticks " << ticks_run << " game_state " << game_state << " continue_game "
        << continue_game << " continue_game2 " << continue_game2 << "\n";
    out << "  points";
    for (int i = 0; i < num_racers; i++) out << " " << racer_info[i].record;
    out << "\n";
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    return out.str();
}

// Tracks and seeds chosen for where the CPU puts each car: in the first race player 1 finishes
// third, the last place that qualifies, and in the second fourth, the first that does not; in
// the third he finishes third and the last CPU car three seconds later, so the run-out starts
// over. Versus: both players fail, then player 1 fails while player 2 qualifies.
const ending_case cases[] = {
    {.what = "player 1 qualifies", .rules = &arcade_edition, .track = 3, .seed = 4},
    {.what = "player 1 does not qualify", .rules = &arcade_edition, .track = 1, .seed = 4},
    {.what = "the run-out restarts when the last car finishes",
     .rules = &arcade_edition,
     .track = 4,
     .seed = 3},
    {.what = "escape in the countdown",
     .rules = &arcade_edition,
     .track = 2,
     .seed = 5,
     .key = KEY_ESC,
     .key_tick = 40,
     .key_name = "escape"},
    {.what = "escape in the race",
     .rules = &arcade_edition,
     .track = 2,
     .seed = 5,
     .weapons = true,
     .key = KEY_ESC,
     .key_tick = 600,
     .key_name = "escape"},
    {.what = "the demo ends after 30 seconds", .rules = &arcade_edition, .seed = 6, .demo = true},
    {.what = "the demo ends at enter",
     .rules = &arcade_edition,
     .seed = 6,
     .demo = true,
     .key = KEY_ENTER,
     .key_tick = 400,
     .key_name = "enter"},
    {.what = "both players fail",
     .rules = &versus_edition,
     .track = 1,
     .seed = 1,
     .car_type = 1,
     .humans = 2},
    {.what = "player 1 fails and player 2 qualifies",
     .rules = &versus_edition,
     .track = 3,
     .seed = 1,
     .car_type = 3,
     .humans = 2},
    {.what = "escape in the race",
     .rules = &versus_edition,
     .track = 4,
     .seed = 1,
     .car_type = 3,
     .humans = 2,
     .weapons = true,
     .key = KEY_ESC,
     .key_tick = 600,
     .key_name = "escape"},
    {.what = "a quick race ends",
     .rules = &versus_edition,
     .track = 2,
     .seed = 1,
     .car_type = 3,
     .humans = 2,
     .game_type = 2},
};

}  // namespace

std::string ending_races_record(const std::string& game_dir) {
    char old_dir[4096];
    if (!getcwd(old_dir, sizeof old_dir) || chdir(game_dir.c_str()) != 0) return "";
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
    for (const ending_case& c : cases) record += ending_block(c);

    unload_game_data(data);
    unload_game_data(track_data);
    presentation = old_presentation;
    edition = old_edition;
    reset_settings();
    if (chdir(old_dir) != 0) return "";
    return record;
}
