// The names of the front-end states. game_state (engine/settings.h) holds one of them; the race
// sets it when it ends, and each program's screen table (arcade/state_loop.h) runs the screen of
// each state.
#pragma once

// The front-end states that game_state selects; each is one screen routine (the race is state 4).
enum front_end_state : short {
    STATE_NONE = 0,  // runs nothing
    STATE_TITLE = 1,
    STATE_SELECTION = 2,      // car and weapon selection
    STATE_OPERATOR_MENU = 3,  // "Soft Dip"; the options screen in ravix_versus
    STATE_RACE = 4,
    STATE_RESULT = 5,  // result, continue, next track, game over
    STATE_HIGH_SCORES = 6,
    STATE_ENDING = 7,  // champion ending
    STATE_SHUT_DOWN = 8,
    STATE_COUNT = 9
};
