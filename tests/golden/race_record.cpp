// The golden race record: fixed seeds raced headless on every shipped track, under both
// editions' rules, with weapons off and on, and a two-player race of the versus edition whose
// two human cars follow a fixed input script. Per race it writes the ticks, the finishing order,
// rankings, points, every car's best lap and a hash of all cars' positions every 100 ticks, so
// that any change to race behaviour, however small, shows up as a difference. Those races run
// until every car is in and never reach the verdict; the ending races after them
// (ending_races.h) are ended by the game's own loop and drawing pass, by a key or by the demo's
// clock, and pin what a race leaves for the front end.
//   race_record --write OUT GAME_DIR   writes the record
//   race_record --check FILE GAME_DIR  races again and compares; exit 1 and the first
//                                      differing race when they differ
// The tracks are GAME_DIR/track1.map, track2.map ... up to the first number that is missing.
// A change that alters race behaviour on purpose regenerates the record (scripts/golden.sh).
#include <allegro.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/edition.h"
#include "race/checkpoints.h"
#include "race/simulation.h"
#include "ending_races.h"

namespace {

struct race_case {
    std::string track;  // file name as given
    const edition_rules* rules;
    bool weapons;
    unsigned seed;
    int car_type;
    bool two_humans = false;  // cars 0 and 1 driven by the input script
};

// The input script of the human cars: accelerate, steer for the next gate (a dead zone of a few
// heading units each side), and use the held item now and then. A finished human car is driven
// by the CPU (its controller is no longer the script's).
void script_inputs(race_state& rs, long tick) {
    for (int h = 0; h < 2; h++) {
        controller& c = rs.player_controller[h];
        if (c.control_type != 0) continue;
        const player& car = rs.car[h];
        int tx = 0, ty = 0;
        next_target(rs, h, tx, ty);
        const double turn = std::atan2(tx - car.x, car.y - ty) * 128.0 / 3.14159265358979;
        const int dir = (static_cast<int>(std::lround(turn)) + 256) % 256;
        const int diff = ((dir - car.angle) % 256 + 256 + 128) % 256 - 128;
        const int dead_zone = h == 0 ? 6 : 10;
        c.GO_UP = c.GO_DOWN = 0;
        c.GO_LEFT = diff < -dead_zone;
        c.GO_RIGHT = diff > dead_zone;
        c.BUTTON1 = 1;
        c.BUTTON2 = tick % 400 == 399 - 50 * h;
    }
}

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
    if (c.two_humans) {
        o.human_players = 2;
        o.cpu_player = false;
        o.car_type2 = c.car_type % 4 + 1;
    }
    std::ostringstream out;
    out << "race " << base_name(c.track) << " " << c.rules->name << " weapons "
        << (c.weapons ? "on" : "off") << " seed " << c.seed << " car " << c.car_type
        << (c.two_humans ? " two humans" : "") << "\n";
    int status = SIM_OK;
    sim_run* run = sim_begin(o, status);
    if (!run) {
        out << "  refused " << status << "\n";
        return out.str();
    }
    std::vector<std::uint32_t> hashes;
    while (!sim_over(*run)) {
        if (c.two_humans) script_inputs(*run->rs, run->tick);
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
    for (std::size_t t = 0; t < tracks.size(); t++) {
        const int car_type = static_cast<int>(t % 4) + 1;
        for (int e = 0; e < 2; e++)
            for (int w = 0; w < 2; w++) {
                unsigned seed = static_cast<unsigned>(1000 + t * 10 + e * 2 + w);
                cases.push_back({tracks[t], editions[e], w == 1, seed, car_type});
            }
        cases.push_back({tracks[t], &versus_edition, t % 2 == 0,
                         static_cast<unsigned>(1000 + t * 10 + 5), car_type, true});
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
    std::string lost_ending;
    record += ending_races_record(argv[3], lost_ending);
    if (!lost_ending.empty()) {
        std::printf("%s", lost_ending.c_str());
        return 1;
    }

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
    // Races are matched by their first line, so a race added or removed shows as such.
    auto by_header = [](const std::vector<std::string>& blocks) {
        std::map<std::string, std::string> m;
        for (const std::string& b : blocks) m[b.substr(0, b.find('\n'))] = b;
        return m;
    };
    const std::vector<std::string> got = blocks_of(record);
    const auto want = by_header(blocks_of(expected.str())), have = by_header(got);
    int differing = 0;
    auto report = [&](const std::string& w, const std::string& g) {
        if (differing++ == 0)
            std::printf("The races differ from the golden record.\nexpected:\n%sgot:\n%s",
                        w.c_str(), g.c_str());
    };
    for (const auto& [header, block] : want) {
        auto it = have.find(header);
        if (it == have.end())
            report(block, "(not raced)\n");
        else if (it->second != block)
            report(block, it->second);
    }
    for (const auto& [header, block] : have)
        if (!want.count(header)) report("(not in the record)\n", block);
    if (differing) {
        std::printf(
            "%d races differ. If the change is meant, regenerate the record with "
            "scripts/golden.sh and say why in the commit message.\n",
            differing);
        return 1;
    }
    std::printf("%zu races match the golden record.\n", got.size());
    return 0;
}
END_OF_MAIN()
