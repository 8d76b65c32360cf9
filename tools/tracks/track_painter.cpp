// The track painter (track_painter.h): cells painted with their road's bookkeeping, centre lines
// turned into pieces, and the kerbs, dashes, start line and checkpoint markers added last.
#include "track_painter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/tile_plan.h"

namespace {

// Distance from p to the segment a-b.
double segment_distance(vec p, vec a, vec b) {
    vec ab = b - a;
    double l2 = dot(ab, ab);
    double k = l2 > 0 ? dot(p - a, ab) / l2 : 0;
    k = k < 0 ? 0 : (k > 1 ? 1 : k);
    return length(p - (a + ab * k));
}

}  // namespace

painter::painter(compiled_track& o) : out(o) {
    const char* defaults = "a1|2-3:4=5c6o7d8#9g10G11f12t13s14S15m16v17b18r19";
    for (const char* s = defaults; *s;) {
        char c = *s++;
        legend[c] = static_cast<int>(std::strtol(s, const_cast<char**>(&s), 10));
    }
}

void painter::error(const std::string& what) {
    out.errors.push_back("line " + std::to_string(line_no) + ": " + what);
    failed = true;
}

void painter::put(int x, int y, int tile) {
    if (!track_grid::inside(x, y)) return;
    if (!only.empty() && std::find(only.begin(), only.end(), out.grid.t[x][y]) == only.end())
        return;
    out.grid.t[x][y] = static_cast<uint8_t>(tile);
    ground g = ground_of(tile);
    if (g == ground::rough || g == ground::none || g == ground::wall) road_of[x][y] = 0;
}

void painter::paint_pieces(const std::vector<piece>& pieces, int tile, int road) {
    for (const piece& pc : pieces) {
        double r = std::max(pc.wa, pc.wb) / 2 + 1;
        int x1 = static_cast<int>(std::floor(std::min(pc.a.x, pc.b.x) - r));
        int x2 = static_cast<int>(std::ceil(std::max(pc.a.x, pc.b.x) + r));
        int y1 = static_cast<int>(std::floor(std::min(pc.a.y, pc.b.y) - r));
        int y2 = static_cast<int>(std::ceil(std::max(pc.a.y, pc.b.y) + r));
        vec ab = pc.b - pc.a;
        double l2 = dot(ab, ab);
        for (int x = std::max(x1, 0); x <= std::min(x2, GRID - 1); x++)
            for (int y = std::max(y1, 0); y <= std::min(y2, GRID - 1); y++) {
                vec c{x + 0.5, y + 0.5};
                double k = l2 > 0 ? dot(c - pc.a, ab) / l2 : 0;
                k = k < 0 ? 0 : (k > 1 ? 1 : k);
                double w = pc.wa + (pc.wb - pc.wa) * k;
                if (segment_distance(c, pc.a, pc.b) <= w / 2 + 1e-6) {
                    put(x, y, tile);
                    if (road) road_of[x][y] = road;
                }
            }
    }
}

std::vector<std::pair<int, int>> painter::lay_out(const std::vector<road_point>& pts, bool loop,
                                                  std::vector<piece>& pieces,
                                                  std::vector<vec>& stacks) {
    const int n = static_cast<int>(pts.size());
    std::vector<vec> in(n), out_pt(n), centre(n);
    std::vector<double> trim(n, 0), radius(n, 0);
    for (int i = 0; i < n; i++) {
        in[i] = out_pt[i] = pts[i].p;
        bool has_ends = loop || (i > 0 && i < n - 1);
        if (pts[i].round <= 0 || !has_ends) continue;
        vec prev = pts[(i + n - 1) % n].p, next = pts[(i + 1) % n].p, p = pts[i].p;
        vec u = unit(prev - p), v = unit(next - p);
        double theta = std::acos(std::max(-1.0, std::min(1.0, dot(u, v))));
        if (theta < 0.05 || theta > M_PI - 0.01) continue;  // reversal or straight on
        double t = pts[i].round / std::tan(theta / 2);
        // A radius too large for its segments is reduced to fit half of each.
        double room = 0.5 * std::min(length(prev - p), length(next - p));
        if (t > room) t = room;
        double r = t * std::tan(theta / 2);
        trim[i] = t;
        radius[i] = r;
        in[i] = p + u * t;
        out_pt[i] = p + v * t;
        centre[i] = p + unit(u + v) * (r / std::sin(theta / 2));
        // The stack stands a cell behind the inner edge of the road at the middle of the arc.
        if (pts[i].tyres) stacks.push_back(centre[i] - unit(u + v) * (r - pts[i].width / 2 - 1));
    }

    auto add_arc = [&](int i) {
        if (radius[i] <= 0) return;
        vec c = centre[i];
        double a0 = std::atan2(in[i].y - c.y, in[i].x - c.x);
        double a1 = std::atan2(out_pt[i].y - c.y, out_pt[i].x - c.x);
        double span = a1 - a0;
        while (span > M_PI) span -= 2 * M_PI;
        while (span < -M_PI) span += 2 * M_PI;
        int steps = std::max(2, static_cast<int>(std::fabs(span) * radius[i] / 0.25));
        vec last = in[i];
        for (int s = 1; s <= steps; s++) {
            double a = a0 + span * s / steps;
            vec q = c + vec{std::cos(a), std::sin(a)} * radius[i];
            pieces.push_back({last, q, pts[i].width, pts[i].width, false});
            last = q;
        }
    };

    const int segments = loop ? n : n - 1;
    if (n == 1) pieces.push_back({pts[0].p, pts[0].p, pts[0].width, pts[0].width, false});
    for (int i = 0; i < segments; i++) {
        int j = (i + 1) % n;
        pieces.push_back({out_pt[i], in[j], pts[i].width, pts[j].width, true});
        add_arc(j);
    }

    // Checkpoints: on a corner spread over its arc (cpN: N of them), else at the point.
    // A CPU car aims its top-left corner at a gate's corner, so the gate cell is the one
    // whose corner puts the car's centre on the centre line, or `inside` cells closer to the
    // corner's centre: on the racing line, which also leads a car that makes straight for
    // the gates early over the inside kerb.
    std::vector<std::pair<int, int>> cps;
    for (int i = 0; i < n; i++) {
        if (pts[i].cps == 0) continue;
        if (radius[i] <= 0) {
            cps.push_back({static_cast<int>(std::floor(pts[i].p.x)),
                           static_cast<int>(std::floor(pts[i].p.y))});
            continue;
        }
        vec c = centre[i];
        double a0 = std::atan2(in[i].y - c.y, in[i].x - c.x);
        double a1 = std::atan2(out_pt[i].y - c.y, out_pt[i].x - c.x);
        double span = a1 - a0;
        while (span > M_PI) span -= 2 * M_PI;
        while (span < -M_PI) span += 2 * M_PI;
        for (int k = 0; k < pts[i].cps; k++) {
            double a = a0 + span * (k + 0.5) / pts[i].cps;
            vec q = c + vec{std::cos(a), std::sin(a)} * (radius[i] - pts[i].inside);
            cps.push_back({static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y))});
        }
    }
    return cps;
}

void painter::mark_centre(const std::vector<piece>& pieces, int road) {
    for (const piece& pc : pieces) {
        if (!pc.straight || std::min(pc.wa, pc.wb) < 5) continue;
        bool vertical = std::fabs(pc.a.x - pc.b.x) < 1e-6;
        bool horizontal = std::fabs(pc.a.y - pc.b.y) < 1e-6;
        if (!vertical && !horizontal) continue;
        double len = length(pc.b - pc.a);
        for (double s = 0; s <= len; s += 0.5) {
            vec q = pc.a + unit(pc.b - pc.a) * s;
            int x = static_cast<int>(std::floor(q.x + 0.5)),
                y = static_cast<int>(std::floor(q.y + 0.5));
            if (track_grid::inside(x, y)) centre_of[x][y] = road;
        }
    }
}

void painter::finish() {
    // Kerbs where a road's own surface meets the ground, centre dashes on its straights.
    track_grid before = out.grid;
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++) {
            int r = road_of[x][y];
            if (!r || before.t[x][y] != roads[r].surface) continue;
            auto off = [&](int dx, int dy) {
                if (!track_grid::inside(x + dx, y + dy)) return true;
                ground g = ground_of(before.t[x + dx][y + dy]);
                return g == ground::rough || g == ground::none || g == ground::wall;
            };
            if (roads[r].kerbs && (off(-1, 0) || off(1, 0)))
                out.grid.t[x][y] = T_KERB_V;
            else if (roads[r].kerbs && (off(0, -1) || off(0, 1)))
                out.grid.t[x][y] = T_KERB_H;
            else if (roads[r].centre && centre_of[x][y] == r) {
                bool up = (y > 0 && centre_of[x][y - 1] == r) ||
                          (y + 1 < GRID && centre_of[x][y + 1] == r);
                out.grid.t[x][y] = up ? T_LINE_V : T_LINE_H;
            }
        }

    // The start line: a chequered band across the road through the start tile.
    for (size_t s = 0; s < starts.size(); s++) {
        auto [sx, sy] = starts[s];
        if (start_chequer[s]) {
            for (int dir : {-1, 1})
                for (int x = sx + dir; track_grid::inside(x, sy); x += dir) {
                    int t = out.grid.t[x][sy];
                    if (t < T_ASPHALT || t > T_DARK_ASPHALT) break;
                    out.grid.t[x][sy] = T_CHEQUER;
                }
        }
        out.grid.t[sx][sy] = T_START;
    }

    for (size_t k = 0; k < checkpoints.size(); k++) {
        auto [cx, cy] = checkpoints[k];
        if (T_FIRST_CHECKPOINT + k > 255) {
            error("more checkpoints than tile numbers");
            break;
        }
        out.grid.t[cx][cy] = static_cast<uint8_t>(T_FIRST_CHECKPOINT + k);
    }
}
