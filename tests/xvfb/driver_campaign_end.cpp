// Window-test driver: the real ravix_arcade start-up, then the state loop entered at the result
// screen of a campaign that has just ended with `points` points, so a window test can type a
// high-score name without racing twenty tracks first. Run it from a game folder:
//   driver_campaign_end lost POINTS   out of credits after a failed race (then "TOP RACERS")
//   driver_campaign_end won POINTS    the last track won (then the champion ending)
#include <allegro.h>

#include <cstdlib>
#include <cstring>

#include "arcade/frontend.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "race/race.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    edition = &arcade_edition;
    int code = arcade_startup();
    if (code != 0) return code;
    bool won = std::strcmp(argv[1], "won") == 0;
    racer_info[0].record = std::atoi(argv[2]);
    continue_game = !won;
    credits = won ? 3 : 0;
    level = static_cast<short>(won ? race_track.num_maps : 1);
    game_state = 5;
    run_state_loop();
    return 0;
}
END_OF_MAIN()
