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

// The file the front end keeps the table in: SCORES_FILE in the working directory. Tests point it
// at a folder of their own.
extern const char* high_score_file;

// Reads the table. False, with the table unchanged, when there is no table to read: the file is
// missing or not a regular file, cannot be read, or is a link to a file that is not a table
// (each but the first said on standard error). What it repairs in a damaged table it says there.
bool load_highscores(const char* file);
// Writes the table, merged with what another program running in the same folder has saved
// since this one last read or wrote the file: the rows it added go in too, best seven kept.
// The file is re-read under an advisory lock on its folder and replaced whole; on a full disk
// its 112 bytes are rewritten in place. A file that cannot be read, or a link to a file that is
// not a table, is not written. Every failure is said on standard error.
bool save_highscores(const char* file);
// Start-up: removes the temporary copies of the table that saves cut short by a kill left
// beside it (only this program's: its own files, named as a save names them, of table size).
void remove_stale_table_copies(const char* file);
// The default table; also what the program starts from when there is no file.
void create_highscores();
bool compare_new_entry(int score);
void update_highscores(const char* name, int score);
