// Checkpoints, laps and placings: what turns driving into a race result. Cars must pass the
// numbered gates in order; a lap counts when a car past its last gate enters the finish zone.
#include "race/checkpoints.h"

#include <cstdlib>

#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "engine/state_trace.h"
#include "engine/timers.h"
#include "race/cpu_driver.h"

// The gates are numbered checkpoint tiles taken in number order, each where a column-then-row
// scan meets it: a scan that finds number s goes on looking for s + 1 from there, and a number
// placed before its predecessor is found by the next scan from the top. The search ends when a
// scan finds nothing new (a gap, or only repeats left) or the table is full. One pass over the
// map notes where every number lies; the scans are then replayed on those lists.
void find_checkpoints(race_state& rs) {
    constexpr int CELLS = MAP_TILES * MAP_TILES;
    constexpr int NONE = -1;
    // Cells of each checkpoint number in scan order: first[t], then next[cell].
    int first[256], last[256];
    for (int t = 0; t < 256; t++) first[t] = last[t] = NONE;
    static int next[CELLS];
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++) {
            const int t = race_track.tile_map[x][y];
            if (t < T_FIRST_CHECKPOINT) continue;
            const int cell = x * MAP_TILES + y;
            next[cell] = NONE;
            if (first[t] == NONE)
                first[t] = cell;
            else
                next[last[t]] = cell;
            last[t] = cell;
        }

    rs.amt_of_check_points = 0;
    int s = T_FIRST_CHECKPOINT;
    int from = 0;  // where the current scan has got to
    bool found_in_scan = false;
    while (rs.amt_of_check_points < MAX_CHECK_POINTS) {
        int cell = s < 256 ? first[s] : NONE;
        while (cell != NONE && cell < from) cell = next[cell];
        if (cell == NONE) {
            if (!found_in_scan) break;  // a whole scan without a new gate
            from = 0;                   // the next scan starts at the top
            found_in_scan = false;
            continue;
        }
        check_pt_type& g = rs.check_point[rs.amt_of_check_points];
        g.x = cell / MAP_TILES * TILE_SIZE;
        g.y = cell % MAP_TILES * TILE_SIZE;
        g.x1 = g.x - 320;
        g.y1 = g.y - 320;
        g.x2 = g.x + 320;
        g.y2 = g.y + 320;
        for (bool& t : g.touch) t = false;
        rs.amt_of_check_points++;
        s++;
        from = cell + 1;
        found_in_scan = true;
    }
}

bool checkpoints_in_order(const map_class& m) {
    int count[256] = {};
    for (int x = 0; x < MAP_TILES; x++)
        for (int y = 0; y < MAP_TILES; y++) count[m.tile_map[x][y]]++;
    int numbers = 0;
    for (int t = T_FIRST_CHECKPOINT; t < 256; t++) {
        if (count[t] > 1) return false;  // a repeat
        if (count[t] == 0) {
            // The first missing number ends the gates; any number after it is a gap.
            for (int u = t + 1; u < 256; u++)
                if (count[u]) return false;
            break;
        }
        numbers++;
    }
    return numbers >= 1 && numbers <= MAX_CHECK_POINTS;
}

void set_finish_zone(race_state& rs, int c, int r) {
    const int half = edition->finish_half_width;
    rs.finish_line_x1 = c * TILE_SIZE - half;
    rs.finish_line_x2 = c * TILE_SIZE + half;
    rs.finish_line_y1 = r * TILE_SIZE - 32;
    rs.finish_line_y2 = r * TILE_SIZE + 32;
}

void next_target(const race_state& rs, int z, int& tx, int& ty) {
    const int next = rs.car[z].check_point_counter + 1;
    if (next < rs.amt_of_check_points) {
        tx = rs.check_point[next].x;
        ty = rs.check_point[next].y;
    } else {
        tx = (rs.finish_line_x1 + rs.finish_line_x2) / 2;
        ty = (rs.finish_line_y1 + rs.finish_line_y2) / 2;
    }
}

void pass_checkpoints(race_state& rs, int z) {
    if (is_cpu_car(rs, z)) {
        cpu_gates_and_aim(rs, z);
        return;
    }
    player& c = rs.car[z];
    const bool own_locator = z < num_human_players && z < 2;
    for (int i = 0; i < rs.amt_of_check_points; i++) {
        check_pt_type& g = rs.check_point[i];
        if (!(g.x1 < c.x && c.x < g.x2 && g.y1 < c.y && c.y < g.y2) || g.touch[z]) continue;
        if (i - c.check_point_counter == 1) {
            c.check_point_counter = i;
            g.touch[z] = true;
            if (own_locator) rs.check_point_checker[z] = false;
        } else if (own_locator) {
            // A gate out of order: show the way to the one that is due.
            rs.check_point_checker[z] = true;
            rs.check_point_finder[z] = c.check_point_counter + 1;
            int tx, ty;
            next_target(rs, z, tx, ty);
            rs.check_point_arrow[z] = c.set_target_dir(tx, ty);
        }
    }
}

static int distance_to_target(const race_state& rs, int z) {
    int tx, ty;
    next_target(rs, z, tx, ty);
    return std::abs(rs.car[z].x - tx) + std::abs(rs.car[z].y - ty);
}

void update_places(race_state& rs, int z, int a) {
    player& cz = rs.car[z];
    player& ca = rs.car[a];
    if (cz.place < ca.place) return;  // every rule acts only when z is not already ahead
    if (cz.laps == ca.laps && cz.check_point_counter > ca.check_point_counter) {
        cz.place--;
        ca.place++;
    } else if (cz.laps == ca.laps && cz.check_point_counter == ca.check_point_counter &&
               distance_to_target(rs, z) < distance_to_target(rs, a)) {
        if (ca.place < num_racers) ca.place++;
        if (cz.place > 1) cz.place--;
    } else if (cz.laps > ca.laps) {
        if (ca.place < num_racers) ca.place++;
        if (cz.place > 1) cz.place = ca.place - 1;
    }
}

void clamp_place(race_state& rs, int z) {
    player& c = rs.car[z];
    if (c.place < 1) c.place = 1;
    if (c.place > num_racers) c.place = num_racers;
}

// The human cars of the race (car 0, and car 1 with two human players).
static bool is_human_player_car(int z) {
    return z < num_human_players;
}

void finish_car(race_state& rs, int z) {
    player& c = rs.car[z];
    if (c.laps != num_laps) return;
    c.win_flag = true;
    racer_info[z].ranking = rs.winner;
    rs.winner++;
    c.laps++;  // so that this happens once
    if (edition->finished_humans_autopilot && is_human_player_car(z))
        rs.player_controller[z].control_type = edition->no_input_type;
    if (num_human_players == 1) {
        if (z == 0) timer_2.store(0);
    } else if (rs.car[0].win_flag && rs.car[1].win_flag) {
        timer_2.store(0);
    }
    // The run-out starts over when the field is in (versus: all but one car).
    const int field_in = edition->end_timer_at_all_but_one ? num_racers : num_racers + 1;
    if (rs.winner >= field_in) timer_2.store(0);
}

static int hundredths(int min, int sec, int dec) {
    return min * 6000 + sec * 100 + dec;
}

// Lap timing in hundredths of the race clock, each car's best lap kept as minutes, seconds,
// hundredths.
static void time_lap_hundredths(race_state& rs, player& c) {
    const int t = hundredths(minutes, seconds, decimals) -
                  hundredths(c.lap_minutes, c.lap_seconds, c.lap_decimal);
    if (t < hundredths(c.best_lap_minutes, c.best_lap_seconds, c.best_lap_decimal)) {
        c.best_lap_minutes = t / 6000;
        c.best_lap_seconds = (t / 100) % 60;
        c.best_lap_decimal = t % 100;
    }
    c.lap_minutes = minutes;
    c.lap_seconds = seconds;
    c.lap_decimal = decimals;
}

// Versus: lap times as millisecond totals, and the best lap of the whole field.
static void time_lap_ms(race_state& rs, int z) {
    player& c = rs.car[z];
    c.new_time = convert_to_milliseconds(minutes, seconds, decimals);
    const int t = c.new_time - c.old_time;
    c.old_time = c.new_time;
    if (t < convert_to_milliseconds(c.best_lap_minutes, c.best_lap_seconds, c.best_lap_decimal))
        convert_to_standard(t, c.best_lap_minutes, c.best_lap_seconds, c.best_lap_decimal);
    if (t <
        convert_to_milliseconds(rs.best_lap_minutes, rs.best_lap_seconds, rs.best_lap_decimal)) {
        convert_to_standard(t, rs.best_lap_minutes, rs.best_lap_seconds, rs.best_lap_decimal);
        rs.best_lap_car = z;
    }
}

void cross_lap_line(race_state& rs, int z) {
    player& c = rs.car[z];
    if (!(rs.finish_line_x1 < c.x && c.x < rs.finish_line_x2 && rs.finish_line_y1 < c.y &&
          c.y < rs.finish_line_y2))
        return;
    if (c.check_point_counter != rs.amt_of_check_points - 1) return;

    for (int g = 0; g < rs.amt_of_check_points; g++) rs.check_point[g].touch[z] = false;
    c.check_point_counter = 0;
    if (edition->lap_times_in_ms)
        time_lap_ms(rs, z);
    else
        time_lap_hundredths(rs, c);
    c.laps++;
    if (c.laps < num_laps && is_human_player_car(z) && z < 2) {
        rs.scroll_message[z] = true;
        trace_event("lap_message");
    }
    // Versus registers the finish in the tick of the crossing; arcade in the next tick.
    if (edition->finish_on_crossing && c.laps == num_laps) finish_car(rs, z);
}

const char* race_result(race_state& rs, int v) {
    static const char* const places[] = {"1st Place", "2nd Place", "3rd Place"};
    const int ranking = racer_info[v].ranking;
    const bool qualified = ranking <= num_racers / 2;
    const char* message = "You did not qualify";
    if (qualified) message = places[ranking >= 1 && ranking <= 3 ? ranking - 1 : 0];

    if (edition->quick_races && rs.game_type == 2) {
        game_state = STATE_TITLE;  // a quick race has no continue decision
    } else {
        game_state = STATE_RESULT;
        if (v == 0)
            continue_game = !qualified;
        else
            continue_game2 = !qualified;
    }
    bool humans_in = true;
    if (num_human_players == 2) humans_in = rs.car[0].win_flag && rs.car[1].win_flag;
    if (timer_2.load() > 3 && humans_in) rs.done = true;
    return message;
}

void rank_unfinished_cars(race_state& rs) {
    // Car 0 finished the race (its result ended it), so the draw is among cars 1 and up;
    // should it not have, it is ranked first so that the hand-out always ends.
    if (racer_info[0].ranking == 0 && rs.winner <= num_racers) racer_info[0].ranking = rs.winner++;
    while (rs.winner <= num_racers && num_racers > 1) {
        const int i = rand() % (num_racers - 1) + 1;
        if (racer_info[i].ranking == 0) racer_info[i].ranking = rs.winner++;
    }
}

void award_points(race_state& rs, int z) {
    const int ranking = racer_info[z].ranking;
    if (ranking >= 1 && ranking <= 6) racer_info[z].record += edition->points[ranking];
    racer_info[z].ranking = 0;
}
