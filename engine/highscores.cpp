// The high-score table and "scores.scr": seven 16-byte records, best first. Both editions read
// and write the same file, so the format is written out byte by byte rather than as a memory
// image. The reader trusts nothing in the file and opens nothing but a regular file. The writer
// never destroys the old table and keeps how the operator set it up: a link is followed to the
// table it names, the file keeps its permissions, a read-only table is left alone, and in a
// folder the player cannot write a writable table is updated in place. Every failed save is
// said on standard error.
#include "engine/highscores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

SCORES high_scores[NUM_HIGH_SCORES];

namespace {

constexpr int RECORD_SIZE = 16;
constexpr int NAME_FIELD = 12;  // name bytes 0..9 plus the two bytes that follow it
constexpr int SCORE_OFFSET = 12;
constexpr int TABLE_SIZE = RECORD_SIZE * NUM_HIGH_SCORES;
constexpr int MAX_LINKS = 40;  // as many symbolic links as the system follows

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

// Whether this process may write the file `path`, or make files in the folder `path`, by the
// system's own rules (root may write what its mode bits forbid).
bool may_write(const char* path) {
    return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}
bool may_create_in(const std::string& folder) {
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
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

// Writes the table beside the old one and renames it over it, so the old table stays whole
// until the new one is complete. The new file keeps the old one's permissions and, where the
// system allows, its owner; a new table gets the permissions any new file gets.
bool replace_table(const char* file, const std::string& target, const struct stat* old,
                   const unsigned char* image) {
    std::string tmp = target + ".XXXXXX";
    const int fd = mkstemp(tmp.data());
    if (fd < 0) return save_failed(file, std::strerror(errno));
    mode_t mode;
    if (old) {
        mode = old->st_mode & 07777;
        keep_owner(fd, *old);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    bool ok = write_all(fd, image, TABLE_SIZE, 0);
    ok = ok && fchmod(fd, mode) == 0;
    ok = ok && fsync(fd) == 0;
    const int error = errno;
    ok = close(fd) == 0 && ok;
    if (ok && rename(tmp.c_str(), target.c_str()) == 0) {
        // The rename itself reaches the disk with the folder.
        const int dir = open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
        return true;
    }
    const int failure = ok ? errno : error;
    unlink(tmp.c_str());
    return save_failed(file, std::strerror(failure));
}

// Updates the table's own file when its folder does not take a new file: write, flush and read
// back; on any failure the old bytes are put back.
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

}  // namespace

bool load_highscores(const char* file) {
    // Look before opening: opening a pipe for reading waits for a writer, and a device or a
    // folder holds no table. Either counts as a missing file.
    struct stat st;
    if (stat(file, &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "%s is not a regular file: the high-score table starts afresh\n",
                     file);
        return false;
    }
    const int fd = open(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // It may have been swapped between the look and the open.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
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
    unsigned char image[TABLE_SIZE];
    for (int i = 0; i < NUM_HIGH_SCORES; i++)
        encode_record(high_scores[i], image + i * RECORD_SIZE);

    // The table may be a link to a file elsewhere: that file is the one to update.
    std::string target;
    if (!follow_links(file, target)) return save_failed(file, "its symbolic links do not end");
    struct stat st;
    const bool exists = stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return save_failed(file, std::strerror(errno));
    if (exists && !S_ISREG(st.st_mode)) return save_failed(file, "it is not a regular file");
    // The operator's write protection stands, whatever the folder allows.
    if (exists && !may_write(target.c_str())) return save_failed(file, "it is read-only");
    if (may_create_in(folder_of(target)))
        return replace_table(file, target, exists ? &st : nullptr, image);
    if (!exists) return save_failed(file, "its folder is not writable");
    // A writable table in a folder the player cannot write: update the file itself.
    return write_table_in_place(file, target, image);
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
