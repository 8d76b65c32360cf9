// Pictures and map file of a finished track.
#include "track_output.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "track_picture.h"

track_outputs output_arguments(int argc, char** argv, int first) {
    track_outputs out;
    out.map = first < argc ? argv[first] : "";
    // Options are read in pairs after the map; a flag with no value at the end is ignored, and a
    // repeated flag keeps its last value. Example: "t.map --plan p.png" gives map t.map and plan
    // p.png.
    for (int i = first + 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--picture") out.picture = argv[i + 1];
        if (std::string(argv[i]) == "--plan") out.plan = argv[i + 1];
    }
    return out;
}

bool read_text_file(const std::string& path, std::string& text) {
    // Binary mode keeps the file's bytes exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool write_track_outputs(const track_grid& g, const rule_report& report, const track_outputs& out) {
    if (!out.picture.empty() && !write_png(out.picture, track_picture(g, 4, nullptr)))
        std::fprintf(stderr, "%s: cannot be written\n", out.picture.c_str());
    if (!out.plan.empty() && !write_png(out.plan, track_picture(g, 6, &report)))
        std::fprintf(stderr, "%s: cannot be written\n", out.plan.c_str());
    // A picture that fails is only reported; just a rule fault or a failed map write makes the
    // result false.
    if (!report.ok()) return false;
    if (!write_map_file(out.map, g)) {
        std::fprintf(stderr, "%s: cannot be written\n", out.map.c_str());
        return false;
    }
    return true;
}
