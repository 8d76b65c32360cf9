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
        // Clearance is measured up to 64 pixels.
        std::printf(
            "%s: %s, %d checkpoints, lap %.0f tiles, clearance %s%d px, band 640 %s, "
            "band 1280 %s\n",
            argv[i], r.ok() ? "ok" : "BROKEN", r.checkpoints, r.lap_tiles,
            r.min_clearance >= 64 ? ">= " : "", r.min_clearance, r.band_640 ? "clear" : "crossed",
            r.band_1280 ? "clear" : "crossed");
        for (const std::string& f : r.faults) std::printf("%s: FAULT: %s\n", argv[i], f.c_str());
        for (const std::string& n : r.notes) std::printf("%s: note: %s\n", argv[i], n.c_str());
        if (!r.ok()) broken++;
    }
    return broken ? 1 : 0;
}
