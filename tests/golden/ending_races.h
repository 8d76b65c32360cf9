// The golden record's races that end the way the game ends them: play_game itself on the
// off-screen presentation, so each race is judged by the drawing pass's verdict (or ended by a
// key, the demo's clock or a quick race's end), and what it leaves for the front end is recorded.
#pragma once
#include <string>

// Runs every ending race on the tracks in game_dir (the working directory is game_dir while
// they run) and returns their blocks of the record. A race that no longer shows the ending it is
// named for is described in `error`.
std::string ending_races_record(const std::string& game_dir, std::string& error);
