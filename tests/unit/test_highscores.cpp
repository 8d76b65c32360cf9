// The high-score table: qualification, insertion, "scores.scr" read back whatever is on disk and
// repairs said, saves that keep how the operator set the table up (links, permissions, read-only
// folders, a full disk) and what another program saved meanwhile, and the clean-up at start-up.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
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

// The old table the save cases start from, `size` bytes of it (a shorter or longer file), and
// the new one they save.
std::vector<unsigned char> old_bytes(size_t size) {
    std::vector<unsigned char> bytes;
    for (int i = 0; bytes.size() < size; i++) {
        auto r = record("OLD" + std::to_string(i), 50 - i);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    bytes.resize(size);
    return bytes;
}

std::vector<unsigned char> new_bytes() {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        auto r = record("NEW", 700 - i);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    return bytes;
}

std::vector<std::string> folder_entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

constexpr int PLAYER_UID = 65534;  // "nobody"

// Runs `body` in a child process and returns what it returns (-1 if the child did not finish).
// `file_limit` caps the size of any file it writes (a write past it fails instead of raising
// SIGXFSZ). With `as_player`, a child of root first becomes the unprivileged player.
int in_child(const std::function<int()>& body, long file_limit, bool as_player) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (as_player && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(PLAYER_UID) != 0 || setuid(PLAYER_UID) != 0))
            _exit(100);
        umask(022);
        if (file_limit > 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit = {static_cast<rlim_t>(file_limit), static_cast<rlim_t>(file_limit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(101);
        }
        const int result = body();
        std::fflush(nullptr);
        _exit(result);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    const int code = WEXITSTATUS(status);
    return code >= 100 ? -1 : code;
}

// A scratch folder under /tmp that the player's process can make its case folders in (the
// build folder may not be reachable for it); removed with everything in it.
struct player_folder {
    std::string path;
    player_folder() {
        char name[] = "/tmp/zv_scores_XXXXXX";
        if (mkdtemp(name) && chmod(name, 0777) == 0) path = name;
    }
    ~player_folder() {
        if (path.empty()) return;
        // Read-only case folders must be opened up before their files can go.
        for (const auto& e : std::filesystem::recursive_directory_iterator(path))
            if (std::filesystem::is_directory(e.symlink_status())) chmod(e.path().c_str(), 0755);
        std::filesystem::remove_all(path);
    }
    bool ok() const { return !path.empty(); }
};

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
    EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"scores.scr"});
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
    // The new table cannot be written whole (the file size limit stops it at 50 bytes): the
    // save fails and the old table stays on disk, with no temporary file beside it.
    update_highscores("NEW", 999);
    EXPECT_EQ(in_child([&] { return save_highscores(file.c_str()); }, 50, false), 0);
    EXPECT_EQ(read_file(file), old_bytes);
    EXPECT_EQ(folder_entries(dir), std::vector<std::string>{"scores.scr"});
    // A folder where the file should be cannot be replaced either.
    std::string blocked = dir + "/blocked.scr";
    mkdir(blocked.c_str(), 0755);
    std::ofstream(blocked + "/inside");
    EXPECT_FALSE(save_highscores(blocked.c_str()));
    EXPECT_EQ(folder_entries(dir), (std::vector<std::string>{"blocked.scr", "scores.scr"}))
        << "temporary file left behind";
}

TEST(high_scores, load_opens_only_regular_files) {
    const std::string dir = scratch_dir("hs_kinds");
    write_file(dir + "/real.scr", record("LINKED", 42));
    ASSERT_EQ(symlink("real.scr", (dir + "/link.scr").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "/pipe.scr").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir + "/folder.scr").c_str(), 0755), 0);
    ASSERT_EQ(symlink("/dev/zero", (dir + "/zero.scr").c_str()), 0);
    struct {
        const char* file;
        bool loaded;
    } cases[] = {
        {"none.scr", false},
        // A pipe used to block the start-up until a writer came; a device or a folder holds no
        // table. They count as missing.
        {"pipe.scr", false},
        {"folder.scr", false},
        {"zero.scr", false},
        {"link.scr", true},
    };
    for (auto& c : cases) {
        create_highscores();
        EXPECT_EQ(load_highscores((dir + "/" + c.file).c_str()), c.loaded) << c.file;
        EXPECT_STREQ(high_scores[0].name, c.loaded ? "LINKED" : "Vantorra") << c.file;
    }
}

// What a save does with each way the table can be set up on disk. Each case is set up and
// saved by a player's process: when the tests run as root, whose writes no permission bit
// stops, that is the unprivileged user "nobody".
TEST(high_scores, save_keeps_the_operators_intent) {
    enum table_state { NO_FILE, OLD_TABLE, NEW_TABLE };
    struct save_case {
        const char* what;
        std::function<void(const std::string& dir)> setup;  // makes dir/scores.scr
        bool saved;
        const char* table;  // the file that holds the table, in dir
        table_state state;
        mode_t mode;              // of that file; 0: not checked
        const char* stderr_says;  // nullptr: nothing on standard error
        long file_limit;          // bytes a process may write to a file; 0: no limit
    };
    const auto old_table = [](const std::string& path, size_t size = 112, mode_t mode = 0644) {
        write_file(path, old_bytes(size));
        chmod(path.c_str(), mode);
    };
    const save_case cases[] = {
        {"no table yet", [](const std::string&) {}, true, "scores.scr", NEW_TABLE, 0644, nullptr,
         0},
        {"old table: replaced, its permissions kept",
         [&](const std::string& d) { old_table(d + "/scores.scr", 112, 0640); }, true, "scores.scr",
         NEW_TABLE, 0640, nullptr, 0},
        {"link: the table it names is updated",
         [&](const std::string& d) {
             mkdir((d + "/tables").c_str(), 0755);
             old_table(d + "/tables/real.scr");
             symlink("tables/real.scr", (d + "/scores.scr").c_str());
         },
         true, "tables/real.scr", NEW_TABLE, 0644, nullptr, 0},
        {"absolute link to a link",
         [&](const std::string& d) {
             old_table(d + "/real.scr");
             symlink("real.scr", (d + "/middle.scr").c_str());
             symlink((d + "/middle.scr").c_str(), (d + "/scores.scr").c_str());
         },
         true, "real.scr", NEW_TABLE, 0644, nullptr, 0},
        {"link to no file yet: made where it points",
         [](const std::string& d) {
             mkdir((d + "/tables").c_str(), 0755);
             symlink("tables/new.scr", (d + "/scores.scr").c_str());
         },
         true, "tables/new.scr", NEW_TABLE, 0644, nullptr, 0},
        {"link to itself",
         [](const std::string& d) { symlink("scores.scr", (d + "/scores.scr").c_str()); }, false,
         nullptr, NO_FILE, 0, "links do not end", 0},
        {"read-only table in a writable folder",
         [&](const std::string& d) { old_table(d + "/scores.scr", 112, 0444); }, false,
         "scores.scr", OLD_TABLE, 0444, "read-only", 0},
        {"writable table in a read-only folder: written in place",
         [&](const std::string& d) {
             old_table(d + "/scores.scr");
             chmod(d.c_str(), 0555);
         },
         true, "scores.scr", NEW_TABLE, 0644, nullptr, 0},
        {"long table in a read-only folder: written in place and cut to 112 bytes",
         [&](const std::string& d) {
             old_table(d + "/scores.scr", 200);
             chmod(d.c_str(), 0555);
         },
         true, "scores.scr", NEW_TABLE, 0644, nullptr, 0},
        {"no table in a read-only folder", [](const std::string& d) { chmod(d.c_str(), 0555); },
         false, "scores.scr", NO_FILE, 0, "folder is not writable", 0},
        {"read-only table in a read-only folder",
         [&](const std::string& d) {
             old_table(d + "/scores.scr", 112, 0444);
             chmod(d.c_str(), 0555);
         },
         false, "scores.scr", OLD_TABLE, 0444, "read-only", 0},
        {"pipe", [](const std::string& d) { mkfifo((d + "/scores.scr").c_str(), 0644); }, false,
         nullptr, NO_FILE, 0, "not a regular file", 0},
        {"folder", [](const std::string& d) { mkdir((d + "/scores.scr").c_str(), 0755); }, false,
         nullptr, NO_FILE, 0, "not a regular file", 0},
        {"link to /dev/null",
         [](const std::string& d) { symlink("/dev/null", (d + "/scores.scr").c_str()); }, false,
         nullptr, NO_FILE, 0, "not a regular file", 0},
        {"a write that fails: the old table stays",
         [&](const std::string& d) { old_table(d + "/scores.scr"); }, false, "scores.scr",
         OLD_TABLE, 0644, "not saved", 50},
        {"a write in place that fails: the old bytes are put back",
         [&](const std::string& d) {
             old_table(d + "/scores.scr", 16);
             chmod(d.c_str(), 0555);
         },
         false, "scores.scr", OLD_TABLE, 0644, "not saved", 50},
    };
    player_folder base;
    ASSERT_TRUE(base.ok()) << "no scratch folder under /tmp";
    if (geteuid() == 0) std::printf("running the cases as the unprivileged user %d\n", PLAYER_UID);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const save_case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string dir = base.path + "/" + std::to_string(i);
        // The old table, the setup and the save, all in the player's process.
        ::testing::internal::CaptureStderr();
        const int saved = in_child(
            [&] {
                if (mkdir(dir.c_str(), 0755) != 0) return 2;
                c.setup(dir);
                for (int r = 0; r < NUM_HIGH_SCORES; r++) high_scores[r] = SCORES{"NEW", 700 - r};
                return save_highscores((dir + "/scores.scr").c_str()) ? 1 : 0;
            },
            c.file_limit, true);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(saved, -1) << "the player's process did not run";
        ASSERT_NE(saved, 2) << "no case folder";
        EXPECT_EQ(saved == 1, c.saved);
        if (c.stderr_says)
            EXPECT_NE(said.find(c.stderr_says), std::string::npos) << "said: " << said;
        else
            EXPECT_EQ(said, "");
        if (c.table) {
            const std::string table = dir + "/" + c.table;
            struct stat st;
            EXPECT_EQ(lstat(table.c_str(), &st) == 0, c.state != NO_FILE);
            if (c.state == OLD_TABLE) {
                EXPECT_EQ(read_file(table), old_bytes(st.st_size));
            }
            if (c.state == NEW_TABLE) {
                EXPECT_EQ(read_file(table), new_bytes());
            }
            if (c.mode && c.state != NO_FILE) {
                EXPECT_EQ(st.st_mode & 07777, c.mode);
            }
        }
        // Links stay links, pipes stay pipes; nothing is left beside the table.
        struct stat st;
        if (lstat((dir + "/scores.scr").c_str(), &st) == 0 && !c.saved) {
            EXPECT_FALSE(S_ISREG(st.st_mode) && c.state == NO_FILE);
        }
        for (const std::string& name : folder_entries(dir))
            EXPECT_EQ(name.find(".scr."), std::string::npos) << "left behind: " << name;
    }
}

namespace {

// The rows of a table file, as "NAME SCORE".
std::vector<std::string> rows_of(const std::string& file) {
    const auto bytes = read_file(file);
    std::vector<std::string> rows;
    for (size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        const std::string name(reinterpret_cast<const char*>(&bytes[at]),
                               strnlen(reinterpret_cast<const char*>(&bytes[at]), 12));
        const int score =
            bytes[at + 12] | bytes[at + 13] << 8 | bytes[at + 14] << 16 | bytes[at + 15] << 24;
        rows.push_back(name + " " + std::to_string(score));
    }
    return rows;
}

// Waits for one byte on `fd` (another process's go-ahead).
void wait_for(int fd) {
    char c;
    while (read(fd, &c, 1) < 0 && errno == EINTR) {
    }
}

}  // namespace

// Two programs in one folder (a second instance, or ravix_versus beside ravix_arcade) both read
// the table at start-up. Each enters a score and saves at once; the one that started first also
// saves again when it quits, after the other's save. Whichever order they save in, both entries
// are kept, once each, and each program's table shows the other's entry after its save.
TEST(high_scores, a_save_keeps_what_another_program_saved) {
    const std::vector<std::string> want = {"ACE 250",   "Vantorra 199", "Ravixv1.1 180",
                                           "BEE 170",   "Quasimo 150",  "Tervola 120",
                                           "Dunkirr 90"};
    for (bool ace_first : {true, false}) {
        SCOPED_TRACE(ace_first ? "ACE saves first" : "BEE saves first");
        const std::string file = scratch_dir("hs_merge") + "/scores.scr";
        create_highscores();
        ASSERT_TRUE(save_highscores(file.c_str()));
        ASSERT_TRUE(load_highscores(file.c_str()));
        int first_done[2], second_done[2];
        ASSERT_EQ(pipe(first_done), 0);
        ASSERT_EQ(pipe(second_done), 0);
        // Each program: its entry and save, then (the first only) a save at quit. Exit code 0
        // when its own table then holds both entries.
        auto program = [&](const char* name, int score, bool first) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid != 0) return pid;
            if (!first) wait_for(first_done[0]);
            update_highscores(name, score);
            bool ok = save_highscores(file.c_str());
            if (write(first ? first_done[1] : second_done[1], "x", 1) != 1) _exit(3);
            if (first) {
                wait_for(second_done[0]);
                ok = ok && save_highscores(file.c_str());
            }
            bool both = true;
            for (const char* n : {"ACE", "BEE"}) {
                int seen = 0;
                for (const SCORES& s : high_scores) seen += std::string(s.name) == n;
                both = both && seen == 1;
            }
            _exit(ok ? (both || !first ? 0 : 2) : 1);
        };
        const pid_t a = program("ACE", 250, ace_first);
        const pid_t b = program("BEE", 170, !ace_first);
        for (pid_t p : {a, b}) {
            int status = 0;
            ASSERT_EQ(waitpid(p, &status, 0), p);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "program " << (p == a ? "ACE" : "BEE") << " status " << status;
        }
        for (int fd : {first_done[0], first_done[1], second_done[0], second_done[1]}) close(fd);
        EXPECT_EQ(rows_of(file), want);
    }
}

// Six programs save at the same moment: the lock on the folder lets one at a time re-read and
// replace the table, so no entry is lost.
TEST(high_scores, saves_at_the_same_moment_lose_nothing) {
    constexpr int programs = 6;
    for (int round = 0; round < 5; round++) {
        const std::string file = scratch_dir("hs_together") + "/scores.scr";
        create_highscores();
        ASSERT_TRUE(save_highscores(file.c_str()));
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> pids;
        for (int i = 0; i < programs; i++) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                wait_for(go[0]);
                update_highscores(("P" + std::to_string(i)).c_str(), 300 + i);
                _exit(save_highscores(file.c_str()) ? 0 : 1);
            }
            pids.push_back(pid);
        }
        ASSERT_EQ(write(go[1], std::string(programs, 'x').data(), programs), programs);
        for (pid_t p : pids) {
            int status = 0;
            ASSERT_EQ(waitpid(p, &status, 0), p);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        close(go[0]);
        close(go[1]);
        EXPECT_EQ(rows_of(file), (std::vector<std::string>{"P5 305", "P4 304", "P3 303", "P2 302",
                                                           "P1 301", "P0 300", "Vantorra 199"}))
            << "round " << round;
    }
}

// "scores.scr" as a link to a file that is no table (ln -s track1.map scores.scr) is neither read
// as one nor written: both stay as they are, and the player is told why.
TEST(high_scores, a_link_to_a_file_that_is_no_table_is_left_alone) {
    std::vector<unsigned char> track = {'r', 'a', 'c', 'e', 'r', '2', 0, 1, 0, 0, 0};
    for (int i = 0; i < 400; i++) track.push_back(static_cast<unsigned char>(1 + i % 36));
    const std::string text = "laps=3\nracers=6\nmusic=on\n";
    std::vector<unsigned char> padded_table = old_bytes(112);
    padded_table.resize(200, 0);
    std::vector<unsigned char> table_and_more = old_bytes(112);
    table_and_more.push_back('x');
    struct {
        const char* what;
        std::vector<unsigned char> target;
        bool is_table;
    } cases[] = {
        {"a track", track, false},
        {"a text file", std::vector<unsigned char>(text.begin(), text.end()), false},
        {"a text of a few letters", {'h', 'e', 'l', 'l', 'o'}, false},
        {"a table followed by something else", table_and_more, false},
        {"a table followed by zeros", padded_table, true},
        {"an empty file", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = scratch_dir("hs_link_target");
        write_file(dir + "/target", c.target);
        ASSERT_EQ(symlink("target", (dir + "/scores.scr").c_str()), 0);
        const std::string link = dir + "/scores.scr";
        create_highscores();
        ::testing::internal::CaptureStderr();
        const bool loaded = load_highscores(link.c_str());
        update_highscores("NEW", 700);
        const bool saved = save_highscores(link.c_str());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(saved, c.is_table);
        struct stat st;
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
        if (c.is_table) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(rows_of(dir + "/target").front(), "NEW 700");
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(read_file(dir + "/target"), c.target);
        EXPECT_NE(said.find("which is not a high-score table"), std::string::npos) << said;
        EXPECT_NE(said.find("not saved"), std::string::npos) << said;
    }
}

// A table the player may write but not read (chmod 200) used to be taken for a missing one and
// replaced with the built-in table. It is not written, and the player is told why.
TEST(high_scores, a_table_that_cannot_be_read_is_not_written) {
    player_folder base;
    ASSERT_TRUE(base.ok());
    const std::string file = base.path + "/scores.scr";
    write_file(file, old_bytes(112));
    chmod(file.c_str(), 0200);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(file.c_str(), PLAYER_UID, PLAYER_UID), 0);
    }
    ::testing::internal::CaptureStderr();
    const int result = in_child(
        [&] {
            const bool loaded = load_highscores(file.c_str());
            create_highscores();
            update_highscores("NEW", 700);
            const bool saved = save_highscores(file.c_str());
            return (loaded ? 1 : 0) + (saved ? 2 : 0);
        },
        0, true);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0) << "1: loaded, 2: saved, -1: the player's process did not run";
    chmod(file.c_str(), 0644);
    EXPECT_EQ(read_file(file), old_bytes(112));
    EXPECT_NE(said.find("scores.scr cannot be read (Permission denied)"), std::string::npos)
        << said;
    EXPECT_NE(said.find("not saved to " + file + ": it cannot be read"), std::string::npos) << said;
}

// A damaged table is read as far as it goes, and what was repaired is said on standard error.
TEST(high_scores, repairs_of_a_damaged_table_are_said) {
    std::vector<unsigned char> eleven = old_bytes(112);
    const std::string name = "ELEVENCHARS";
    std::copy(name.begin(), name.end(), eleven.begin() + 32);
    struct {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;  // nullptr: nothing
        int row;           // a row to check, 1..7
        const char* row_is;
    } cases[] = {
        {"a whole table", old_bytes(112), nullptr, 7, "OLD6 44"},
        {"one byte short", old_bytes(111), "row 7 is cut short after 15 of its 16 bytes", 7,
         "OLD6 44"},
        {"cut inside the last name", old_bytes(100), "rows 7 to 7 are missing", 6, "OLD5 45"},
        {"an eleven-character name", eleven,
         "row 3's name \"ELEVENCHARS\" has 11 characters: it is saved with the first 10", 3,
         "ELEVENCHARS 48"},
        {"bytes after the table", old_bytes(130), "the 18 bytes after its table are dropped", 1,
         "OLD0 50"},
    };
    const std::string file = scratch_dir("hs_repairs") + "/scores.scr";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(file, c.bytes);
        for (SCORES& s : high_scores) s = SCORES{};
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(load_highscores(file.c_str()));
        const std::string said = ::testing::internal::GetCapturedStderr();
        if (c.says) {
            EXPECT_NE(said.find(std::string("scores.scr: repaired: ") + c.says), std::string::npos)
                << said;
        } else {
            EXPECT_EQ(said, "");
        }
        const SCORES& r = high_scores[c.row - 1];
        EXPECT_EQ(std::string(r.name) + " " + std::to_string(r.score), c.row_is);
    }
}

// Saves cut short by a kill leave "scores.scr.XXXXXX" copies; start-up removes those that are
// surely a save's: this program's own, named as mkstemp names them, no larger than a table.
TEST(high_scores, start_up_removes_the_copies_of_unfinished_saves) {
    const std::string dir = scratch_dir("hs_copies");
    write_file(dir + "/scores.scr", old_bytes(112));
    const std::vector<std::string> stale = {"scores.scr.Ab12Cd", "scores.scr.9zQ3xP"};
    for (const std::string& n : stale) write_file(dir + "/" + n, old_bytes(n[11] == 'A' ? 16 : 0));
    write_file(dir + "/scores.scr.backup", old_bytes(112));       // a player's copy
    write_file(dir + "/scores.scr.Xy12Zw", old_bytes(5000));      // too large to be a table
    write_file(dir + "/scores.scr.Ab12C", old_bytes(16));         // not mkstemp's name
    write_file(dir + "/scores.scr.Ab12Cd.x", old_bytes(16));      // nor this
    write_file(dir + "/track.map.Ab12Cd", old_bytes(16));         // another file's
    mkdir((dir + "/scores.scr.Qq11Rr").c_str(), 0755);            // a folder
    symlink("scores.scr", (dir + "/scores.scr.Lk33Mn").c_str());  // a link
    std::vector<std::string> kept = folder_entries(dir);
    for (const std::string& n : stale) kept.erase(std::find(kept.begin(), kept.end(), n));
    if (geteuid() == 0) {
        // Another user's file is not this program's.
        write_file(dir + "/scores.scr.Nb44Op", old_bytes(16));
        ASSERT_EQ(chown((dir + "/scores.scr.Nb44Op").c_str(), PLAYER_UID, PLAYER_UID), 0);
        kept = folder_entries(dir);
        for (const std::string& n : stale) kept.erase(std::find(kept.begin(), kept.end(), n));
    }
    ::testing::internal::CaptureStderr();
    remove_stale_table_copies((dir + "/scores.scr").c_str());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(folder_entries(dir), kept);
    EXPECT_NE(said.find("removed 2 unfinished copies"), std::string::npos) << said;
}

// A full disk (no free blocks, or no free inodes) has no room for the new copy a save writes
// beside the table: the table's own 112 bytes are rewritten in place instead, and that is said.
// Each case fills a small file system of its own, mounted where only its process sees it.
TEST(high_scores, a_full_disk_rewrites_the_table_in_place) {
    if (geteuid() != 0) GTEST_SKIP() << "a file system of its own needs root";
    struct {
        const char* what;
        bool no_inodes;
        bool had_table;
        bool saved;
        const char* says;
    } cases[] = {
        {"no free blocks", false, true, true, "its 112 bytes are rewritten in place"},
        {"no free inodes", true, true, true, "its 112 bytes are rewritten in place"},
        {"no free blocks and no table yet", false, false, false, "the disk is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = scratch_dir("hs_full_disk");
        const std::string file = dir + "/scores.scr";
        enum { SAVED = 1, NEW_ROW = 2, TABLE_SIZE = 4, NOTHING_LEFT = 8 };
        ::testing::internal::CaptureStderr();
        const int result = in_child(
            [&] {
                if (unshare(CLONE_NEWNS) != 0 ||
                    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,nr_inodes=24") != 0)
                    return 102;
                if (c.had_table) write_file(file, old_bytes(112));
                for (int i = 0;; i++) {
                    const std::string filler = dir + "/filler" + std::to_string(i);
                    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT, 0644);
                    if (fd < 0) break;
                    char block[4096] = {};
                    while (!c.no_inodes && write(fd, block, sizeof block) > 0) {
                    }
                    close(fd);
                    if (!c.no_inodes) break;
                }
                create_highscores();
                update_highscores("NEW", 700);
                int r = save_highscores(file.c_str()) ? SAVED : 0;
                const auto rows = rows_of(file);
                if (!rows.empty() && rows.front() == "NEW 700") r |= NEW_ROW;
                if (read_file(file).size() == 112) r |= TABLE_SIZE;
                bool left = false;
                for (const std::string& n : folder_entries(dir))
                    left = left || n.find(".scr.") != std::string::npos;
                return r | (left ? 0 : NOTHING_LEFT);
            },
            0, false);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(result, -1) << "no file system of its own: " << said;
        if (c.saved) {
            EXPECT_EQ(result, SAVED | NEW_ROW | TABLE_SIZE | NOTHING_LEFT);
        } else {
            EXPECT_EQ(result, NOTHING_LEFT);
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}
