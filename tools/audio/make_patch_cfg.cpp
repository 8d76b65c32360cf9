// Converts timidity's freepats index (/etc/timidity/freepats.cfg) into the default.cfg form that
// Allegro's pat2dat and software synthesiser read: melodic programs counted from 1 (timidity
// counts from 0), the drum kit as note -> patch lines between "129 begin_multipatch" and
// "end_multipatch", and patch paths relative to the written cfg. Timidity's per-patch options
// (amp=, pan=) have no counterpart and are dropped.
//
// Usage: make_patch_cfg FREEPATS.cfg OUT/default.cfg
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FREEPATS.cfg OUT.cfg\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    fs::path out_dir = fs::absolute(fs::path(argv[2])).parent_path();
    fs::path patch_dir = fs::absolute(fs::path(argv[1])).parent_path();
    std::map<int, std::string> programs, drums;
    enum { none, melodic, drum } section = none;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first, file;
        if (!(words >> first)) continue;
        if (first == "dir") {
            std::string dir;
            words >> dir;
            patch_dir = dir;
        } else if (first == "bank" || first == "drumset") {
            int number = -1;
            words >> number;
            // Only the General MIDI bank and kit; variations would need bank selects.
            section = number != 0 ? none : first == "bank" ? melodic : drum;
        } else if (section != none && std::isdigit(static_cast<unsigned char>(first[0])) &&
                   (words >> file)) {
            fs::path patch = fs::path(file).is_absolute() ? fs::path(file) : patch_dir / file;
            if (!fs::exists(patch)) {
                std::fprintf(stderr, "missing patch %s\n", patch.c_str());
                return 1;
            }
            std::string rel = fs::relative(patch, out_dir).generic_string();
            (section == melodic ? programs : drums)[std::stoi(first)] = rel;
        }
    }
    if (programs.empty() || drums.empty()) {
        std::fprintf(stderr, "%s has no instruments or no drum kit\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "# Instrument patches for Allegro's software synthesiser, made from freepats.\n";
    for (const auto& [program, file] : programs) out << program + 1 << ' ' << file << '\n';
    out << "129 begin_multipatch\n";
    for (const auto& [note, file] : drums) out << note << ' ' << file << '\n';
    out << "end_multipatch\n";
    return out.good() ? 0 : 1;
}
