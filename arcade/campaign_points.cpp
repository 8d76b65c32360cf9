// The campaign's points and the high-score table: which points are already in the table, the
// entries shut-down makes for a campaign cut short, and saving the table as soon as it changes.
// Every racer's points go in at most once: an entry made at the end of a campaign, or a CPU
// racer's entry after a race, is not made again when the program is then quit (by a signal or
// the window's close button on "TOP RACERS" or the ending), and a quit without a race of a
// campaign (from the title, or after a demo race) enters nothing.
#include <cstdio>

#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/highscores.h"
#include "engine/settings.h"
#include "race/race.h"

namespace {

// Per racer: the points that are in the table or have had their chance to go in.
int settled[MAX_CARS] = {};

}  // namespace

void forget_settled_points() {
    for (int& s : settled) s = 0;
}

void settle_points(int racer) {
    if (racer >= 0 && racer < MAX_CARS) settled[racer] = racer_info[racer].record;
}

void settle_campaign() {
    for (int x = 0; x < MAX_CARS; x++) settle_points(x);
}

bool enter_cpu_points(int racer) {
    const int points = racer_info[racer].record;
    const bool entered = points > settled[racer] && compare_new_entry(points);
    if (entered) {
        char name[16];
        std::snprintf(name, sizeof name, "Cpu %d", racer);
        update_highscores(name, points);
    }
    settle_points(racer);
    return entered;
}

void enter_unsettled_points() {
    const int points = racer_info[0].record;
    if (points > settled[0] && compare_new_entry(points)) update_highscores("Player 1", points);
    settle_points(0);
    // With two human players the second one's points are not entered here.
    for (int x = num_human_players; x < num_racers && x < MAX_CARS; x++) enter_cpu_points(x);
}

void save_table() {
    save_highscores(high_score_file);
}
