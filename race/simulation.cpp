// Headless races: the race loop's set-up, ticks and clean-up driven without a window, timer
// thread or sound, with the timer callbacks emulated per tick. Used by the tests, the
// benchmarks and the track checker.
#include "race/simulation.h"

#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/timers.h"
#include "race/checkpoints.h"

// Copies every global a simulated race overwrites, racer_info included, into the run so that
// restore_settings can put them back. The presentation is saved separately in sim_begin.
static void save_settings(sim_run& run) {
    run.saved_racers = num_racers;
    run.saved_laps = num_laps;
    run.saved_car_type = car_type;
    run.saved_humans = num_human_players;
    run.saved_control = universal_control;
    run.saved_control2 = universal_control2;
    run.saved_car_type2 = car_type2;
    run.saved_game_state = game_state;
    run.saved_credits = credits;
    run.saved_weapons = weapons;
    run.saved_items = track_items;
    run.saved_demo = demo_mode;
    run.saved_continue = continue_game;
    run.saved_continue2 = continue_game2;
    for (int i = 0; i < MAX_CARS; i++) run.saved_info[i] = racer_info[i];
}

// Undoes save_settings and the presentation swap in sim_begin. Because both are recorded before
// any early return, every path out of sim_begin and sim_end can call this.
static void restore_settings(const sim_run& run) {
    presentation = run.saved_presentation;
    num_racers = run.saved_racers;
    num_laps = run.saved_laps;
    car_type = run.saved_car_type;
    num_human_players = run.saved_humans;
    universal_control = run.saved_control;
    universal_control2 = run.saved_control2;
    car_type2 = run.saved_car_type2;
    game_state = run.saved_game_state;
    credits = run.saved_credits;
    weapons = run.saved_weapons;
    track_items = run.saved_items;
    demo_mode = run.saved_demo;
    continue_game = run.saved_continue;
    continue_game2 = run.saved_continue2;
    for (int i = 0; i < MAX_CARS; i++) racer_info[i] = run.saved_info[i];
}

// On success the caller owns the returned run and must hand it to sim_end. On failure the settings
// are already restored and null is returned: status carries load_map's error, or SIM_REFUSED when
// set-up finds the track not raceable.
sim_run* sim_begin(const sim_options& o, int& status) {
    sim_run* run = new sim_run;
    run->options = o;
    save_settings(*run);
    run->saved_presentation = presentation;
    presentation = &offscreen_presentation;
    // A value of -1 means the car has not finished yet; sim_tick replaces it once.
    for (long& t : run->finish_tick) t = -1;

    // Clamped to the car table, so 0 gives 1 car and 9 gives MAX_CARS (6).
    num_racers = static_cast<short>(o.num_racers < 1          ? 1
                                    : o.num_racers > MAX_CARS ? MAX_CARS
                                                              : o.num_racers);
    num_laps = static_cast<short>(o.num_laps);
    car_type = static_cast<short>(o.car_type);
    weapons = o.weapons;
    track_items = o.track_items;
    demo_mode = false;
    // Any value other than 2 gives a single human view.
    num_human_players = static_cast<short>(o.human_players == 2 ? 2 : 1);
    car_type2 = static_cast<short>(o.car_type2);
    // Type 0 keeps the raw inputs of a new controller: nothing pressed.
    universal_control = static_cast<short>(o.cpu_player ? edition->no_input_type : 0);
    universal_control2 = universal_control;
    // Rankings and points start empty so the results describe this race alone; the campaign's
    // table waits in saved_info.
    for (car_info_type& r : racer_info) r = car_info_type{};
    // Together with keep_seed below, the same seed and options replay the same race.
    srand(o.seed);

    status = SIM_OK;
    // Without a track file, or with map_loaded set, race_track is used as it stands. map_loaded is
    // then set in the race state either way, so set-up loads nothing.
    if (o.track_file && !o.map_loaded) {
        // Without the game's start-up nobody has told the map its identifier yet.
        if (!race_track.MAP_ID) race_track.init_tile_stuff("racer2");
        race_track.clear_map();
        status = race_track.load_map(o.track_file);
    }
    if (status != SIM_OK) {
        restore_settings(*run);
        delete run;
        return nullptr;
    }

    run->rs = new race_state;
    run->rs->keep_seed = true;
    run->rs->map_loaded = true;
    // Zeroed so the clocks that emulate_timers drives from tick 0 start at zero.
    timer_1.store(0);
    timer_2.store(0);
    race_setup(*run->rs, o.game_type);
    if (!run->rs->raceable) {
        status = SIM_REFUSED;
        race_cleanup(*run->rs);
        delete run->rs;
        restore_settings(*run);
        delete run;
        return nullptr;
    }
    if (!o.countdown) run->rs->intro = false;
    return run;
}

// One logic tick against emulated timers. Cars with a view that have finished also get
// race_result, as draw_overlays calls it each frame through draw_result.
void sim_tick(sim_run& run) {
    race_state& rs = *run.rs;
    emulate_timers(run.tick);
    race_tick(rs);
    for (int i = 0; i < num_racers; i++)
        if (rs.car[i].win_flag && run.finish_tick[i] < 0) run.finish_tick[i] = run.tick;
    run.tick++;
    if (run.options.until_all_finished || rs.done) return;
    for (int v = 0; v < num_human_players; v++)
        if (rs.player_screen[v].exist && rs.car[v].win_flag) race_result(rs, v);
}

// The run ends when the race is done or max_ticks is reached. With until_all_finished it also ends
// once every racer has finished.
bool sim_over(const sim_run& run) {
    const race_state& rs = *run.rs;
    if (rs.done || run.tick >= run.options.max_ticks) return true;
    if (!run.options.until_all_finished) return false;
    for (int i = 0; i < num_racers; i++)
        if (!rs.car[i].win_flag) return false;
    return true;
}

void sim_end(sim_run* run, sim_result* result) {
    race_state& rs = *run->rs;
    if (result) {
        sim_result& r = *result;
        r.status = SIM_OK;
        r.ticks = run->tick;
        r.amt_of_check_points = rs.amt_of_check_points;
        r.all_finished = true;
        for (int i = 0; i < MAX_CARS; i++) {
            const bool in_race = i < num_racers;
            const player& c = rs.car[i];
            r.ranking[i] = in_race ? racer_info[i].ranking : 0;
            r.finish_tick[i] = in_race ? run->finish_tick[i] : -1;
            // Capped so that a finished car whose count ran past the race (4 of 3) reports 3.
            r.laps[i] = in_race ? (c.laps > num_laps ? num_laps : c.laps) : 0;
            // In hundredths: 1:02.35 gives 6000 + 200 + 35 = 6235.
            r.best_lap[i] =
                in_race ? c.best_lap_minutes * 6000 + c.best_lap_seconds * 100 + c.best_lap_decimal
                        : 0;
            r.place[i] = in_race ? c.place : 0;
            r.finish_order[i] = -1;
            if (in_race && !c.win_flag) r.all_finished = false;
        }
        // finish_order[k] is the car ranked k + 1; unranked places stay -1, and a repeated ranking
        // keeps the later car.
        for (int i = 0; i < num_racers; i++)
            if (r.ranking[i] >= 1 && r.ranking[i] <= MAX_CARS) r.finish_order[r.ranking[i] - 1] = i;
    }
    race_cleanup(rs);
    // Points and game state are read after race_cleanup, so they include what cleanup leaves in
    // them.
    if (result) {
        for (int i = 0; i < MAX_CARS; i++) result->points[i] = racer_info[i].record;
        result->game_state = game_state;
        result->continue_game = continue_game;
    }
    delete run->rs;
    restore_settings(*run);
    delete run;
}

int simulate_race(const sim_options& o, sim_result& result) {
    int status = SIM_OK;
    sim_run* run = sim_begin(o, status);
    // Cleared before the status is set, so a failed run reports only its status.
    result = sim_result{};
    result.status = status;
    if (!run) return status;
    while (!sim_over(*run)) sim_tick(*run);
    sim_end(run, &result);
    return result.status;
}
