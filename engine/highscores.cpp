// Placeholder: the high-score table is being written.
#include "engine/highscores.h"

SCORES high_scores[NUM_HIGH_SCORES];

bool load_highscores(const char*) { return false; }
bool save_highscores(const char*) { return false; }
void create_highscores() {}
bool compare_new_entry(int) { return false; }
void update_highscores(const char*, int) {}
