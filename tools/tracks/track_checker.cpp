// Checks track map files (or track sources) against the race rules and prints what it finds for
// each:
//   track_checker FILE.map|FILE.trk...
// Exit status 0 when every file keeps every rule.
#include <cstdio>
#include <string>

#include "track_rules.h"
#include "track_source.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "use: %s FILE.map|FILE.trk...\n", argv[0]);
        return 2;
    }
    int broken = 0;
    for (int i = 1; i < argc; i++) {
        track_grid g;
        std::string format;
        if (!load_track_file(argv[i], g, format)) {
            std::printf("%s: FAULT: %s\n", argv[i], format.c_str());
            broken++;
            continue;
        }
        rule_report r = check_track(g);
        std::fputs(report_text(argv[i], r).c_str(), stdout);
        if (!r.ok()) broken++;
    }
    return broken ? 1 : 0;
}
