// Window-test driver: the real ravix_arcade start-up, then the state loop entered at the result
// screen after a race, so a window test can reach the campaign's screens without racing twenty
// tracks first. Run it from a game folder:
//   driver_campaign_end lost POINTS      out of credits after a failed race (then "TOP RACERS")
//   driver_campaign_end won POINTS       the last track won (then the champion ending)
//   driver_campaign_end next POINTS      track 1 qualified: points and the next track
//   driver_campaign_end continue POINTS  track 1 not qualified with 3 credits: "CONTINUE??"
#include <allegro.h>

#include <cstdlib>
#include <cstring>

#include "arcade/arcade.h"
#include "engine/map_class.h"
#include "engine/settings.h"
#include "race/race.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    edition = arcade_program.rules;
    int code = front_end_startup(arcade_program);
    if (code != 0) return code;
    const char* mode = argv[1];
    bool won = std::strcmp(mode, "won") == 0;
    bool qualified = won || std::strcmp(mode, "next") == 0;
    racer_info[0].record = std::atoi(argv[2]);
    continue_game = !qualified;
    credits = std::strcmp(mode, "lost") == 0 ? 0 : 3;
    level = static_cast<short>(won ? race_track.num_maps : 1);
    game_state = STATE_RESULT;
    run_state_loop(arcade_program.screens);
    return 0;
}
END_OF_MAIN()
