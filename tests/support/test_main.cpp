// Brings Allegro up without a display (memory bitmaps, data files, fonts), draws off screen,
// picks the arcade edition and a fixed random seed, keeps the high-score table the screens save
// in a folder of this process's own, then runs the tests of this program.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/edition.h"
#include "engine/highscores.h"
#include "engine/presentation.h"

namespace {

// Test programs run side by side, and some in the game folder: neither may share a table.
std::string table_folder;
pid_t table_owner = 0;

void remove_table_folder() {
    // A forked child that exits (a death test) leaves the folder to the program.
    if (getpid() != table_owner) return;
    std::error_code ignored;
    std::filesystem::remove_all(table_folder, ignored);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char folder[] = "/tmp/zv_test_table_XXXXXX";
    if (!mkdtemp(folder)) return 2;
    table_folder = folder;
    table_owner = getpid();
    std::atexit(remove_table_folder);
    static const std::string table = table_folder + "/" + SCORES_FILE;
    high_score_file = table.c_str();
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 2;
    set_color_depth(8);
    set_color_conversion(COLORCONV_NONE);
    edition = &arcade_edition;
    presentation = &offscreen_presentation;
    srand(1);
    return RUN_ALL_TESTS();
}
END_OF_MAIN()
