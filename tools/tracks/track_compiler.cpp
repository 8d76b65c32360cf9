// Compiles a track source into the track map file the game loads, refusing a track that breaks
// the race rules, and draws its pictures:
//   track_compiler SOURCE.trk OUT.map [--picture OUT.png] [--plan OUT_PLAN.png]
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "track_picture.h"
#include "track_rules.h"
#include "track_source.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "use: %s SOURCE.trk OUT.map [--picture P.png] [--plan P.png]\n",
                     argv[0]);
        return 2;
    }
    const std::string source = argv[1], map = argv[2];
    std::string picture, plan;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--picture") picture = argv[i + 1];
        if (std::string(argv[i]) == "--plan") plan = argv[i + 1];
    }

    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    compiled_track track;
    bool ok = compile_track(text.str(), track);
    for (const std::string& e : track.errors)
        std::fprintf(stderr, "%s: %s\n", source.c_str(), e.c_str());
    if (!ok) return 1;

    rule_report report = check_track(track.grid);
    for (const std::string& f : report.faults)
        std::fprintf(stderr, "%s: %s\n", source.c_str(), f.c_str());

    // Pictures first, so that a broken track can be looked at.
    if (!picture.empty() && !write_png(picture, track_picture(track.grid, 4, nullptr)))
        std::fprintf(stderr, "%s: cannot be written\n", picture.c_str());
    if (!plan.empty() && !write_png(plan, track_picture(track.grid, 6, &report)))
        std::fprintf(stderr, "%s: cannot be written\n", plan.c_str());
    if (!report.ok()) return 1;

    if (!write_map_file(map, track.grid)) {
        std::fprintf(stderr, "%s: cannot be written\n", map.c_str());
        return 1;
    }
    return 0;
}
