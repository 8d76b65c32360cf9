// Entry point of ravix_versus, the two-player edition.
#include <allegro.h>

#include "versus/versus.h"

int main() {
    return run_program(versus_program);
}
END_OF_MAIN()
