// The race loop: one race from set-up to clean-up. play_game builds the working set, runs the
// start countdown and the fixed logic ticks (40 per second) with a drawing pass between them
// until the race is over, then writes the results for the front end and frees everything.
// A player may pause a race with P (our own addition; the demo has none).
// A track that cannot be raced is refused: without a start tile no car could be placed, and
// without checkpoints numbered in order, once each, no lap could count (or every car would
// finish at once).
#include "race/game.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/presentation.h"
#include "engine/settings.h"
#include "engine/sound_stuff.h"
#include "engine/state_trace.h"
#include "engine/timers.h"
#include "race/car_physics.h"
#include "race/checkpoints.h"
#include "race/race_screen.h"
#include "race/weapons.h"

static bool quick_race(const race_state& rs) {
    return edition->quick_races && rs.game_type == 2;
}

static void setup_views(race_state& rs) {
    const int w = GAME_SCREEN_W, h = GAME_SCREEN_H;
    screen_class* v = rs.player_screen;
    if (num_human_players == 2) {
        v[0].init_scroll_screen(0, 0, w, h / 2, TILE_SIZE, TILE_SIZE, MAP_PIXELS, MAP_PIXELS);
        v[1].init_scroll_screen(0, h / 2, w, h / 2, TILE_SIZE, TILE_SIZE, MAP_PIXELS, MAP_PIXELS);
    } else {
        v[0].init_scroll_screen(0, 0, w, h, TILE_SIZE, TILE_SIZE, MAP_PIXELS, MAP_PIXELS);
        v[1].init_scroll_screen(0, 0, 1, 1, TILE_SIZE, TILE_SIZE, MAP_PIXELS, MAP_PIXELS);
        v[1].exist = false;  // set up but never drawn
    }
}

// Loads the race's track; false when the campaign is already past its last track.
static bool load_track(race_state& rs) {
    if (rs.map_loaded) return true;
    if (rs.track_file) {
        race_track.load_map(rs.track_file);
        return true;
    }
    if (level > race_track.num_maps) return false;
    const int n = demo_mode ? rand() % race_track.num_maps + 1 : level;
    std::snprintf(rs.level_string, sizeof rs.level_string, "track%d.map", n);
    race_track.load_map(rs.level_string);  // a missing file leaves an empty map (refused below)
    trace_event(rs.level_string);
    return true;
}

void prepare_car(player& c) {
    const car_type_info& t = car_type_of(c.type);
    c.accel_rate = t.accel_rate;
    c.max_top_speed = t.max_top_speed;
    c.turn_rate = t.turn_rate;
    c.win_flag = c.skid_flag = c.reverse = c.hydroplane = c.shot_delay = false;
    c.framez = 3;
    c.accel = 0;
    c.top_speed = 0;
    c.speed = 0;
    c.x_vel = c.y_vel = 0;
    c.x_momentum = c.y_momentum = 0;
    c.old_x_vel = c.old_y_vel = 0;
    c.laps = 0;
    c.angle = 0;
    c.lap_decimal = c.lap_seconds = c.lap_minutes = 0;
    c.check_point_counter = 0;
    c.z = 1.0f;
    c.best_lap_minutes = 9;
    c.best_lap_seconds = 59;
    c.best_lap_decimal = 99;
}

static void setup_car(race_state& rs, int i) {
    player& c = rs.car[i];
    prepare_car(c);
    if (i == 0) {
        c.color_1 = color_1;
        c.color_2 = color_2;
    } else if (i == 1 && num_human_players == 2) {
        c.color_1 = color2_1;
        c.color_2 = color2_2;
    } else {
        // Only the low 8 bits are ever drawn.
        int first = rand() % i;
        first += rand() % 256;
        c.color_1 = first & 255;
        c.color_2 = (first + rand() % 3) & 255;
    }
    racer_info[i].ranking = 0;
    c.buffer = create_bitmap(c.width, c.height);
    if (c.buffer) clear_to_color(c.buffer, 0);
}

// The grid below the start tile (the last one in column-then-row order) and the finish box
// around it; false when the map has no start tile.
static bool build_grid(race_state& rs) {
    bool has_start_tile = false;
    static const int grid[MAX_CARS][2] = {{-32, 32},  {-128, 32}, {-32, 96},
                                          {-128, 96}, {-32, 160}, {-128, 160}};
    const bool two_humans = num_human_players == 2 && !demo_mode;
    for (int i = 0; i < MAP_TILES; i++) {
        for (int j = 0; j < MAP_TILES; j++) {
            if (race_track.tile_map[i][j] != T_START) continue;
            has_start_tile = true;
            for (int c = 0; c < num_racers; c++) {
                int type = c;  // cars 2, 3 and 4 have the type of their number
                if (c == 0) type = demo_mode ? rand() % 4 + 1 : car_type;
                if (c == 1) type = two_humans ? car_type2 : 1;
                if (c == 5) type = rand() % 4 + 1;
                rs.car[c].init(type, i * TILE_SIZE + grid[c][0], j * TILE_SIZE + grid[c][1], 32,
                               32);
            }
            set_finish_zone(rs, i, j);
        }
    }
    return has_start_tile;
}

static void setup_controllers(race_state& rs) {
    const int none = edition->no_input_type;
    for (int i = 0; i < num_racers; i++) {
        controller& ctl = rs.player_controller[i];
        if (i == 0)
            ctl.control_type = demo_mode ? none : universal_control;
        else if (i == 1 && num_human_players == 2)
            ctl.control_type = demo_mode ? none : universal_control2;
        else
            ctl.control_type = none;
        // Calibrate the joystick this controller reads, if it reads one.
        ctl.init_controller(control_type_joystick(ctl.control_type));
    }
}

static void start_engine_sound(race_state& rs) {
    if (!sound_ok) return;
    rs.engine_sound = car_model_of(rs.car[0].type).engine_sample;
    SAMPLE* s = sound_sample(sound_data, rs.engine_sound);
    if (!s || !digital_sound_ready()) return;
    play_sample(s, sound_vol / 2, 100, 1000, 1);
    rs.engine_on = true;
}

static void stop_engine_sound(race_state& rs) {
    if (!rs.engine_on) return;
    SAMPLE* s = sound_sample(sound_data, rs.engine_sound);
    if (s) stop_sample(s);
    rs.engine_on = false;
}

// A race that cannot be run on this map: the front end moves on as after a race, and a campaign
// tells the player which track file it skipped.
static void refuse_race(race_state& rs) {
    rs.done = true;
    rs.raceable = false;
    std::snprintf(refused_track, sizeof refused_track, "%s",
                  rs.track_file ? rs.track_file : rs.level_string);
    if (demo_mode) {
        game_state = STATE_HIGH_SCORES;
    } else if (quick_race(rs)) {
        game_state = STATE_TITLE;
    } else {
        game_state = STATE_RESULT;
        continue_game = false;
        continue_game2 = false;
    }
}

bool race_seeds_from_clock = true;

void race_setup(race_state& rs, int game_type) {
    rs.game_type = game_type;
    if (!rs.keep_seed && race_seeds_from_clock) srand(static_cast<unsigned>(time(nullptr)));
    decimals = minutes = seconds = 0;

    if (edition->max_human_players > 1 && demo_mode) num_human_players = rand() % 2 + 1;
    setup_views(rs);

    if (!load_track(rs)) {
        credits = 0;
        game_state = STATE_ENDING;
        rs.done = true;
        return;
    }
    if (!build_grid(rs) || !checkpoints_in_order(race_track)) {
        refuse_race(rs);
        return;
    }
    rs.raceable = true;
    for (int i = 0; i < num_racers; i++) setup_car(rs, i);

    for (sprite& o : rs.obj) {
        o.init(1, 1, 1, 16, 16);
        o.deystroy();
    }

    rs.player_screen[0].camera_on_sprite(rs.car[0].x, rs.car[0].y);
    rs.player_screen[0].adjust_scroll_vars();  // so a frame before the first tick has a range
    if (num_human_players == 2) {
        rs.player_screen[1].camera_on_sprite(rs.car[1].x, rs.car[1].y);
        rs.player_screen[1].adjust_scroll_vars();
    }

    setup_controllers(rs);
    find_checkpoints(rs);
    place_track_items(rs);

    if (track_data)
        presentation->fade_in(static_cast<RGB*>(track_data[TRACK_PALETTE].dat), fade_speed);
    timer_2.store(0);

    if (demo_mode) {
        color_1 = static_cast<unsigned char>(rand() % 256);
        color_2 = static_cast<unsigned char>(rand() % 256);
        rs.intro = false;  // the demo has no countdown
    }
    for (string_typ& s : rs.string_struct) init_string(&s, 0, 0, 32, 32, "abcdefghijklmnop", 15);
    start_engine_sound(rs);
    for (int i = 0; i < PAL_SIZE; i++) my_map[i] = static_cast<unsigned char>(i);
}

void follow_car(race_state& rs, int z) {
    screen_class& v = rs.player_screen[z];
    const player& c = rs.car[z];
    v.adjust_scroll_vars();
    if (c.y_vel < 0)
        v.check_scroll_up(c.y, c.y_vel);
    else if (c.y_vel > 0)
        v.check_scroll_down(c.y, c.y_vel);
    if (c.x_vel < 0)
        v.check_scroll_left(c.x, c.x_vel);
    else if (c.x_vel > 0)
        v.check_scroll_right(c.x, c.x_vel);
}

void countdown_step(race_state& rs, int i) {
    player& c = rs.car[i];
    c.x_vel = c.y_vel = 0;
    c.angle = 0;
    c.speed = 0;
    rs.player_controller[i].ignore_control = true;
    if (timer_2.load() == 1) add_to_queue(&soundfx[SND_COUNTDOWN], c.x, c.y);
    if (timer_2.load() > 1) {
        trace_event("race_go");
        rs.intro = false;
        add_to_queue(&soundfx[SND_START], c.x, c.y);
        timer_1.store(0);
        timer_2.store(0);
    }
}

void car_update(race_state& rs, int i) {
    car_begin_tick(rs, i);
    if (i < num_human_players) follow_car(rs, i);
    if (rs.intro) {
        countdown_step(rs, i);  // the car skips to its animation frame
    } else {
        stop_watch(timer_1.load());
        pass_checkpoints(rs, i);
        car_ground_block(rs, i);
        car_jump_and_spin(rs, i);
        car_collisions(rs, i);
        clamp_place(rs, i);
        finish_car(rs, i);
        cross_lap_line(rs, i);
    }
    animate_car(rs, i);
    rs.player_controller[i].refresh_controller();
    rs.player_controller[i].set_input_flags();
}

// A pause or resume for the trace, with the race clock in hundredths at that moment.
static void trace_pause(const char* what) {
    trace_event(what, minutes * 6000 + seconds * 100 + decimals);
}

// P pauses the race and P again resumes it (the demo has no pause). True while the race is
// paused: the tick then runs nothing more, and the timers, which their callbacks keep
// advancing, are put back to their values at the pause, so the race clock, the countdown, the
// run-out and the lap times all resume where they stood.
static bool pause_step(race_state& rs) {
    const bool down = key[KEY_P] != 0;
    const bool pressed = down && !rs.pause_key_down;
    rs.pause_key_down = down;
    if (demo_mode) return false;
    if (pressed) {
        rs.paused = !rs.paused;
        if (rs.paused) {
            rs.held_timer_1 = timer_1.load();
            rs.held_timer_2 = timer_2.load();
            stop_engine_sound(rs);  // the music plays on
            trace_pause("race_paused");
        } else {
            start_engine_sound(rs);
            trace_pause("race_resumed");
        }
    }
    if (rs.paused || pressed) {
        timer_1.store(rs.held_timer_1);
        timer_2.store(rs.held_timer_2);
    }
    return rs.paused;
}

static void autopilot_switch(controller& ctl, int scancode, int human_type) {
    if (!key[scancode]) return;
    presentation->wait_key_release(scancode);  // one press switches once
    const int none = edition->no_input_type;
    ctl.control_type = ctl.control_type == none ? human_type : none;
}

void race_tick(race_state& rs) {
    if (rs.engine_on) {
        SAMPLE* s = sound_sample(sound_data, rs.engine_sound);
        if (s)
            adjust_sample(s, sound_vol / 3, sound_vol, 800 + 20 * static_cast<int>(rs.car[0].speed),
                          1);
    }
    if (key[KEY_ESC]) {
        game_state = edition->escape_state;
        rs.done = true;
    }
    if (pause_step(rs)) return;
    if (quick_race(rs)) {
        autopilot_switch(rs.player_controller[0], KEY_F2, universal_control);
        if (num_human_players == 2)
            autopilot_switch(rs.player_controller[1], KEY_F3, universal_control2);
    }
    if (demo_mode) {
        if (++rs.demo_counter > 49) rs.demo_counter = 0;
        if (timer_2.load() > 29 || key[KEY_ENTER]) {
            rs.done = true;
            game_state = STATE_HIGH_SCORES;
        }
    }
    for (int i = 0; i < num_racers; i++) car_update(rs, i);
    update_objects(rs);
}

void race_cleanup(race_state& rs) {
    presentation->clear();
    stop_engine_sound(rs);
    for (string_typ& s : rs.string_struct) deystroy_string(&s);
    if (edition->rank_unfinished_cars && game_state == STATE_RESULT && rs.raceable)
        rank_unfinished_cars(rs);

    race_track.clear_map();
    for (check_pt_type& g : rs.check_point) g = check_pt_type{};

    for (int i = 0; i < num_racers; i++) {
        if (rs.car[i].buffer) destroy_bitmap(rs.car[i].buffer);
        rs.car[i].buffer = nullptr;
        award_points(rs, i);
    }
    for (sprite& o : rs.obj) o.deystroy();
    // View 1 of a one-player race is a dummy that is never drawn, but it has bitmaps too.
    rs.player_screen[0].deystroy_screen();
    rs.player_screen[1].deystroy_screen();

    timer_2.store(0);
    if (rs.raceable) presentation->fade_out(fade_speed);
}

void play_game(int GAME_TYPE) {
    // The working set is large: it lives on the heap for the length of the race.
    std::unique_ptr<race_state> rs(new race_state);
    race_setup(*rs, GAME_TYPE);
    if (!rs->done)
        run_tick_loop(
            rs->done, [&] { race_tick(*rs); }, [&] { race_draw(*rs); }, "race");
    // The tick that ended the race draws no frame; what it asked to hear is still played.
    if (!rs->paused) serve_race_sounds(*rs);
    race_cleanup(*rs);
}
