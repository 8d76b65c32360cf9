// Entry point of ravix_arcade, the one-player arcade edition.
#include <allegro.h>

#include "arcade/arcade.h"

int main() {
    return run_program(arcade_program);
}
END_OF_MAIN()
