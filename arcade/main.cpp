// Entry point of ravix_arcade, the one-player arcade edition.
#include <allegro.h>

#include "arcade/frontend.h"
#include "engine/edition.h"

int main() {
    edition = &arcade_edition;
    int code = arcade_startup();
    if (code != 0) return code;
    run_state_loop();
    return 0;
}
END_OF_MAIN()
