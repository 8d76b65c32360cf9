// Imports a track edited in Tiled: reads the .tmx, puts it through the rule checker the track
// compiler uses, draws the same two pictures and writes the track map the game loads, only when
// the track keeps every rule:
//   track_from_tiled IN.tmx OUT.map [--picture OUT.png] [--plan OUT_PLAN.png]
// Prints the checker's report; exit status 0 when the map was written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tiled_import.h"
#include "track_picture.h"
#include "track_rules.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "use: %s IN.tmx OUT.map [--picture P.png] [--plan P.png]\n", argv[0]);
        return 2;
    }
    const std::string tmx = argv[1], map = argv[2];
    std::string picture, plan;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--picture") picture = argv[i + 1];
        if (std::string(argv[i]) == "--plan") plan = argv[i + 1];
    }

    std::ifstream in(tmx, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", tmx.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();

    track_grid g;
    std::vector<std::string> errors;
    if (!read_tmx(text.str(), g, errors)) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s: %s\n", tmx.c_str(), e.c_str());
        return 1;
    }

    const rule_report report = check_track(g);
    std::fputs(report_text(tmx, report).c_str(), stdout);

    // Pictures first, so that a broken track can be looked at.
    if (!picture.empty() && !write_png(picture, track_picture(g, 4, nullptr)))
        std::fprintf(stderr, "%s: cannot be written\n", picture.c_str());
    if (!plan.empty() && !write_png(plan, track_picture(g, 6, &report)))
        std::fprintf(stderr, "%s: cannot be written\n", plan.c_str());
    if (!report.ok()) {
        std::fprintf(stderr, "%s: breaks the rules above; %s is not written\n", tmx.c_str(),
                     map.c_str());
        return 1;
    }
    if (!write_map_file(map, g)) {
        std::fprintf(stderr, "%s: cannot be written\n", map.c_str());
        return 1;
    }
    return 0;
}
