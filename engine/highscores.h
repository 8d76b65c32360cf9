// The table of the seven best campaign scores and its file "scores.scr" (7 records of 16 bytes:
// name in bytes 0..11, little-endian score in bytes 12..15).
#pragma once

constexpr const char* SCORES_FILE = "scores.scr";  // in the working directory
constexpr int NUM_HIGH_SCORES = 7;
constexpr int HIGH_SCORE_NAME_MAX = 10;  // characters a player can enter

struct SCORES {
    char name[12] = {};  // always zero-terminated; up to 11 characters read from a file
    int score = 0;
};

extern SCORES high_scores[NUM_HIGH_SCORES];

bool load_highscores(const char* file);
bool save_highscores(const char* file);
void create_highscores();
bool compare_new_entry(int score);
void update_highscores(const char* name, int score);
