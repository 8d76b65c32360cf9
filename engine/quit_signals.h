// Quitting from outside the game: a desktop logging out (SIGHUP, SIGTERM), Ctrl+C or Ctrl+\ in a
// terminal (SIGINT, SIGQUIT) or the window's close button asks the game to shut down as if the
// player had quit, so the campaign's points still reach the high-score table: the frame loop
// ends the current screen at its next pass and the state loop runs shut-down. A second signal
// ends the program at once. A signal the program was started with ignored (nohup, a background
// job) stays ignored. A closed standard output or error (the terminal or pipe gone) does not end
// the game: its messages are dropped.
#pragma once

// Before install_allegro: notes which of the quit signals the program was started with ignored,
// and ignores SIGPIPE.
void note_ignored_quit_signals();
// After install_allegro, whose own handlers for these signals it replaces.
void install_quit_signals();
bool quit_requested();
// What a first signal or the close button does (tests call it directly).
void request_quit();
void clear_quit_request();
