// The golden race record: fixed seeds raced headless on every shipped track, under both
// editions' rules, with weapons off and on. Per race it writes the ticks, the finishing order,
// rankings, points, every car's best lap and a hash of all cars' positions every 100 ticks, so
// that any change to race behaviour, however small, shows up as a difference.
//   race_record --write OUT GAME_DIR   writes the record
//   race_record --check FILE GAME_DIR  races again and compares; exit 1 and the first
//                                      differing race when they differ
// The tracks are GAME_DIR/track1.map, track2.map ... up to the first number that is missing.
// A change that alters race behaviour on purpose regenerates the record (scripts/golden.sh).
#include <allegro.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "race/simulation.h"

namespace {

struct race_case {
    std::string track;  // file name as given
    const edition_rules* rules;
    bool weapons;
    unsigned seed;
    int car_type;
};

// FNV-1a over 32-bit values.
struct position_hash {
    std::uint32_t h = 2166136261u;
    void add(int v) {
        std::uint32_t u = static_cast<std::uint32_t>(v);
        for (int b = 0; b < 4; b++) {
            h ^= (u >> (8 * b)) & 0xffu;
            h *= 16777619u;
        }
    }
};

std::string base_name(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Races one case; returns its block of the record.
std::string race_block(const race_case& c) {
    edition = c.rules;
    sim_options o;
    o.track_file = c.track.c_str();
    o.seed = c.seed;
    o.weapons = c.weapons;
    o.car_type = c.car_type;
    o.max_ticks = 40L * 60 * 10;
    std::ostringstream out;
    out << "race " << base_name(c.track) << " " << c.rules->name << " weapons "
        << (c.weapons ? "on" : "off") << " seed " << c.seed << " car " << c.car_type << "\n";
    int status = SIM_OK;
    sim_run* run = sim_begin(o, status);
    if (!run) {
        out << "  refused " << status << "\n";
        return out.str();
    }
    std::vector<std::uint32_t> hashes;
    while (!sim_over(*run)) {
        sim_tick(*run);
        if (run->tick % 100 == 0) {
            position_hash h;
            for (int i = 0; i < o.num_racers; i++) {
                const player& car = run->rs->car[i];
                h.add(car.x);
                h.add(car.y);
                h.add(car.angle);
            }
            hashes.push_back(h.h);
        }
    }
    sim_result r;
    sim_end(run, &r);
    auto row = [&](const char* name, auto value) {
        out << "  " << name;
        for (int i = 0; i < o.num_racers; i++) out << " " << value(i);
        out << "\n";
    };
    out << "  ticks " << r.ticks << " all_finished " << r.all_finished << " game_state "
        << r.game_state << " continue " << r.continue_game << "\n";
    row("order", [&](int i) { return r.finish_order[i]; });
    row("ranking", [&](int i) { return r.ranking[i]; });
    row("points", [&](int i) { return r.points[i]; });
    row("best_lap", [&](int i) { return r.best_lap[i]; });
    row("finish_tick", [&](int i) { return r.finish_tick[i]; });
    for (std::size_t i = 0; i < hashes.size(); i++) {
        if (i % 10 == 0) out << (i ? "\n" : "") << "  hash";
        char hex[12];
        std::snprintf(hex, sizeof hex, " %08x", hashes[i]);
        out << hex;
    }
    out << "\n";
    return out.str();
}

std::vector<race_case> all_cases(const std::vector<std::string>& tracks) {
    std::vector<race_case> cases;
    const edition_rules* editions[2] = {&arcade_edition, &versus_edition};
    for (std::size_t t = 0; t < tracks.size(); t++)
        for (int e = 0; e < 2; e++)
            for (int w = 0; w < 2; w++) {
                unsigned seed = static_cast<unsigned>(1000 + t * 10 + e * 2 + w);
                cases.push_back(
                    {tracks[t], editions[e], w == 1, seed, static_cast<int>(t % 4) + 1});
            }
    return cases;
}

// Splits a record into its race blocks.
std::vector<std::string> blocks_of(const std::string& text) {
    std::vector<std::string> blocks;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("race ", 0) == 0 || blocks.empty()) blocks.emplace_back();
        blocks.back() += line + "\n";
    }
    return blocks;
}

int usage() {
    std::fprintf(stderr, "usage: race_record --write OUT GAME_DIR | --check FILE GAME_DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string mode = argv[1], file = argv[2];
    if (mode != "--write" && mode != "--check") return usage();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    std::vector<std::string> tracks;
    for (int n = 1;; n++) {
        std::string path = std::string(argv[3]) + "/track" + std::to_string(n) + ".map";
        if (!exists(path.c_str())) break;
        tracks.push_back(path);
    }
    if (tracks.empty()) {
        std::fprintf(stderr, "no tracks in %s\n", argv[3]);
        return 2;
    }

    std::string record;
    for (const race_case& c : all_cases(tracks)) record += race_block(c);

    if (mode == "--write") {
        std::ofstream out(file, std::ios::binary);
        out << record;
        return out ? 0 : 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        return 1;
    }
    std::stringstream expected;
    expected << in.rdbuf();
    std::vector<std::string> want = blocks_of(expected.str()), got = blocks_of(record);
    int differing = 0;
    for (std::size_t i = 0; i < want.size() || i < got.size(); i++) {
        const std::string w = i < want.size() ? want[i] : "(missing)\n";
        const std::string g = i < got.size() ? got[i] : "(missing)\n";
        if (w == g) continue;
        if (differing++ == 0)
            std::printf("The races differ from the golden record.\nexpected:\n%sgot:\n%s",
                        w.c_str(), g.c_str());
    }
    if (differing) {
        std::printf(
            "%d of %zu races differ. If the change is meant, regenerate the record with "
            "scripts/golden.sh and say why in the commit message.\n",
            differing, want.size() > got.size() ? want.size() : got.size());
        return 1;
    }
    std::printf("%zu races match the golden record.\n", got.size());
    return 0;
}
END_OF_MAIN()
