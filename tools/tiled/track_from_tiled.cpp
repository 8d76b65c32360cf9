// Imports a track edited in Tiled: reads the .tmx, puts it through the rule checker the track
// compiler uses, draws the same two pictures and writes the track map the game loads, only when
// the track keeps every rule:
//   track_from_tiled IN.tmx OUT.map [--picture OUT.png] [--plan OUT_PLAN.png]
// Prints the checker's report; exit status 0 when the map was written.
#include <cstdio>
#include <string>
#include <vector>

#include "tiled_import.h"
#include "track_output.h"
#include "track_rules.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "use: %s IN.tmx OUT.map [--picture P.png] [--plan P.png]\n", argv[0]);
        return 2;
    }
    const std::string tmx = argv[1];
    const track_outputs out = output_arguments(argc, argv, 2);

    std::string text;
    if (!read_text_file(tmx, text)) {
        std::fprintf(stderr, "%s: cannot be read\n", tmx.c_str());
        return 1;
    }
    track_grid g;
    std::vector<std::string> errors;
    if (!read_tmx(text, g, errors)) {
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s: %s\n", tmx.c_str(), e.c_str());
        return 1;
    }

    const rule_report report = check_track(g);
    std::fputs(report_text(tmx, report).c_str(), stdout);
    if (write_track_outputs(g, report, out)) return 0;
    if (!report.ok())
        std::fprintf(stderr, "%s: breaks the rules above; %s is not written\n", tmx.c_str(),
                     out.map.c_str());
    return 1;
}
