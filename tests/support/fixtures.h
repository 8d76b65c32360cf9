// Helpers shared by the unit tests: paths of the game folder, scratch folders.
#pragma once
#include <string>

// Path of a file in the built game folder (data files, tracks).
std::string game_path(const std::string& name);
// A fresh empty folder under the test's working directory; removed and re-made on each call.
std::string scratch_dir(const std::string& name);
