// Window-test driver: the real ravix_arcade start-up, then the state loop entered at the race of
// a chosen track, weapons on, the player's car in a chosen colour, so a window test can drive any
// track without winning the ones before it. Run it from a game folder:
//   driver_race_track TRACK COLOUR   race track TRACK; the car's first colour is palette entry
//                                    COLOUR, its second the entry after it
#include <allegro.h>

#include <cstdlib>

#include "arcade/arcade.h"
#include "engine/settings.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    edition = arcade_program.rules;
    int code = front_end_startup(arcade_program);
    if (code != 0) return code;
    level = static_cast<short>(std::atoi(argv[1]));
    color_1 = static_cast<unsigned char>(std::atoi(argv[2]));
    color_2 = static_cast<unsigned char>(color_1 + 1);
    weapons = true;
    game_state = STATE_RACE;
    run_state_loop(arcade_program.screens);
    return 0;
}
END_OF_MAIN()
