// The high-score table and "scores.scr": seven 16-byte records, best first. Both editions read
// and write the same file, so the format is written out byte by byte rather than as a memory
// image. The reader trusts nothing in the file; the writer never destroys the old table.
#include "engine/highscores.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

SCORES high_scores[NUM_HIGH_SCORES];

namespace {

constexpr int RECORD_SIZE = 16;
constexpr int NAME_FIELD = 12;  // name bytes 0..9 plus the two bytes that follow it
constexpr int SCORE_OFFSET = 12;

const SCORES default_table[NUM_HIGH_SCORES] = {
    {"Vantorra", 199}, {"Ravixv1.1", 180}, {"Quasimo", 150}, {"Tervola", 120},
    {"Dunkirr", 90},   {"Belvane", 60},    {"Orlisk", 30},
};

// Copies at most `max` characters of `src` into `dest` and terminates it.
void copy_name(char* dest, const char* src, int max) {
    int n = 0;
    while (n < max && src[n] != '\0') {
        dest[n] = src[n];
        n++;
    }
    dest[n] = '\0';
}

void decode_record(const unsigned char* rec, SCORES& entry) {
    // The name ends at the first zero within its 12 bytes; with none it is cut at 11.
    int n = 0;
    while (n < NAME_FIELD - 1 && rec[n] != 0) n++;
    std::memcpy(entry.name, rec, n);
    entry.name[n] = '\0';
    unsigned int v = static_cast<unsigned int>(rec[SCORE_OFFSET]) |
                     static_cast<unsigned int>(rec[SCORE_OFFSET + 1]) << 8 |
                     static_cast<unsigned int>(rec[SCORE_OFFSET + 2]) << 16 |
                     static_cast<unsigned int>(rec[SCORE_OFFSET + 3]) << 24;
    entry.score = static_cast<int>(v);
}

void encode_record(const SCORES& entry, unsigned char* rec) {
    std::memset(rec, 0, RECORD_SIZE);
    int n = 0;
    while (n < HIGH_SCORE_NAME_MAX && entry.name[n] != '\0') {
        rec[n] = static_cast<unsigned char>(entry.name[n]);
        n++;
    }
    unsigned int v = static_cast<unsigned int>(entry.score);
    for (int b = 0; b < 4; b++) rec[SCORE_OFFSET + b] = static_cast<unsigned char>(v >> (8 * b));
}

}  // namespace

bool load_highscores(const char* file) {
    FILE* f = std::fopen(file, "rb");
    if (!f) return false;
    // A directory opens for reading on some systems but holds no table: treat it as unreadable.
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        return false;
    }
    unsigned char rec[RECORD_SIZE];
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        if (std::fread(rec, 1, RECORD_SIZE, f) != RECORD_SIZE) break;  // rest keep their values
        decode_record(rec, high_scores[i]);
    }
    std::fclose(f);
    return true;
}

bool save_highscores(const char* file) {
    unsigned char image[RECORD_SIZE * NUM_HIGH_SCORES];
    for (int i = 0; i < NUM_HIGH_SCORES; i++)
        encode_record(high_scores[i], image + i * RECORD_SIZE);

    // Write beside the old file and rename over it, so a failed write leaves the old table.
    std::string tmp = std::string(file) + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(image, 1, sizeof image, f) == sizeof image;
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(tmp.c_str(), file) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

void create_highscores() {
    for (int i = 0; i < NUM_HIGH_SCORES; i++) high_scores[i] = default_table[i];
}

bool compare_new_entry(int score) {
    return score > high_scores[NUM_HIGH_SCORES - 1].score;
}

void update_highscores(const char* name, int score) {
    int row = 0;
    while (row < NUM_HIGH_SCORES && high_scores[row].score >= score) row++;
    if (row == NUM_HIGH_SCORES) return;
    for (int i = NUM_HIGH_SCORES - 1; i > row; i--) high_scores[i] = high_scores[i - 1];
    copy_name(high_scores[row].name, name, HIGH_SCORE_NAME_MAX);
    high_scores[row].score = score;
}
