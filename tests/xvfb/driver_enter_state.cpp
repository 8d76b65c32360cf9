// Window-test driver: the real ravix_arcade start-up, then the state loop entered at a chosen
// state, after a data file has been damaged behind the game's back. Run it from a game folder:
//   driver_enter_state STATE [FILE]
// With FILE, once start-up has loaded everything, FILE.later (prepared by the test) replaces
// FILE, or FILE is removed when there is no FILE.later; the state then loads it again.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "arcade/arcade.h"
#include "engine/settings.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return 2;
    edition = arcade_program.rules;
    int code = front_end_startup(arcade_program);
    if (code != 0) return code;
    if (argc == 3) {
        const std::string later = std::string(argv[2]) + ".later";
        if (std::rename(later.c_str(), argv[2]) != 0) std::remove(argv[2]);
    }
    game_state = static_cast<short>(std::atoi(argv[1]));
    run_state_loop(arcade_program.screens);
    return 0;
}
END_OF_MAIN()
