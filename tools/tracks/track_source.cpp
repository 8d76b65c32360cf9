// The track source's parser: reads the commands of a track source line by line, checks their
// words and numbers, and has the painter (track_painter.h) paint the tile grid.
#include "track_source.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/tile_plan.h"
#include "track_painter.h"

namespace {

// The index is the tile number. tile_name reads it by number and tile_by_name searches it by name,
// both bounded by the literal 37, so an added entry needs both bounds raised.
const char* const tile_names[37] = {
    "empty",         "asphalt",      "kerb_v",       "kerb_h",       "line_v",     "line_h",
    "concrete",      "cobbles",      "dark_asphalt", "chequer",      "grass",      "grass_dark",
    "flowers",       "dirt",         "sand",         "sand_rippled", "mud",        "gravel",
    "bushes",        "rocks",        "start",        "ramp_up",      "ramp_right", "ramp_down",
    "ramp_left",     "arrow_up",     "arrow_right",  "arrow_down",   "arrow_left", "chevron_up",
    "chevron_right", "chevron_down", "chevron_left", "oil",          "water",      "bumper",
    "glue",
};

// Succeeds only when strtod consumed the whole word, so "3x" fails. An empty word fails too, even
// though strtod stops at once.
bool parse_number(const std::string& s, double& v) {
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == 0;
}

// Whole numbers only, written any way strtod reads them: "4" and "4.0" give 4, while "4.5" is
// refused and leaves v unchanged.
bool parse_int(const std::string& s, int& v) {
    double d;
    if (!parse_number(s, d) || d != std::floor(d)) return false;
    v = static_cast<int>(d);
    return true;
}

using words = std::vector<std::string>;

// Everything from the first '#' on is a comment, and the rest splits on whitespace. A blank or
// comment-only line gives no words, which the callers skip.
words split(const std::string& line) {
    words w;
    std::istringstream in(line.substr(0, line.find('#')));
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// One compile: the painter, the source's lines and the line being read. Block commands (grid,
// road) read their own lines up to "end" and leave `li` on it.
struct compiler {
    painter& p;
    std::vector<std::string> lines;
    // Index into lines of the line being run. Block commands advance it themselves, and the main
    // loop's increment then moves past their "end".
    size_t li = 0;

    // Reads the tile argument at w[i]; reports a bad name.
    bool tile_arg(const words& w, size_t i, int& tile) {
        // A missing argument counts as a bad name, and the error then quotes an empty word.
        tile = i < w.size() ? tile_by_name(w[i]) : -1;
        if (tile < 0) p.error("\"" + (i < w.size() ? w[i] : std::string()) + "\" is not a tile");
        return tile >= 0;
    }
    // Reads `count` numbers starting at w[first].
    bool numbers(const words& w, size_t first, size_t count, std::vector<double>& v) {
        v.clear();
        // Stops at the first missing or non-number word. On failure v holds the numbers read so
        // far, and the error names the command from w[0].
        for (size_t i = first; i < first + count; i++) {
            double d;
            if (i >= w.size() || !parse_number(w[i], d)) {
                p.error("\"" + w[0] + "\" needs " + std::to_string(count) + " numbers");
                return false;
            }
            v.push_back(d);
        }
        return true;
    }
    bool cell_arg(double x, double y, int& cx, int& cy) {
        // Floors rather than truncates, so -0.5 becomes cell -1 and is reported off the map
        // instead of landing in cell 0.
        cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
        if (!track_grid::inside(cx, cy)) p.error("cell is off the map");
        return track_grid::inside(cx, cy);
    }
    // Reads "TILE[,TILE...]" into `tiles`; reports bad names.
    void tile_list(const std::string& names, std::vector<int>& tiles) {
        std::istringstream in(names);
        // A bad name is reported but its -1 is still pushed, so the list keeps one entry per name
        // given.
        for (std::string name; std::getline(in, name, ',');) {
            int t = tile_by_name(name);
            if (t < 0) p.error("\"" + name + "\" is not a tile");
            tiles.push_back(t);
        }
    }
};

void run_name(compiler& c, const words&) {
    const std::string& line = c.lines[c.li];
    // Takes the raw text after the first "name" rather than the split words, so spaces inside a
    // name survive. Only the '#' comment, surrounding blanks and a trailing '\r' are cut.
    std::string rest = line.substr(line.find("name") + 4);
    rest = rest.substr(0, rest.find('#'));
    size_t a = rest.find_first_not_of(" \t"), b = rest.find_last_not_of(" \t\r");
    // A name line with nothing after the keyword gives an empty name.
    c.p.out.name = a == std::string::npos ? "" : rest.substr(a, b - a + 1);
}

void run_fill(compiler& c, const words& w) {
    int tile;
    if (!c.tile_arg(w, 1, tile)) return;
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++) c.p.put(x, y, tile);
}

void run_border(compiler& c, const words& w) {
    int tile;
    if (!c.tile_arg(w, 1, tile)) return;
    int n = 1;
    // On a bad thickness the error is reported and 1 is kept, since parse_int leaves n alone when
    // it fails. With n = 2 the two outermost rings of cells are painted.
    if (w.size() > 2 && !parse_int(w[2], n)) c.p.error("border thickness must be a number");
    for (int x = 0; x < GRID; x++)
        for (int y = 0; y < GRID; y++)
            if (x < n || y < n || x >= GRID - n || y >= GRID - n) c.p.put(x, y, tile);
}

void run_rect(compiler& c, const words& w) {
    int tile;
    std::vector<double> v;
    if (!c.tile_arg(w, 1, tile) || !c.numbers(w, 2, 4, v)) return;
    // Corners may come in either order and the range is inclusive: "rect asphalt 5 3 2 1" paints x
    // 2..5, y 1..3. The low end is truncated toward zero and the high end compared as a double, so
    // 5.7 still stops at 5.
    for (int x = static_cast<int>(std::min(v[0], v[2])); x <= std::max(v[0], v[2]); x++)
        for (int y = static_cast<int>(std::min(v[1], v[3])); y <= std::max(v[1], v[3]); y++)
            c.p.put(x, y, tile);
}

void run_disc(compiler& c, const words& w) {
    int tile;
    std::vector<double> v;
    if (!c.tile_arg(w, 1, tile) || !c.numbers(w, 2, 3, v)) return;
    // One piece with both ends at the centre of cell (X, Y) and a width of twice the radius,
    // painted as road 0.
    c.p.paint_pieces(
        {{{v[0] + 0.5, v[1] + 0.5}, {v[0] + 0.5, v[1] + 0.5}, 2 * v[2], 2 * v[2], false}}, tile, 0);
}

void run_line(compiler& c, const words& w) {
    int tile;
    double width;
    std::vector<double> v;
    if (!c.tile_arg(w, 1, tile)) return;
    if (w.size() < 3 || !parse_number(w[2], width)) {
        c.p.error("\"line\" needs a width");
        return;
    }
    // Needs the command, tile and width plus at least two x y pairs: seven words or more, with an
    // even count after the width.
    if (w.size() < 7 || (w.size() - 3) % 2 != 0) {
        c.p.error("\"line\" needs pairs of numbers: x y x y ...");
        return;
    }
    if (!c.numbers(w, 3, w.size() - 3, v)) return;
    std::vector<piece> pieces;
    // Each consecutive pair of points becomes one piece, so N points give N - 1 pieces joined end
    // to end. Every point is shifted to its cell's centre.
    for (size_t i = 0; i + 3 < v.size(); i += 2)
        pieces.push_back(
            {{v[i] + 0.5, v[i + 1] + 0.5}, {v[i + 2] + 0.5, v[i + 3] + 0.5}, width, width, false});
    c.p.paint_pieces(pieces, tile, 0);
}

// arc TILE W X Y R FROM TO: a band W cells wide along the circle of radius R around the centre
// of cell (X, Y), clockwise from compass angle FROM to TO (degrees, 0 up, 90 right).
void run_arc(compiler& c, const words& w) {
    int tile;
    std::vector<double> v;
    if (!c.tile_arg(w, 1, tile) || !c.numbers(w, 2, 6, v)) return;
    const double width = v[0], r = v[3];
    // The loop below makes the sweep run clockwise across north. "from 270 to 90" becomes 270 to
    // 450, a half circle through 0.
    double from = v[4], to = v[5];
    while (to < from) to += 360;
    const vec centre{v[1] + 0.5, v[2] + 0.5};
    auto at = [&](double deg) {
        const double a = deg * M_PI / 180;
        // Compass angle: 0 degrees gives (0, -r), up the grid, and 90 gives (r, 0), to the right.
        return centre + vec{std::sin(a), -std::cos(a)} * r;
    };
    // About one chord per quarter cell of arc length, and never fewer than two. A quarter circle
    // of radius 10 is 15.7 cells long and gets 62 chords.
    const int steps = std::max(2, static_cast<int>((to - from) * M_PI / 180 * r / 0.25));
    std::vector<piece> pieces;
    for (int s = 0; s < steps; s++)
        pieces.push_back({at(from + (to - from) * s / steps),
                          at(from + (to - from) * (s + 1) / steps), width, width, false});
    c.p.paint_pieces(pieces, tile, 0);
}

// scatter TILE PERCENT on TILE[,TILE...] [in x1 y1 x2 y2]
void run_scatter(compiler& c, const words& w) {
    const char* use = "use: scatter TILE PERCENT on TILE[,TILE] [in x1 y1 x2 y2]";
    int tile;
    double percent;
    std::vector<double> v;
    if (!c.tile_arg(w, 1, tile)) return;
    // "on" is required as the fourth word and read here, because scatter is not a shape command
    // and take_filter never sees it.
    if (w.size() < 5 || !parse_number(w[2], percent) || w[3] != "on") {
        c.p.error(use);
        return;
    }
    std::vector<int> on;
    c.tile_list(w[4], on);
    int x1 = 0, y1 = 0, x2 = GRID - 1, y2 = GRID - 1;
    if (w.size() > 5) {
        if (w[5] != "in" || !c.numbers(w, 6, 4, v)) {
            c.p.error(use);
            return;
        }
        // Region corners are truncated, not floored, and must be given low corner first. The loops
        // below clamp them to the grid.
        x1 = static_cast<int>(v[0]), y1 = static_cast<int>(v[1]);
        x2 = static_cast<int>(v[2]), y2 = static_cast<int>(v[3]);
    }
    const track_grid& g = c.p.out.grid;
    for (int x = std::max(x1, 0); x <= std::min(x2, GRID - 1); x++)
        for (int y = std::max(y1, 0); y <= std::min(y2, GRID - 1); y++) {
            bool match = false;
            for (int t : on) match |= g.t[x][y] == t;
            // A fixed hash per cell and line, so the same source gives the same track.
            unsigned h = static_cast<unsigned>(x) * 73856093u ^
                         static_cast<unsigned>(y) * 19349663u ^
                         static_cast<unsigned>(c.p.line_no) * 83492791u;
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            // The percentage is compared in tenths, so 25 paints matching cells whose hash mod
            // 1000 is below 250. The source line number enters the hash, so moving the command to
            // another line changes the pattern.
            if (match && h % 1000 < percent * 10) c.p.put(x, y, tile);
        }
}

void run_cell(compiler& c, const words& w) {
    int tile;
    std::vector<double> v;
    if (!c.tile_arg(w, 1, tile)) return;
    // Needs at least one pair after the tile and an even number of words after it.
    if (w.size() < 4 || (w.size() - 2) % 2 != 0) {
        c.p.error("\"cell\" needs pairs of numbers: x y x y ...");
        return;
    }
    if (!c.numbers(w, 2, w.size() - 2, v)) return;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        int cx, cy;
        // Off-map pairs are reported and skipped one by one, and the other pairs are still
        // painted.
        if (c.cell_arg(v[i], v[i + 1], cx, cy)) c.p.put(cx, cy, tile);
    }
}

void run_legend(compiler& c, const words& w) {
    int tile;
    // '.' is refused because grid rows treat it, like a space, as an empty cell.
    if (w.size() != 3 || w[1].size() != 1 || w[1] == ".") {
        c.p.error("use: legend CHARACTER TILE");
        return;
    }
    if (!c.tile_arg(w, 2, tile)) return;
    // A later legend line for the same character replaces the earlier tile.
    c.p.legend[w[1][0]] = tile;
}

// grid X Y, then rows of characters, then "end".
void run_grid(compiler& c, const words& w) {
    std::vector<double> v;
    if (!c.numbers(w, 1, 2, v)) return;
    const int gx = static_cast<int>(v[0]), gy = static_cast<int>(v[1]);
    int row = 0;
    const int first = c.p.line_no;
    // row also advances on blank lines, whose continue still runs the increment, so a blank line
    // inside the block leaves an empty row.
    for (c.li++; c.li < c.lines.size(); c.li++, row++) {
        c.p.line_no = static_cast<int>(c.li) + 1;
        std::string text_row = c.lines[c.li];
        size_t a = text_row.find_first_not_of(" \t");
        if (a == std::string::npos) continue;
        // Leading blanks are cut before columns are counted, so column 0 is the row's first
        // visible character whatever the indentation.
        text_row = text_row.substr(a);
        while (!text_row.empty() && (text_row.back() == '\r' || text_row.back() == ' '))
            text_row.pop_back();
        if (text_row == "end") break;
        for (size_t i = 0; i < text_row.size(); i++) {
            char ch = text_row[i];
            if (ch == '.' || ch == ' ') continue;
            auto it = c.p.legend.find(ch);
            if (it == c.p.legend.end()) {
                c.p.error(std::string("'") + ch + "' has no legend entry");
                continue;
            }
            // Character i of row r lands at (X + i, Y + r).
            c.p.put(gx + static_cast<int>(i), gy + row, it->second);
        }
    }
    // Reached only when the lines ran out without "end". The error is dated back to the grid line.
    if (c.li >= c.lines.size()) {
        c.p.line_no = first;
        c.p.error("\"grid\" has no \"end\"");
    }
}

void run_checkpoint(compiler& c, const words& w) {
    int cx, cy;
    std::vector<double> v;
    if (c.numbers(w, 1, 2, v) && c.cell_arg(v[0], v[1], cx, cy))
        c.p.checkpoints.push_back({cx, cy});
}

void run_start(compiler& c, const words& w) {
    int cx, cy;
    std::vector<double> v;
    if (!c.numbers(w, 1, 2, v) || !c.cell_arg(v[0], v[1], cx, cy)) return;
    c.p.starts.push_back({cx, cy});
    // "chequer" is recognised only as the fourth word, after X and Y. start_chequer gets one flag
    // per start, in step with starts.
    c.p.start_chequer.push_back(w.size() > 3 && w[3] == "chequer");
}

// One point line of a road block: X Y [cp|cpN] [round R] [width W] [inside D] [tyres].
// A point starts at the width of the point before it (the first at the road's width) and with
// the road's inside distance.
void read_road_point(compiler& c, const words& pw, const road_point& road,
                     std::vector<road_point>& pts) {
    std::vector<double> v;
    road_point rp;
    // The width carries over from the point before, so a "width" option lasts until another point
    // changes it. The inside distance is reset to the road's value at every point.
    rp.width = pts.empty() ? road.width : pts.back().width;
    rp.inside = road.inside;
    rp.line = c.p.line_no;
    // A point line whose first two words are not numbers is reported and dropped, and the block
    // goes on with the next line.
    if (!c.numbers(pw, 0, 2, v)) return;
    rp.p = {v[0] + 0.5, v[1] + 0.5};
    // "cp1" to "cp9" set the count directly and plain "cp" means 1. An option with a missing or
    // non-number value falls through to the unknown-option error.
    for (size_t i = 2; i < pw.size(); i++) {
        double d;
        if (pw[i] == "cp")
            rp.cps = 1;
        else if (pw[i].size() == 3 && pw[i].compare(0, 2, "cp") == 0 && pw[i][2] >= '1' &&
                 pw[i][2] <= '9')
            rp.cps = pw[i][2] - '0';
        else if (pw[i] == "tyres")
            rp.tyres = true;
        else if (pw[i] == "round" && i + 1 < pw.size() && parse_number(pw[i + 1], d))
            rp.round = d, i++;
        else if (pw[i] == "width" && i + 1 < pw.size() && parse_number(pw[i + 1], d))
            rp.width = d, i++;
        else if (pw[i] == "inside" && i + 1 < pw.size() && parse_number(pw[i + 1], d))
            rp.inside = d, i++;
        else
            c.p.error("unknown point option \"" + pw[i] + "\"");
    }
    pts.push_back(rp);
}

// road WIDTH [surface TILE] [kerbs] [centre] [loop] [inside D], then points, then "end".
void run_road(compiler& c, const words& w) {
    road_style style;
    road_point start;  // what every point starts from
    // A reference, so the road width parsed next goes straight into the template every point
    // copies.
    double& width = start.width;
    bool loop = false;
    if (w.size() < 2 || !parse_number(w[1], width) || width <= 0) {
        c.p.error("\"road\" needs a width");
        return;
    }
    // A bad surface tile is reported by tile_arg and again as an unknown option, and the following
    // word is then read as an option itself.
    for (size_t i = 2; i < w.size(); i++) {
        int tile;
        if (w[i] == "kerbs")
            style.kerbs = true;
        else if (w[i] == "centre")
            style.centre = true;
        else if (w[i] == "loop")
            loop = true;
        else if (w[i] == "surface" && i + 1 < w.size() && c.tile_arg(w, i + 1, tile))
            style.surface = tile, i++;
        else if (w[i] == "inside" && i + 1 < w.size() && parse_number(w[i + 1], start.inside))
            i++;
        else
            c.p.error("unknown road option \"" + w[i] + "\"");
    }
    std::vector<road_point> pts;
    const int first = c.p.line_no;
    bool ended = false;
    for (c.li++; c.li < c.lines.size(); c.li++) {
        c.p.line_no = static_cast<int>(c.li) + 1;
        words pw = split(c.lines[c.li]);
        if (pw.empty()) continue;
        if (pw[0] == "end") {
            ended = true;
            break;
        }
        read_road_point(c, pw, start, pts);
    }
    // A road without "end" or without points is reported at its own line, paints nothing and adds
    // no style.
    if (!ended) {
        c.p.line_no = first;
        c.p.error("\"road\" has no \"end\"");
        return;
    }
    if (pts.empty()) {
        c.p.line_no = first;
        c.p.error("\"road\" has no points");
        return;
    }
    c.p.roads.push_back(style);
    // This road's index in the painter's roads, passed when painting its surface and centre marks.
    const int road = static_cast<int>(c.p.roads.size()) - 1;
    std::vector<piece> pieces;
    std::vector<vec> stacks;
    // lay_out fills pieces and stacks and returns checkpoint cells. Off-map ones are reported and
    // dropped, and the rest follow the checkpoints added so far.
    for (auto& cp : c.p.lay_out(pts, loop, pieces, stacks)) {
        if (!track_grid::inside(cp.first, cp.second)) {
            c.p.error("a checkpoint of this road is off the map");
            continue;
        }
        c.p.checkpoints.push_back(cp);
    }
    c.p.paint_pieces(pieces, style.surface, road);
    if (style.centre) c.p.mark_centre(pieces, road);
    // Each stack point is painted as a bumper piece three cells wide, as road 0 rather than this
    // road.
    for (vec a : stacks) c.p.paint_pieces({{a, a, 3, 3, false}}, T_BUMPER, 0);
}

// The commands of the language. A shape command takes "on TILE[,TILE...]" at the end of its line
// and then paints only over cells that hold one of those tiles.
struct command {
    const char* name;
    bool shape;
    void (*run)(compiler&, const words&);
};

// Looked up by exact first word. shape marks the commands whose "on" list take_filter strips
// before they run.
const command commands[] = {
    {"name", false, run_name},     {"fill", false, run_fill},
    {"border", false, run_border}, {"rect", true, run_rect},
    {"disc", true, run_disc},      {"line", true, run_line},
    {"arc", true, run_arc},        {"scatter", false, run_scatter},
    {"cell", true, run_cell},      {"legend", false, run_legend},
    {"grid", false, run_grid},     {"checkpoint", false, run_checkpoint},
    {"start", false, run_start},   {"road", false, run_road},
};

// Takes "on TILE[,TILE...]" off the words of a shape command into the painter's filter.
void take_filter(compiler& c, words& w) {
    // The search starts at the third word, so "on" in the command or tile position is never taken.
    // Only the first "on" found is used.
    for (size_t i = 2; i + 1 < w.size(); i++) {
        if (w[i] != "on") continue;
        c.tile_list(w[i + 1], c.p.only);
        // Both words are removed so the command's own arity checks, such as line's even count,
        // never see them.
        w.erase(w.begin() + static_cast<long>(i), w.begin() + static_cast<long>(i) + 2);
        return;
    }
}

}  // namespace

const char* tile_name(int tile) {
    return tile >= 0 && tile < 37 ? tile_names[tile] : "";
}

int tile_by_name(const std::string& word) {
    for (int t = 0; t < 37; t++)
        if (word == tile_names[t]) return t;
    int n;
    // Names are tried before numbers, so a tile can be given either way. "3.0" counts as 3, since
    // parse_int accepts whole doubles.
    if (parse_int(word, n) && n >= 0 && n <= 36) return n;
    return -1;
}

bool compile_track(const std::string& text, compiled_track& out) {
    painter p(out);
    compiler c{p, {}, 0};
    {
        std::istringstream in(text);
        // getline splits on '\n' only, so a '\r' from CRLF line ends stays on each line. split
        // drops it as whitespace, and the block readers trim it.
        for (std::string l; std::getline(in, l);) c.lines.push_back(l);
    }
    for (c.li = 0; c.li < c.lines.size(); c.li++) {
        p.line_no = static_cast<int>(c.li) + 1;
        words w = split(c.lines[c.li]);
        if (w.empty()) continue;
        const command* cmd = nullptr;
        for (const command& k : commands)
            if (w[0] == k.name) cmd = &k;
        // The filter is cleared before every command, unknown ones included, so an "on" list
        // applies only to its own line.
        p.only.clear();
        if (!cmd) {
            p.error("unknown command \"" + w[0] + "\"");
            continue;
        }
        if (cmd->shape) take_filter(c, w);
        cmd->run(c, w);
    }
    // Errors raised by finish are dated at the last line of the source.
    p.line_no = static_cast<int>(c.lines.size());
    p.finish();
    return !p.failed;
}

bool load_track_file(const std::string& path, track_grid& g, std::string& error) {
    // Any path not ending in ".trk" is read as a map file, and its error text gets "the file " in
    // front.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".trk") != 0) {
        error = read_map_file(path, g);
        if (!error.empty()) error = "the file " + error;
        return error.empty();
    }
    std::ifstream in(path);
    if (!in) {
        error = "the file cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    compiled_track t;
    if (!compile_track(text.str(), t)) {
        // Only the first error is passed back. A failed compile with no error texts gets a generic
        // message.
        error = t.errors.empty() ? "does not compile" : t.errors[0];
        return false;
    }
    g = t.grid;
    return true;
}
