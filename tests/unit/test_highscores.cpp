// The high-score table: qualification, insertion, and "scores.scr" read back whatever is on disk.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/highscores.h"
#include "tests/support/fixtures.h"

namespace {

std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// One record: name bytes as given (padded with `pad`), then the score little-endian.
std::vector<unsigned char> record(const std::string& name, int score, unsigned char pad = 0) {
    std::vector<unsigned char> r(16, pad);
    for (size_t i = 0; i < name.size() && i < 12; i++) r[i] = name[i];
    unsigned v = static_cast<unsigned>(score);
    for (int b = 0; b < 4; b++) r[12 + b] = (v >> (8 * b)) & 0xff;
    return r;
}

std::vector<std::string> names() {
    std::vector<std::string> n;
    for (const SCORES& s : high_scores) n.push_back(s.name);
    return n;
}

}  // namespace

TEST(high_scores, compare_new_entry_is_strictly_above_the_last_row) {
    create_highscores();
    EXPECT_FALSE(compare_new_entry(30));
    EXPECT_TRUE(compare_new_entry(31));
}

TEST(high_scores, update_puts_the_entry_below_equal_scores) {
    struct {
        int score;
        int row;  // -1: the table is unchanged
    } cases[] = {{200, 0}, {199, 1}, {150, 3}, {31, 6}, {30, -1}, {-5, -1}};
    for (auto c : cases) {
        create_highscores();
        auto before = names();
        update_highscores("ACE", c.score);
        if (c.row < 0) {
            EXPECT_EQ(names(), before) << c.score;
            continue;
        }
        EXPECT_STREQ(high_scores[c.row].name, "ACE") << c.score;
        EXPECT_EQ(high_scores[c.row].score, c.score);
        // Rows above stay, rows below move down one, the old last row drops out.
        for (int i = 0; i < c.row; i++) EXPECT_EQ(high_scores[i].name, before[i]);
        for (int i = c.row + 1; i < NUM_HIGH_SCORES; i++)
            EXPECT_EQ(high_scores[i].name, before[i - 1]);
    }
}

TEST(high_scores, entered_names_are_cut_at_ten_characters) {
    create_highscores();
    update_highscores("ABCDEFGHIJKLMNOP", 500);
    EXPECT_STREQ(high_scores[0].name, "ABCDEFGHIJ");
}

TEST(high_scores, save_writes_the_documented_layout) {
    std::string dir = scratch_dir("hs_layout");
    std::string file = dir + "/scores.scr";
    create_highscores();
    ASSERT_TRUE(save_highscores(file.c_str()));
    auto bytes = read_file(file);
    ASSERT_EQ(bytes.size(), 112u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&bytes[16])), "Ravixv1.1");
    EXPECT_EQ(bytes[28] | bytes[29] << 8 | bytes[30] << 16 | bytes[31] << 24, 180);
    // Nothing but the file itself is left in the folder.
    struct stat st;
    EXPECT_NE(stat((file + ".tmp").c_str(), &st), 0);
}

TEST(high_scores, ten_character_name_survives_a_round_trip) {
    std::string file = scratch_dir("hs_round") + "/scores.scr";
    create_highscores();
    update_highscores("TENLETTERS", 1000);
    high_scores[6].score = -7;
    ASSERT_TRUE(save_highscores(file.c_str()));
    create_highscores();
    ASSERT_TRUE(load_highscores(file.c_str()));
    EXPECT_STREQ(high_scores[0].name, "TENLETTERS");
    EXPECT_EQ(high_scores[0].score, 1000);
    EXPECT_EQ(high_scores[6].score, -7);
}

TEST(high_scores, load_trusts_nothing_in_the_file) {
    std::string file = scratch_dir("hs_load") + "/scores.scr";
    auto records = [](int n) {
        std::vector<unsigned char> bytes;
        for (int i = 0; i < n; i++) {
            auto r = record("R" + std::to_string(i), 100 - i);
            bytes.insert(bytes.end(), r.begin(), r.end());
        }
        return bytes;
    };
    auto one_and_half = records(2);
    one_and_half.resize(24);
    struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* first_name;
        int first_score;
        int rows_read;  // the rows after these keep what they held
    } cases[] = {
        {"eleven characters, zero in byte 11", record("ELEVENCHARS", 77), "ELEVENCHARS", 77, 1},
        {"no zero in the name bytes", record("TWELVECHARSX", 5, 'Z'), "TWELVECHARS", 5, 1},
        {"empty file", {}, "keep", 1, 0},
        {"one record and a half", one_and_half, "R0", 100, 1},
        {"more than seven records", records(9), "R0", 100, 7},
    };
    for (auto& c : cases) {
        for (SCORES& s : high_scores) s = SCORES{"keep", 1};
        write_file(file, c.bytes);
        EXPECT_TRUE(load_highscores(file.c_str())) << c.what;
        EXPECT_STREQ(high_scores[0].name, c.first_name) << c.what;
        EXPECT_EQ(high_scores[0].score, c.first_score) << c.what;
        for (int i = 1; i < NUM_HIGH_SCORES; i++)
            EXPECT_EQ(std::string(high_scores[i].name) == "keep", i >= c.rows_read)
                << c.what << " row " << i;
    }
}

TEST(high_scores, missing_file_or_directory_is_not_loaded) {
    std::string dir = scratch_dir("hs_missing");
    create_highscores();
    EXPECT_FALSE(load_highscores((dir + "/none.scr").c_str()));
    std::string as_dir = dir + "/scores.scr";
    mkdir(as_dir.c_str(), 0755);
    EXPECT_FALSE(load_highscores(as_dir.c_str()));
    EXPECT_STREQ(high_scores[0].name, "Vantorra");
}

TEST(high_scores, failed_save_keeps_the_old_file) {
    std::string dir = scratch_dir("hs_fail");
    std::string file = dir + "/scores.scr";
    create_highscores();
    ASSERT_TRUE(save_highscores(file.c_str()));
    auto old_bytes = read_file(file);
    // The temporary file cannot be created: the save fails and the old table stays on disk.
    mkdir((file + ".tmp").c_str(), 0755);
    update_highscores("NEW", 999);
    EXPECT_FALSE(save_highscores(file.c_str()));
    EXPECT_EQ(read_file(file), old_bytes);
    // A folder where the file should be cannot be replaced either.
    std::string blocked = dir + "/blocked.scr";
    mkdir(blocked.c_str(), 0755);
    std::ofstream(blocked + "/inside");
    EXPECT_FALSE(save_highscores(blocked.c_str()));
    struct stat st;
    EXPECT_NE(stat((blocked + ".tmp").c_str(), &st), 0) << "temporary file left behind";
}
