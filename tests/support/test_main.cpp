// Brings Allegro up without a display (memory bitmaps, data files, fonts), draws off screen,
// picks the arcade edition and a fixed random seed, then runs the tests of this program.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/edition.h"
#include "engine/presentation.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    edition = &arcade_edition;
    presentation = &offscreen_presentation;
    srand(1);
    return RUN_ALL_TESTS();
}
END_OF_MAIN()
