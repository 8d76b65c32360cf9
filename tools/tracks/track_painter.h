// The track painter: the tile grid painted cell by cell, roads laid out from their centre lines
// (straights, rounded corners, checkpoints on the racing line), and the finishing touches (kerbs,
// centre dashes, the start line, checkpoint markers). The source's parser (track_source.cpp)
// drives it, one command at a time.
#pragma once
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/tile_plan.h"
#include "track_source.h"

// A point or direction in cell units.
struct vec {
    double x = 0, y = 0;
};
inline vec operator+(vec a, vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline vec operator-(vec a, vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline vec operator*(vec a, double k) {
    return {a.x * k, a.y * k};
}
inline double dot(vec a, vec b) {
    return a.x * b.x + a.y * b.y;
}
inline double length(vec a) {
    return std::sqrt(dot(a, a));
}
inline vec unit(vec a) {
    double l = length(a);
    return l > 0 ? a * (1 / l) : vec{};
}

// One point of a road's centre line, in cell units: point (x, y) is the centre of cell (x, y).
struct road_point {
    vec p;
    double width = 7;
    double round = 0;
    int cps = 0;         // checkpoints on this point (on a rounded corner: spread over the arc)
    bool tyres = false;  // a tyre stack on the inside of this corner
    double inside = 0;   // the corner's checkpoints lie this many cells inside the centre line
    int line = 0;
};

// A piece of centre line with the road's width at its ends.
struct piece {
    vec a, b;
    double wa, wb;
    bool straight;  // part of a straight (not of a rounded corner)
};

// How a road is surfaced and marked.
struct road_style {
    int surface = T_ASPHALT;
    bool kerbs = false;
    bool centre = false;
};

// The grid being painted (in `out`), with what the finishing touches need to know about it.
struct painter {
    compiled_track& out;
    int line_no = 0;
    bool failed = false;

    // Which road painted each cell last (0 = none) and the styles of the roads.
    int road_of[GRID][GRID] = {};
    std::vector<road_style> roads{road_style{}};
    int centre_of[GRID][GRID] = {};  // the road whose centre dashes run through the cell
    std::vector<std::pair<int, int>> checkpoints;
    std::vector<std::pair<int, int>> starts;
    std::vector<bool> start_chequer;
    std::map<char, int> legend;
    std::vector<int> only;  // when set, painting changes only cells holding these tiles

    // Starts with the default legend of the grid command.
    explicit painter(compiled_track& o);

    // Notes what is wrong, with the number of the line being read; the compile then fails.
    void error(const std::string& what);

    // Paints one cell; ground tiles take the cell away from any road, so that kerbs form at
    // their edge.
    void put(int x, int y, int tile);

    // Every cell whose centre lies within the width of the pieces.
    void paint_pieces(const std::vector<piece>& pieces, int tile, int road);

    // Turns a centre line into pieces: straights between the corners, arcs at rounded corners.
    // Returns the cell of each checkpoint point, in order.
    std::vector<std::pair<int, int>> lay_out(const std::vector<road_point>& pts, bool loop,
                                             std::vector<piece>& pieces, std::vector<vec>& stacks);

    // Dashes along straights that run exactly up/down or left/right.
    void mark_centre(const std::vector<piece>& pieces, int road);

    // Kerbs, centre dashes, the start line and the checkpoint markers, once everything else is
    // painted.
    void finish();
};
