// The data file globals, and loading them: the structure of a file is checked before Allegro's
// loader reads it (engine/datafile_check), and what was loaded is checked against what the game
// uses before anything draws or plays it, so a damaged or swapped file ends the program with the
// file's message instead of a crash later on.
#include "engine/datafiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/datafile_check.h"
#include "engine/drawing_way.h"
#include "engine/edition.h"
#include "engine/map_class.h"
#include "engine/message_box.h"
#include "engine/text_spans.h"

DATAFILE* bigpics_data = nullptr;
DATAFILE* track_data = nullptr;
DATAFILE* data = nullptr;
DATAFILE* music_data = nullptr;
DATAFILE* sound_data = nullptr;

namespace {

// The game draws its title and overlay pictures over the whole 640 x 480 screen, and every car
// is a 32 x 32 sprite.
constexpr int FULL_SCREEN_W = 640;
constexpr int FULL_SCREEN_H = 480;
constexpr int CAR_FRAME_SIZE = 32;
constexpr int ANY_KIND = 0;
// Every text the game prints is in printable ASCII.
constexpr int FIRST_PRINTED_CHAR = 32;
constexpr int LAST_PRINTED_CHAR = 126;

// What the game needs of one object: its kind and, where drawing relies on it, its size.
struct object_need {
    int type = ANY_KIND;
    int w = 0, h = 0;  // 0: any size
};

object_need bigpics_need(int i) {
    switch (i) {
        case BIG_PALETTE:
            return {DAT_PALETTE};
        case BIG_SMALL_FONT:
        case BIG_LARGE_FONT:
            return {DAT_FONT};
        case BIG_CAR_OVERLAY:
        case BIG_TITLE_1:
        case BIG_TITLE_2:
            return {DAT_BITMAP, FULL_SCREEN_W, FULL_SCREEN_H};
        case BIG_SPARE:
            return {ANY_KIND};
        default:
            return {DAT_BITMAP};
    }
}

object_need track_need(int i) {
    if (i == TRACK_PALETTE) return {DAT_PALETTE};
    return {DAT_BITMAP, TILE_SIZE, TILE_SIZE};
}

bool is_car_frame(int i) {
    for (int type = 1; type <= NUM_CAR_TYPES; type++)
        for (int f = 0; f < 4; f++)
            if (car_models[type].straight[f] == i || car_models[type].right[f] == i ||
                car_models[type].left[f] == i)
                return true;
    return false;
}

object_need race_need(int i) {
    if (i == RACE_HUD_FONT || i == RACE_MESSAGE_FONT) return {DAT_FONT};
    if (is_car_frame(i)) return {DAT_BITMAP, CAR_FRAME_SIZE, CAR_FRAME_SIZE};
    return {DAT_BITMAP};
}

object_need music_need(int) {
    return {DAT_MIDI};
}

object_need sound_need(int) {
    return {DAT_SAMPLE};
}

struct file_needs {
    const char* name;
    const char* message;
    int (*count)();  // objects the game addresses: 0 .. count - 1
    object_need (*need)(int index);
};

const file_needs game_files[] = {
    {"bigpics.dat", "Error loading Bigpics.dat\n", [] { return int{BIG_COUNT}; }, bigpics_need},
    {"track.dat", "Error loading track.dat\n", [] { return int{TRACK_COUNT}; }, track_need},
    {"race.dat", "Error loading race.dat\n", [] { return int{RACE_COUNT}; }, race_need},
    {"music.dat", "Error loading music.dat\n", [] { return int{MUSIC_COUNT}; }, music_need},
    // Sound slot i plays sample i, and the editions have different numbers of slots.
    {"soundz.dat", "Error loading sound.dat\n",
     [] { return edition ? edition->num_sound_slots : int{SND_COUNT}; }, sound_need},
};

const file_needs* needs_of(const char* name) {
    for (const file_needs& f : game_files)
        if (std::strcmp(name, f.name) == 0) return &f;
    return nullptr;
}

bool has_every_printed_char(const FONT* f) {
    FONT* fnt = const_cast<FONT*>(f);
    for (int c = FIRST_PRINTED_CHAR; c <= LAST_PRINTED_CHAR; c++) {
        bool found = false;
        for (int r = 0; r < get_font_ranges(fnt) && !found; r++)
            found = c >= get_font_range_begin(fnt, r) && c <= get_font_range_end(fnt, r);
        if (!found) return false;
    }
    return true;
}

// A piece loops for as long as it plays: one without any length would restart forever.
bool midi_has_length(const MIDI* m) {
    for (const auto& track : m->track)
        if (track.len > 0 && midi_track_ticks(track.data, track.len) > 0) return true;
    return false;
}

const char* object_fault(const DATAFILE& o, const object_need& need) {
    if (need.type == ANY_KIND) return nullptr;
    if (o.type != need.type || !o.dat) return "object of the wrong kind";
    switch (o.type) {
        case DAT_PALETTE:
            if (o.size != static_cast<long>(sizeof(PALETTE))) return "palette of the wrong size";
            break;
        case DAT_BITMAP: {
            const BITMAP* b = static_cast<const BITMAP*>(o.dat);
            if (bitmap_color_depth(const_cast<BITMAP*>(b)) != 8)
                return "picture not in 256 colours";
            if (need.w && (b->w != need.w || b->h != need.h)) return "picture of the wrong size";
            break;
        }
        case DAT_FONT:
            if (!has_every_printed_char(static_cast<const FONT*>(o.dat)))
                return "font without every printable character";
            break;
        case DAT_SAMPLE: {
            const SAMPLE* s = static_cast<const SAMPLE*>(o.dat);
            if (s->len == 0 || s->freq <= 0) return "sample without sound";
            break;
        }
        case DAT_MIDI:
            if (!midi_has_length(static_cast<const MIDI*>(o.dat))) return "music without length";
            break;
    }
    return nullptr;
}

// Whether PATH names something that exists (following links).
bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A missing file most often means a game started from another folder. Says which folder: the
// program's own when it holds the file; for the installed game (the programs in
// PREFIX/lib/games/zoomvale, their files in PREFIX/share/games/zoomvale), the launcher in
// PREFIX/games that makes and enters the player's own game folder; else what the folder holds.
// A link whose target is gone, or an installed game without the file, is said as such instead.
void say_where_to_start(const char* name) {
    char here[4096], program[4096], folder[4096], link[4096];
    if (!getcwd(here, sizeof here)) std::snprintf(here, sizeof here, "an unknown folder");
    struct stat st;
    if (lstat(name, &st) == 0 && S_ISLNK(st.st_mode)) {
        const ssize_t n = readlink(name, link, sizeof link - 1);
        link[n > 0 ? n : 0] = '\0';
        std::fprintf(stderr, "%s in %s links to %s, which is missing\n", name, here, link);
        return;
    }
    get_executable_name(program, sizeof program);
    replace_filename(folder, program, "", sizeof folder);
    const size_t n = std::strlen(folder);
    if (n > 1 && folder[n - 1] == '/') folder[n - 1] = '\0';
    const std::string own = folder;
    if (!own.empty() && exists(own + "/" + name) && own != here) {
        std::fprintf(stderr,
                     "The game must be started from its game folder, %s (it was started in %s)\n",
                     folder, here);
        return;
    }
    static const std::string installed_programs = "/lib/games/zoomvale";
    if (own.size() > installed_programs.size() &&
        own.compare(own.size() - installed_programs.size(), std::string::npos,
                    installed_programs) == 0) {
        const std::string prefix = own.substr(0, own.size() - installed_programs.size());
        const std::string launcher = prefix + "/games/" + get_filename(program);
        const std::string shared = prefix + "/share/games/zoomvale/" + name;
        if (!exists(shared)) {
            std::fprintf(stderr, "The game is not installed completely: %s is missing\n",
                         shared.c_str());
            return;
        }
        if (exists(launcher)) {
            std::fprintf(stderr,
                         "The game must be started from its game folder: start it with %s, which "
                         "starts it in your own game folder (it was started in %s)\n",
                         launcher.c_str(), here);
            return;
        }
    }
    std::fprintf(stderr,
                 "The game must be started from its game folder, the one that holds %s and its "
                 "other data files (it was started in %s)\n",
                 name, here);
}

// Says on standard error what is wrong (the message box only names the file), then ends.
[[noreturn]] void data_failure(const char* name, const char* why, bool missing = false) {
    std::fprintf(stderr, "%s: %s\n", name, why);
    if (missing) say_where_to_start(name);
    show_message_box(data_error_message(name));
    std::exit(-1);
}

}  // namespace

const char* data_error_message(const char* name) {
    if (const file_needs* f = needs_of(name)) return f->message;
    return "Error loading data\n";
}

int datafile_object_count(const DATAFILE* d) {
    int n = 0;
    while (d && d[n].type != DAT_END) n++;
    return n;
}

const char* check_game_data(const DATAFILE* d, const char* name, int* index) {
    *index = 0;
    const file_needs* f = needs_of(name);
    if (!f) return nullptr;
    const int count = datafile_object_count(d);
    if (count < f->count()) {
        *index = count;
        return "too few objects";
    }
    for (int i = 0; i < f->count(); i++) {
        *index = i;
        if (const char* fault = object_fault(d[i], f->need(i))) return fault;
    }
    return nullptr;
}

void load_game_data(DATAFILE*& slot, const char* name) {
    unload_game_data(slot);
    char why[160];
    datafile_report report;
    switch (check_datafile(name, &report)) {
        case DATAFILE_SOUND:
            break;
        case DATAFILE_UNREADABLE:
            data_failure(name, report.what, report.missing);
        default:
            std::snprintf(why, sizeof why, "%s at byte %ld", report.what, report.offset);
            data_failure(name, why);
    }
    slot = load_datafile(name);
    if (!slot) data_failure(name, "Allegro's loader refused it");
    int index;
    if (const char* fault = check_game_data(slot, name, &index)) {
        unload_game_data(slot);
        std::snprintf(why, sizeof why, "object %d: %s", index, fault);
        data_failure(name, why);
    }
}

void unload_game_data(DATAFILE*& slot) {
    if (!slot) return;
    forget_text_spans();     // its fonts may be among them
    forget_kept_pictures();  // and its tiles, cars and objects
    unload_datafile(slot);
    slot = nullptr;
}
