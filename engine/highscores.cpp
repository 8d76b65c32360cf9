// The high-score table and "scores.scr": seven 16-byte records, best first. Both editions read
// and write the same file, so the format is written out byte by byte rather than as a memory
// image, and two programs may run in one folder at once: a save re-reads the file under a lock
// on its folder and keeps the rows the other one added. The reader trusts nothing in the file,
// opens nothing but a regular file and says what it repairs. The writer never destroys the old
// table and keeps how the operator set it up: a link is followed to the table it names (never to
// a file that is not one), the file keeps its permissions, a read-only or unreadable table is
// left alone, and in a folder the player cannot write, or on a full disk, a table is updated in
// place. Every failed save is said on standard error.
#include "engine/highscores.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

SCORES high_scores[NUM_HIGH_SCORES];
const char* high_score_file = SCORES_FILE;

namespace {

constexpr int RECORD_SIZE = 16;
constexpr int NAME_FIELD = 12;  // name bytes 0..9 plus the two bytes that follow it
constexpr int SCORE_OFFSET = 12;
constexpr int TABLE_SIZE = RECORD_SIZE * NUM_HIGH_SCORES;
constexpr int MAX_LINKS = 40;  // as many symbolic links as the system follows
// A linked file larger than this is not looked at: it is no table.
constexpr size_t MAX_LOOK = 64 * 1024;
// How long a save or a load waits for another program's save to finish.
constexpr int LOCK_TRIES = 300;
constexpr auto LOCK_PAUSE = std::chrono::milliseconds(10);
// What mkstemp puts after "scores.scr.".
constexpr size_t COPY_SUFFIX = 6;

const SCORES default_table[NUM_HIGH_SCORES] = {
    {"Vantorra", 199}, {"Ravixv1.1", 180}, {"Quasimo", 150}, {"Tervola", 120},
    {"Dunkirr", 90},   {"Belvane", 60},    {"Orlisk", 30},
};

// The table as this program last read or wrote the file (or the default it started from): the
// rows on disk beyond these were added by another program.
SCORES known_on_disk[NUM_HIGH_SCORES];

// Copies at most `max` characters of `src` into `dest` and terminates it.
void copy_name(char* dest, const char* src, int max) {
    int n = 0;
    while (n < max && src[n] != '\0') {
        dest[n] = src[n];
        n++;
    }
    dest[n] = '\0';
}

// The name ends at the first zero within its 12 bytes; with none it is cut at 11.
void decode_name(const unsigned char* rec, SCORES& entry) {
    int n = 0;
    while (n < NAME_FIELD - 1 && rec[n] != 0) n++;
    std::memcpy(entry.name, rec, n);
    entry.name[n] = '\0';
}

// A little-endian score from the first `bytes` of its four (a record cut short keeps the low
// bytes it has).
int decode_score(const unsigned char* at, int bytes) {
    unsigned int v = 0;
    for (int b = 0; b < bytes && b < 4; b++) v |= static_cast<unsigned int>(at[b]) << (8 * b);
    return static_cast<int>(v);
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

void encode_table(const SCORES* rows, unsigned char* image) {
    for (int i = 0; i < NUM_HIGH_SCORES; i++) encode_record(rows[i], image + i * RECORD_SIZE);
}

bool has_zero(const unsigned char* bytes, size_t n) {
    return std::memchr(bytes, 0, n) != nullptr;
}

// Reads a table image of `size` bytes into `rows`: whole records, and a last record cut short
// after its name and part of its score; the rows the file does not hold keep what they held.
// What does not fit the format is noted in `notes` (one line each) when it is given.
void decode_table(const unsigned char* bytes, size_t size, SCORES* rows,
                  std::vector<std::string>* notes) {
    char line[160];
    auto note = [&] {
        if (notes) notes->push_back(line);
    };
    for (int i = 0; i < NUM_HIGH_SCORES; i++) {
        const size_t at = static_cast<size_t>(i) * RECORD_SIZE;
        const unsigned char* rec = bytes + at;
        if (size >= at + RECORD_SIZE) {
            decode_name(rec, rows[i]);
            rows[i].score = decode_score(rec + SCORE_OFFSET, 4);
        } else if (size > at + NAME_FIELD) {
            const int score_bytes = static_cast<int>(size - at - NAME_FIELD);
            decode_name(rec, rows[i]);
            rows[i].score = decode_score(rec + SCORE_OFFSET, score_bytes);
            std::snprintf(line, sizeof line,
                          "row %d is cut short after %d of its 16 bytes: read as \"%s\" with %d",
                          i + 1, NAME_FIELD + score_bytes, rows[i].name, rows[i].score);
            note();
        } else {
            std::snprintf(line, sizeof line, "rows %d to %d are missing (the file has %zu bytes)",
                          i + 1, NUM_HIGH_SCORES, size);
            note();
            break;
        }
        if (!has_zero(rec, NAME_FIELD)) {
            std::snprintf(line, sizeof line, "row %d's name has no end: read as \"%s\"", i + 1,
                          rows[i].name);
            note();
        }
        if (std::strlen(rows[i].name) > HIGH_SCORE_NAME_MAX) {
            std::snprintf(line, sizeof line,
                          "row %d's name \"%s\" has %zu characters: it is saved with the first %d",
                          i + 1, rows[i].name, std::strlen(rows[i].name), HIGH_SCORE_NAME_MAX);
            note();
        }
    }
    if (size > static_cast<size_t>(TABLE_SIZE)) {
        std::snprintf(line, sizeof line,
                      "the %zu bytes after its table are dropped when the table is next saved",
                      size - TABLE_SIZE);
        note();
    }
}

// Whether a file that a link leads to holds a table (and may be overwritten with one): every
// record it holds, whole or begun, has the zero that ends its name within its first 12 bytes,
// and nothing but zeros follows the seven records. A track, a picture or a text file fails.
bool looks_like_table(const std::vector<unsigned char>& bytes, bool whole) {
    if (!whole) return false;
    const size_t size = bytes.size();
    for (size_t at = 0; at < size && at < static_cast<size_t>(TABLE_SIZE); at += RECORD_SIZE) {
        const size_t n = std::min(size - at, static_cast<size_t>(NAME_FIELD));
        if (!has_zero(bytes.data() + at, n)) return false;
    }
    for (size_t at = TABLE_SIZE; at < size; at++)
        if (bytes[at] != 0) return false;
    return true;
}

// Two rows are the same row of the file when they save alike.
bool same_row(const SCORES& a, const SCORES& b) {
    return a.score == b.score && std::strncmp(a.name, b.name, HIGH_SCORE_NAME_MAX) == 0;
}

// Inserts an entry into `rows` below the rows with the same score or more (the table's rule).
void insert_row(SCORES* rows, const char* name, int score, int name_max) {
    int row = 0;
    while (row < NUM_HIGH_SCORES && rows[row].score >= score) row++;
    if (row == NUM_HIGH_SCORES) return;
    for (int i = NUM_HIGH_SCORES - 1; i > row; i--) rows[i] = rows[i - 1];
    copy_name(rows[row].name, name, name_max);
    rows[row].score = score;
}

// The rows of `on_disk` that were not there when this program last saw the file go into
// `rows`: what another program has entered since.
void merge_new_rows(SCORES* rows, const SCORES* on_disk, const SCORES* known) {
    bool matched[NUM_HIGH_SCORES] = {};
    for (int d = 0; d < NUM_HIGH_SCORES; d++) {
        bool seen = false;
        for (int k = 0; k < NUM_HIGH_SCORES && !seen; k++) {
            if (matched[k] || !same_row(on_disk[d], known[k])) continue;
            matched[k] = seen = true;
        }
        if (!seen) insert_row(rows, on_disk[d].name, on_disk[d].score, NAME_FIELD - 1);
    }
}

// Every failed save is said on standard error; the table on disk stays as it was.
bool save_failed(const char* file, const char* why) {
    std::fprintf(stderr, "The high-score table was not saved to %s: %s\n", file, why);
    return false;
}

// The folder part of `path`, "." for a bare name.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the symbolic links from `file` to the path of the table itself (which need not exist
// yet). False for a chain of links that does not end.
bool follow_links(const char* file, std::string& target) {
    std::string path = file;
    for (int hops = 0; hops <= MAX_LINKS; hops++) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        char link[4096];
        const ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n < 0 || n == static_cast<ssize_t>(sizeof link)) return false;
        const std::string to(link, static_cast<size_t>(n));
        path = (to[0] == '/' || path.find('/') == std::string::npos)
                   ? to
                   : path.substr(0, path.rfind('/') + 1) + to;
    }
    return false;
}

// An advisory lock on the table's folder while the table is read and replaced. The folder, not
// the file: a save renames a new file over the old one, and a lock on the old one would guard
// nothing. A program stopped while it holds the lock does not stop this one: after a few
// seconds it goes on without it.
struct folder_lock {
    int fd = -1;
    bool held = false;
    bool timed_out = false;

    folder_lock(const std::string& folder, int how, const char* file) {
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return;  // a folder the player cannot read cannot be locked
        for (int tries = 0; tries < LOCK_TRIES; tries++) {
            if (flock(fd, how | LOCK_NB) == 0) {
                held = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) return;  // no locks on this file system
            std::this_thread::sleep_for(LOCK_PAUSE);
        }
        timed_out = true;
        std::fprintf(stderr, "%s: another program keeps the table locked; going on without it\n",
                     file);
    }
    ~folder_lock() {
        if (fd >= 0) close(fd);  // releases the lock
    }
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;
};

enum read_result { READ_OK, READ_MISSING, READ_NOT_REGULAR, READ_FAILED };

// Reads the file at `path` (up to MAX_LOOK bytes; `whole` says whether that was all of it). A
// pipe or a device is not opened: opening a pipe for reading waits for a writer.
read_result read_table_file(const std::string& path, std::vector<unsigned char>& bytes, bool& whole,
                            int& error) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        error = errno;
        return errno == ENOENT ? READ_MISSING : READ_FAILED;
    }
    if (!S_ISREG(st.st_mode)) return READ_NOT_REGULAR;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return errno == ENOENT ? READ_MISSING : READ_FAILED;
    }
    // It may have been swapped between the look and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return READ_NOT_REGULAR;
    }
    bytes.assign(MAX_LOOK + 1, 0);
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            close(fd);
            return READ_FAILED;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    close(fd);
    whole = got <= MAX_LOOK;
    bytes.resize(std::min(got, MAX_LOOK));
    return READ_OK;
}

// Whether this process may write the file `path`, or make files in the folder `path`, by the
// system's own rules (root may write what its mode bits forbid).
bool may_write(const char* path) {
    return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}
bool may_create_in(const std::string& folder) {
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool no_space(int error) {
    return error == ENOSPC || error == EDQUOT;
}

bool write_all(int fd, const unsigned char* bytes, size_t size, off_t at) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, bytes + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

size_t read_up_to(int fd, unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, bytes + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

// Gives a new file the owner and group of the old one, as far as the system lets this process.
void keep_owner(int fd, const struct stat& old) {
    if (old.st_uid == geteuid() && old.st_gid == getegid()) return;
    if (fchown(fd, old.st_uid, old.st_gid) == 0) return;
    // Only root can give a file away; a member of the old group can still keep the group.
    const int kept_group = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    (void)kept_group;
}

enum write_result { WRITTEN, NOT_WRITTEN, DISK_FULL };

// Writes the table beside the old one and renames it over it, so the old table stays whole
// until the new one is complete. The new file keeps the old one's permissions and, where the
// system allows, its owner; a new table gets the permissions any new file gets. DISK_FULL
// (nothing said yet) when there was no room for the new file.
write_result replace_table(const char* file, const std::string& target, const struct stat* old,
                           const unsigned char* image) {
    std::string tmp = target + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) {
        if (no_space(errno)) return DISK_FULL;
        save_failed(file, std::strerror(errno));
        return NOT_WRITTEN;
    }
    mode_t mode;
    if (old) {
        mode = old->st_mode & 07777;
        keep_owner(fd, *old);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    errno = 0;
    bool ok = write_all(fd, image, TABLE_SIZE, 0);
    ok = ok && fchmod(fd, mode) == 0;
    ok = ok && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(tmp.c_str(), target.c_str()) == 0) {
        // The rename itself reaches the disk with the folder.
        const int dir = open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return WRITTEN;
    }
    const int failure = ok ? errno : error;
    unlink(tmp.c_str());
    if (no_space(failure)) return DISK_FULL;
    save_failed(file, std::strerror(failure));
    return NOT_WRITTEN;
}

// Updates the table's own file when its folder does not take a new file (or the disk has no
// room for one): write, flush and read back; on any failure the old bytes are put back. The
// 112 bytes need no new space on the disk.
bool write_table_in_place(const char* file, const std::string& target, const unsigned char* image) {
    const int fd = open(target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return save_failed(file, std::strerror(errno));
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return save_failed(file, "it is not a regular file");
    }
    unsigned char old[TABLE_SIZE];
    const size_t old_size = read_up_to(fd, old, TABLE_SIZE);
    unsigned char check[TABLE_SIZE];
    errno = 0;
    bool ok = write_all(fd, image, TABLE_SIZE, 0) && fsync(fd) == 0 &&
              read_up_to(fd, check, TABLE_SIZE) == TABLE_SIZE &&
              std::memcmp(check, image, TABLE_SIZE) == 0;
    const int error = errno;
    if (!ok) {
        // Put the old table back as it was.
        if (!write_all(fd, old, old_size, 0) || ftruncate(fd, st.st_size) != 0 || fsync(fd) != 0)
            std::fprintf(stderr, "%s could not be restored: %s\n", file, std::strerror(errno));
        close(fd);
        return save_failed(file, error ? std::strerror(error) : "it did not read back");
    }
    // Bytes after the table were ignored anyway; a shorter file is the documented form.
    if (st.st_size > TABLE_SIZE && (ftruncate(fd, TABLE_SIZE) != 0 || fsync(fd) != 0))
        std::fprintf(stderr, "%s keeps bytes after its table: %s\n", file, std::strerror(errno));
    close(fd);
    return true;
}

// Whether `name` is what a save's mkstemp makes beside a table called `table`: six random
// letters and digits. A suffix that is a plain lower-case word ("scores.scr.backup") is a
// player's own copy and stays.
bool is_copy_name(const std::string& name, const std::string& table) {
    if (name.size() != table.size() + 1 + COPY_SUFFIX) return false;
    if (name.compare(0, table.size(), table) != 0 || name[table.size()] != '.') return false;
    bool word = true;
    for (size_t i = table.size() + 1; i < name.size(); i++) {
        const char c = name[i];
        const bool lower = c >= 'a' && c <= 'z';
        if (!lower && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
        word = word && lower;
    }
    return !word;
}

}  // namespace

bool load_highscores(const char* file) {
    std::string target;
    if (!follow_links(file, target)) {
        std::fprintf(stderr,
                     "%s: its symbolic links do not end: the high-score table starts "
                     "afresh\n",
                     file);
        return false;
    }
    folder_lock lock(folder_of(target), LOCK_SH, file);
    std::vector<unsigned char> bytes;
    bool whole = true;
    int error = 0;
    switch (read_table_file(target, bytes, whole, error)) {
        case READ_MISSING:
            return false;
        case READ_NOT_REGULAR:
            // A pipe, a device or a folder holds no table: as if there were none.
            std::fprintf(stderr, "%s is not a regular file: the high-score table starts afresh\n",
                         file);
            return false;
        case READ_FAILED:
            std::fprintf(stderr,
                         "%s cannot be read (%s): the built-in table is shown, and the file is "
                         "not written\n",
                         file, std::strerror(error));
            return false;
        case READ_OK:
            break;
    }
    if (target != file && !looks_like_table(bytes, whole)) {
        std::fprintf(stderr,
                     "%s links to %s, which is not a high-score table: both are left alone, and "
                     "the built-in table is shown\n",
                     file, target.c_str());
        return false;
    }
    std::vector<std::string> notes;
    decode_table(bytes.data(), bytes.size(), high_scores, &notes);
    for (const std::string& n : notes) std::fprintf(stderr, "%s: repaired: %s\n", file, n.c_str());
    std::memcpy(known_on_disk, high_scores, sizeof known_on_disk);
    return true;
}

bool save_highscores(const char* file) {
    // The table may be a link to a file elsewhere: that file is the one to update.
    std::string target;
    if (!follow_links(file, target)) return save_failed(file, "its symbolic links do not end");
    folder_lock lock(folder_of(target), LOCK_EX, file);

    SCORES rows[NUM_HIGH_SCORES];
    std::memcpy(rows, high_scores, sizeof rows);
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return save_failed(file, std::strerror(errno));
    if (exists && !S_ISREG(st.st_mode)) return save_failed(file, "it is not a regular file");
    if (exists) {
        std::vector<unsigned char> bytes;
        bool whole = true;
        int error = 0;
        const read_result r = read_table_file(target, bytes, whole, error);
        if (r == READ_FAILED) {
            char why[160];
            std::snprintf(why, sizeof why, "it cannot be read (%s), so it is left as it is",
                          std::strerror(error));
            return save_failed(file, why);
        }
        if (r == READ_NOT_REGULAR) return save_failed(file, "it is not a regular file");
        if (r == READ_OK) {
            if (target != file && !looks_like_table(bytes, whole)) {
                char why[4200];
                std::snprintf(why, sizeof why, "it links to %s, which is not a high-score table",
                              target.c_str());
                return save_failed(file, why);
            }
            SCORES on_disk[NUM_HIGH_SCORES];
            std::memcpy(on_disk, known_on_disk, sizeof on_disk);
            decode_table(bytes.data(), bytes.size(), on_disk, nullptr);
            merge_new_rows(rows, on_disk, known_on_disk);
        }
    }
    // The operator's write protection stands, whatever the folder allows.
    if (exists && !may_write(target.c_str())) return save_failed(file, "it is read-only");

    unsigned char image[TABLE_SIZE];
    encode_table(rows, image);
    bool saved;
    if (may_create_in(folder_of(target))) {
        const write_result w = replace_table(file, target, exists ? &st : nullptr, image);
        saved = w == WRITTEN;
        if (w == DISK_FULL && !exists) return save_failed(file, "the disk is full");
        if (w == DISK_FULL) {
            std::fprintf(stderr,
                         "The disk has no room for a new copy of %s: its 112 bytes are "
                         "rewritten in place\n",
                         file);
            saved = write_table_in_place(file, target, image);
        }
    } else if (!exists) {
        return save_failed(file, "its folder is not writable");
    } else {
        // A writable table in a folder the player cannot write: update the file itself.
        saved = write_table_in_place(file, target, image);
    }
    if (!saved) return false;
    // What is on disk now, as a later load would read it.
    decode_table(image, TABLE_SIZE, high_scores, nullptr);
    std::memcpy(known_on_disk, high_scores, sizeof known_on_disk);
    return true;
}

void remove_stale_table_copies(const char* file) {
    std::string target;
    if (!follow_links(file, target)) return;
    const std::string folder = folder_of(target);
    // Under the lock no other program is between making its copy and renaming it.
    folder_lock lock(folder, LOCK_EX, file);
    if (lock.timed_out) return;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::string table = base_name_of(target);
    int removed = 0;
    while (const dirent* e = readdir(dir)) {
        if (!is_copy_name(e->d_name, table)) continue;
        struct stat st;
        if (fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_size > TABLE_SIZE) continue;
        if (unlinkat(dirfd(dir), e->d_name, 0) == 0) removed++;
    }
    closedir(dir);
    if (removed > 0)
        std::fprintf(stderr,
                     "%s: removed %d unfinished cop%s of the table left by a save that "
                     "was cut short\n",
                     file, removed, removed == 1 ? "y" : "ies");
}

void create_highscores() {
    for (int i = 0; i < NUM_HIGH_SCORES; i++) high_scores[i] = default_table[i];
    std::memcpy(known_on_disk, high_scores, sizeof known_on_disk);
}

bool compare_new_entry(int score) {
    return score > high_scores[NUM_HIGH_SCORES - 1].score;
}

void update_highscores(const char* name, int score) {
    insert_row(high_scores, name, score, HIGH_SCORE_NAME_MAX);
}
