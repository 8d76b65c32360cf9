// Checks a track map against the rules of a race. The geometry follows the race: the grid below
// the start tile, the finish band around its corner, CPU cars aiming their top-left corner at
// each gate's corner and counting it within 128 pixels on both axes, cars bouncing off bumper
// walls and flying straight from ramps.
#include "track_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <queue>

namespace {

constexpr int START = 20;
constexpr int FIRST_GATE = 37;
constexpr int MAX_GATES = 70;
constexpr int CAR = 32;
constexpr int CPU_REACH = 128;   // a CPU car counts a gate within this distance on both axes
constexpr int WALL_MARGIN = 16;  // room a leg must keep from walls beyond the car's own box
constexpr int JUMP_TILES = 8;    // ground a car at racing speed flies over after a ramp
constexpr int WALL = 35;

std::string cell_name(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

bool blocked(int tile) {
    ground g = ground_of(tile);
    return g == ground::none || g == ground::wall;
}

// The nearest wall or empty cell to a car box at (x, y), up to `limit` pixels away: returns the
// largest margin in steps of 4 that is still clear (-1 when the box itself touches one).
int box_clearance(const track_grid& g, int x, int y, int limit, int& hit_x, int& hit_y) {
    for (int m = 0; m <= limit; m += 4) {
        int x1 = (x - m) >> 5, x2 = (x + CAR - 1 + m) >> 5;
        int y1 = (y - m) >> 5, y2 = (y + CAR - 1 + m) >> 5;
        for (int cx = x1; cx <= x2; cx++)
            for (int cy = y1; cy <= y2; cy++)
                // Cells off the map count as walls: cars bounce off the map edge.
                if (blocked(g.at(cx, cy))) {
                    hit_x = cx, hit_y = cy;
                    return m - 4;
                }
    }
    return limit;
}

// Walks a leg in small steps. Faults: a wall or the map edge within the margin, rough ground
// under the car's centre (except where a ramp has thrown it into the air). Returns the leg's
// smallest clearance.
int walk_leg(const track_grid& g, const track_leg& leg, int margin, bool allow_rough,
             rule_report& r) {
    const double dx = leg.to_x - leg.from_x, dy = leg.to_y - leg.from_y;
    const int steps = std::max(1, static_cast<int>(std::hypot(dx, dy) / 4));
    int clearance = 64;
    bool wall_reported = false, rough_reported = false;
    int airborne_until = -1;
    for (int s = 0; s <= steps; s++) {
        const int x = static_cast<int>(leg.from_x + dx * s / steps);
        const int y = static_cast<int>(leg.from_y + dy * s / steps);
        int hx = 0, hy = 0;
        int c = box_clearance(g, x, y, 64, hx, hy);
        clearance = std::min(clearance, c);
        if (c < margin && !wall_reported) {
            r.faults.push_back(leg.name + " passes within " + std::to_string(std::max(c, 0)) +
                               " px of a wall or the map edge at cell " + cell_name(hx, hy));
            wall_reported = true;
        }
        const int cx = (x + CAR / 2) >> 5, cy = (y + CAR / 2) >> 5;
        const int tile = g.at(cx, cy);
        if (is_ramp(tile)) airborne_until = s + JUMP_TILES * CELL / 4;
        if (!allow_rough && ground_of(tile) == ground::rough && s > airborne_until &&
            !rough_reported) {
            r.faults.push_back(leg.name + " runs over rough ground at cell " + cell_name(cx, cy));
            rough_reported = true;
        }
    }
    return clearance;
}

// Cells of the finish band for a half width: every cell a car inside the band can touch.
bool band_is_clear(const track_grid& g, int sx, int sy, int half, std::string& where) {
    const int x1 = (sx * CELL - half + 1) >> 5, x2 = (sx * CELL + half - 1 + CAR - 1) >> 5;
    const int y1 = sy - 1, y2 = sy + 1;
    // The start road is what the band reaches from the start tile without leaving the band.
    std::vector<std::vector<bool>> seen(x2 - x1 + 1, std::vector<bool>(y2 - y1 + 1, false));
    std::queue<std::pair<int, int>> todo;
    todo.push({sx, sy});
    seen[sx - x1][sy - y1] = true;
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (auto& d : dirs) {
            int nx = x + d[0], ny = y + d[1];
            if (nx < x1 || nx > x2 || ny < y1 || ny > y2 || seen[nx - x1][ny - y1]) continue;
            if (!is_track(g.at(nx, ny))) continue;
            seen[nx - x1][ny - y1] = true;
            todo.push({nx, ny});
        }
    }
    for (int x = x1; x <= x2; x++)
        for (int y = y1; y <= y2; y++)
            if (is_track(g.at(x, y)) && !seen[x - x1][y - y1]) {
                where = cell_name(x, y);
                return false;
            }
    return true;
}

bool is_booster(int tile) {
    return tile >= 25 && tile <= 32;
}

// The highest speed a car can carry into each cell (index x * GRID + y): a booster's, falling
// with the distance driven from the nearest booster (counted in king's moves, which never
// overstates it) to the ground speed. Speed s after x pixels: s^2 = BOOST^2 - 2 * loss * x.
std::vector<double> speed_field(const track_grid& g) {
    std::vector<int> dist(GRID * GRID, -1);
    std::queue<std::pair<int, int>> todo;
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++)
            if (is_booster(g.t[x][y])) dist[x * GRID + y] = 0, todo.push({x, y});
    while (!todo.empty()) {
        auto [x, y] = todo.front();
        todo.pop();
        for (int dx = -1; dx <= 1; dx++)
            for (int dy = -1; dy <= 1; dy++) {
                const int nx = x + dx, ny = y + dy;
                if (!track_grid::inside(nx, ny) || g.t[nx][ny] == WALL || dist[nx * GRID + ny] >= 0)
                    continue;
                dist[nx * GRID + ny] = dist[x * GRID + y] + 1;
                todo.push({nx, ny});
            }
    }
    std::vector<double> speed(GRID * GRID, GROUND_SPEED);
    for (int i = 0; i < GRID * GRID; i++) {
        if (dist[i] < 0) continue;
        const double s2 = BOOST_SPEED * BOOST_SPEED - 2 * SLOWEST_SPEED_LOSS * CELL * dist[i];
        if (s2 > GROUND_SPEED * GROUND_SPEED) speed[i] = std::sqrt(s2);
    }
    return speed;
}

// A flood fill from the grid. Plain ground first; a way through a thin wall or through the air
// is followed only once the ground is exhausted, so that each cell names the first such way
// that leads to it.
void find_reach(const track_grid& g, int sx, int sy, reach_map& m) {
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++) m.cell[x][y] = reach_map::none, m.cause_x[x][y] = -1;
    struct visit {
        int x, y;
        reach_map::how how;
        int cause_x, cause_y;
    };
    std::queue<visit> ground, special;
    auto take = [&](const visit& v) {
        if (!track_grid::inside(v.x, v.y) || m.cell[v.x][v.y] != reach_map::none) return;
        m.cell[v.x][v.y] = v.how;
        m.cause_x[v.x][v.y] = static_cast<int16_t>(v.cause_x);
        m.cause_y[v.x][v.y] = static_cast<int16_t>(v.cause_y);
        ground.push(v);
    };
    for (int x = sx - 4; x <= sx; x++)
        for (int y = sy + 1; y <= sy + 6; y++)
            if (g.at(x, y) != WALL) take({x, y, reach_map::ground, -1, -1});

    const std::vector<double> speed = speed_field(g);
    while (!ground.empty() || !special.empty()) {
        if (ground.empty()) {
            take(special.front());
            special.pop();
            continue;
        }
        const visit v = ground.front();
        ground.pop();
        // A cell reached some special way passes that way on to what lies beyond it.
        const bool plain = v.how == reach_map::ground;
        for (int dx = -1; dx <= 1; dx++)
            for (int dy = -1; dy <= 1; dy++) {
                const int nx = v.x + dx, ny = v.y + dy;
                if (!track_grid::inside(nx, ny)) continue;
                if (g.t[nx][ny] != WALL)
                    take({nx, ny, v.how, v.cause_x, v.cause_y});
                else if (g.at(nx + dx, ny + dy) != WALL)
                    special.push({nx + dx, ny + dy, plain ? reach_map::through_wall : v.how,
                                  plain ? nx : v.cause_x, plain ? ny : v.cause_y});
            }
        if (!is_ramp(g.t[v.x][v.y])) continue;
        // A car flies straight from a ramp in whatever direction it takes it.
        const double r = flight_pixels(speed[v.x * GRID + v.y]) / CELL + 1;
        const int ri = static_cast<int>(r);
        for (int x = v.x - ri; x <= v.x + ri; x++)
            for (int y = v.y - ri; y <= v.y + ri; y++)
                if (std::hypot(x - v.x, y - v.y) <= r)
                    special.push({x, y, plain ? reach_map::by_air : v.how, plain ? v.x : v.cause_x,
                                  plain ? v.y : v.cause_y});
    }
}

// One fault per map edge: the reachable cell nearest to it, when it lies in the edge band.
void check_edge_bands(const reach_map& m, rule_report& r) {
    const char* const edges[4] = {"left", "right", "top", "bottom"};
    for (int e = 0; e < 4; e++) {
        int best = GRID, bx = 0, by = 0;
        for (int x = 0; x < GRID; x++)
            for (int y = 0; y < GRID; y++) {
                if (!m.reached(x, y)) continue;
                const int d[4] = {x, GRID - 1 - x, y, GRID - 1 - y};
                if (d[e] < best) best = d[e], bx = x, by = y;
            }
        if (best >= EDGE_BAND) continue;
        std::string how;
        const int cx = m.cause_x[bx][by], cy = m.cause_y[bx][by];
        if (m.cell[bx][by] == reach_map::through_wall)
            how = ", through the wall one tile thick at " + cell_name(cx, cy);
        else if (m.cell[bx][by] == reach_map::by_air)
            how = ", flying from the ramp at " + cell_name(cx, cy);
        r.faults.push_back("cars can reach cell " + cell_name(bx, by) + ", " +
                           std::to_string(best) + " tiles from the " + edges[e] + " edge" + how +
                           " (nothing a car can reach may lie within " + std::to_string(EDGE_BAND) +
                           " tiles of an edge)");
    }
}

}  // namespace

double flight_pixels(double speed) {
    // As the race does it: z is a float, the jump speed at least 11.
    const float jump = speed <= 7 ? 11.0f : static_cast<float>(speed);
    float z = 1.0f;
    int ticks = 0;
    do {
        z += 0.05f;
        ticks++;
    } while (z < jump / 10.0);
    while (z > 1.0f) {
        z -= 0.05f;
        ticks++;
    }
    return speed * (ticks + 1);  // and the tick of the take-off
}

rule_report check_track(const track_grid& g) {
    rule_report r;

    // Start tile: the race builds the grid at the last one in column-then-row order.
    int starts = 0, zeros = 0;
    std::vector<int> gate_count(256, 0);
    std::vector<std::pair<int, int>> gate_cell(256, {-1, -1});
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++) {
            const int t = g.t[x][y];
            if (t == START) starts++, r.start_x = x, r.start_y = y;
            if (t == 0) zeros++;
            if (t >= FIRST_GATE) gate_count[t]++, gate_cell[t] = {x, y};
        }
    if (starts == 0) r.faults.push_back("there is no start tile (20)");
    if (starts > 1)
        r.faults.push_back(std::to_string(starts) + " start tiles; the race uses only the one at " +
                           cell_name(r.start_x, r.start_y));
    if (zeros > 0)
        r.notes.push_back(std::to_string(zeros) +
                          " empty cells (tile 0) draw nothing and drive "
                          "at full speed");

    // Checkpoints: 37, 38, ... each once, no gaps, at most 70.
    int highest = 0;
    for (int t = FIRST_GATE; t < 256; t++)
        if (gate_count[t]) highest = t;
    for (int t = FIRST_GATE; t <= highest; t++) {
        if (gate_count[t] == 0)
            r.faults.push_back("checkpoint " + std::to_string(t) + " is missing");
        else if (gate_count[t] > 1)
            r.faults.push_back("checkpoint " + std::to_string(t) + " appears " +
                               std::to_string(gate_count[t]) + " times");
    }
    r.checkpoints = highest ? highest - FIRST_GATE + 1 : 0;
    if (r.checkpoints > MAX_GATES)
        r.faults.push_back(std::to_string(r.checkpoints) + " checkpoints; the race reads 70");
    if (r.checkpoints < 3) r.faults.push_back("fewer than 3 checkpoints");
    const int n = std::min(r.checkpoints, MAX_GATES);
    for (int k = 0; k < n; k++) r.gates.push_back(gate_cell[FIRST_GATE + k]);

    // Every gate corner must be a place a car can stand on.
    for (int k = 0; k < n; k++) {
        auto [gx, gy] = r.gates[k];
        if (gx < 0) continue;
        for (int dx = 0; dx < 2; dx++)
            for (int dy = 0; dy < 2; dy++)
                if (!is_track(g.at(gx + dx, gy + dy))) {
                    r.faults.push_back("gate " + std::to_string(k) + " at " + cell_name(gx, gy) +
                                       " is off the road");
                    dx = dy = 2;
                }
    }

    if (starts == 0) return r;
    const int sx = r.start_x, sy = r.start_y;

    // The grid: two columns of three cars below the start tile, all on plain road.
    bool grid_ok = true;
    for (int x = sx - 4; x <= sx && grid_ok; x++)
        for (int y = sy + 1; y <= sy + 6; y++) {
            // Plain road, or a checkpoint marker, which becomes plain road at the start.
            const int t = g.at(x, y);
            if (t < 1 || (t > 9 && t < FIRST_GATE)) {
                r.faults.push_back("the grid below the start tile needs plain road at " +
                                   cell_name(x, y));
                grid_ok = false;
                break;
            }
        }
    // Driven upward: the road carries on above the line.
    for (int x = sx - 4; x <= sx; x++)
        for (int y = sy - 6; y < sy; y++)
            if (!is_track(g.at(x, y))) {
                r.faults.push_back("the start straight does not run on upward at " +
                                   cell_name(x, y));
                x = sx + 1;
                break;
            }

    find_reach(g, sx, sy, r.reach);
    check_edge_bands(r.reach, r);

    std::string where;
    r.band_640 = band_is_clear(g, sx, sy, BAND_ARCADE, where);
    if (!r.band_640) r.faults.push_back("the finish band crosses other road at " + where);
    r.band_1280 = band_is_clear(g, sx, sy, BAND_VERSUS, where);
    if (!r.band_1280)
        r.notes.push_back("the two-player finish band crosses other road at " + where);

    if (n < 3 || r.gates[0].first < 0) return r;

    // The lines CPU cars drive: from each grid place to gate 1, gate to gate, the last gate to
    // the start tile's corner (the finish band's centre).
    const int grid_x[6] = {-32, -128, -32, -128, -32, -128}, grid_y[6] = {32, 32, 96, 96, 160, 160};
    for (int c = 0; c < 6; c++)
        r.legs.push_back({sx * CELL + grid_x[c], sy * CELL + grid_y[c], r.gates[1].first * CELL,
                          r.gates[1].second * CELL,
                          "grid place " + std::to_string(c) + " -> gate 1"});
    for (int k = 1; k + 1 < n; k++)
        r.legs.push_back({r.gates[k].first * CELL, r.gates[k].second * CELL,
                          r.gates[k + 1].first * CELL, r.gates[k + 1].second * CELL,
                          "gate " + std::to_string(k) + " -> gate " + std::to_string(k + 1)});
    r.legs.push_back({r.gates[n - 1].first * CELL, r.gates[n - 1].second * CELL, sx * CELL,
                      sy * CELL, "gate " + std::to_string(n - 1) + " -> finish"});

    r.min_clearance = 64;
    for (size_t i = 0; i < r.legs.size(); i++) {
        const track_leg& leg = r.legs[i];
        r.min_clearance = std::min(r.min_clearance, walk_leg(g, leg, WALL_MARGIN, false, r));
        if (i >= 6) r.lap_tiles += std::hypot(leg.to_x - leg.from_x, leg.to_y - leg.from_y) / CELL;
    }

    // A CPU car turns for the next gate as soon as it is within reach of the last one, so it
    // cuts each corner from that point: that line must not meet a wall.
    for (size_t i = 6; i + 1 < r.legs.size(); i++) {
        const track_leg& in = r.legs[i];
        const track_leg& out = r.legs[i + 1];
        const double dx = in.to_x - in.from_x, dy = in.to_y - in.from_y;
        const int steps = std::max(1, static_cast<int>(std::hypot(dx, dy) / 4));
        for (int s = 0; s <= steps; s++) {
            int x = static_cast<int>(in.from_x + dx * s / steps);
            int y = static_cast<int>(in.from_y + dy * s / steps);
            if (std::abs(x - in.to_x) < CPU_REACH && std::abs(y - in.to_y) < CPU_REACH) {
                const std::string past = in.name.substr(in.name.rfind("> ") + 2);
                const std::string toward = out.name.substr(out.name.rfind("> ") + 2);
                track_leg cut{x, y, out.to_x, out.to_y,
                              "the corner cut past " + past + " toward " + toward};
                walk_leg(g, cut, 0, true, r);
                break;
            }
        }
    }
    return r;
}

std::string report_text(const std::string& file, const rule_report& r) {
    // Clearance is measured up to 64 pixels.
    char line[256];
    std::snprintf(line, sizeof line,
                  ": %s, %d checkpoints, lap %.0f tiles, clearance %s%d px, band 640 %s, "
                  "band 1280 %s\n",
                  r.ok() ? "ok" : "BROKEN", r.checkpoints, r.lap_tiles,
                  r.min_clearance >= 64 ? ">= " : "", r.min_clearance,
                  r.band_640 ? "clear" : "crossed", r.band_1280 ? "clear" : "crossed");
    std::string s = file + line;
    for (const std::string& f : r.faults) s += file + ": FAULT: " + f + "\n";
    for (const std::string& n : r.notes) s += file + ": note: " + n + "\n";
    return s;
}
