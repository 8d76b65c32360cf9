// Paths of the built game folder and scratch folders for the unit tests.
#include "tests/support/fixtures.h"

#include <filesystem>

std::string game_path(const std::string& name) {
    return std::string(ZV_GAME_DIR) + "/" + name;
}

std::string scratch_dir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p = fs::current_path() / "scratch" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}
