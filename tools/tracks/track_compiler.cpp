// Compiles a track source into the track map file the game loads, refusing a track that breaks
// the race rules, and draws its pictures:
//   track_compiler SOURCE.trk OUT.map [--picture OUT.png] [--plan OUT_PLAN.png]
#include <cstdio>
#include <string>

#include "track_output.h"
#include "track_rules.h"
#include "track_source.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "use: %s SOURCE.trk OUT.map [--picture P.png] [--plan P.png]\n",
                     argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    const track_outputs out = output_arguments(argc, argv, 2);

    std::string text;
    if (!read_text_file(source, text)) {
        std::fprintf(stderr, "%s: cannot be read\n", source.c_str());
        return 1;
    }

    compiled_track track;
    bool ok = compile_track(text, track);
    for (const std::string& e : track.errors)
        std::fprintf(stderr, "%s: %s\n", source.c_str(), e.c_str());
    if (!ok) return 1;

    rule_report report = check_track(track.grid);
    for (const std::string& f : report.faults)
        std::fprintf(stderr, "%s: %s\n", source.c_str(), f.c_str());
    return write_track_outputs(track.grid, report, out) ? 0 : 1;
}
