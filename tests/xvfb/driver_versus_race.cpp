// Window-test driver: the real ravix_versus start-up, then the state loop entered at a
// two-player arcade race of a chosen track, each player on his own keys, so a window test can
// reach the split screen without the mode menu and both players' selection. Run it from a game
// folder:
//   driver_versus_race TRACK
#include <allegro.h>

#include <cstdlib>

#include "engine/settings.h"
#include "versus/versus.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    edition = versus_program.rules;
    int code = front_end_startup(versus_program);
    if (code != 0) return code;
    level = static_cast<short>(std::atoi(argv[1]));
    num_human_players = 2;
    super_game_type = 1;
    universal_control = 5;   // player 1's keys
    universal_control2 = 6;  // player 2's keys
    car_type2 = 2;
    game_state = STATE_RACE;
    run_state_loop(versus_program.screens);
    return 0;
}
END_OF_MAIN()
