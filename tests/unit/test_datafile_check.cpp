// Data files are checked before use: the structure check refuses what would make Allegro's loader
// read past a buffer or build objects that crash when used, accepted files load with the objects
// it counted, the game's own check refuses objects of the wrong kind or size, and load_game_data
// turns every refusal into the file's message and exit code -1.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/datafile_check.h"
#include "engine/datafiles.h"
#include "engine/edition.h"
#include "tests/support/datafile_image.h"
#include "tests/support/fixtures.h"

namespace {

// Wraps a body as the only object of a file image.
dat_bytes one_object(const char* kind, const dat_bytes& body) {
    return dat_file({dat_object(kind, body)});
}

// Copies the image and replaces one byte. at() throws for an offset past the end, so a wrong
// offset fails the test instead of writing outside the image.
dat_bytes with_byte(dat_bytes b, size_t at, uint8_t v) {
    b.at(at) = v;
    return b;
}

// Writes the low 32 bits of v big-endian at the given offset. For example, 0x80000001 becomes 80
// 00 00 01, and 0xFFFFFFFF becomes four 0xFF bytes.
dat_bytes with_be32(dat_bytes b, size_t at, int64_t v) {
    for (int i = 0; i < 4; i++) b.at(at + i) = static_cast<uint8_t>(v >> (24 - 8 * i));
    return b;
}

// Truncates the copy to size bytes. A size larger than the image would pad it with zero bytes
// instead.
dat_bytes cut(dat_bytes b, size_t size) {
    b.resize(size);
    return b;
}

// A MIDI body with 96 divisions and a single track holding the given events.
dat_bytes track_of(const dat_bytes& events) {
    return midi_body(96, {events});
}

// Runs the byte-level check on the image. The report is copied out only when the caller asks for
// it.
datafile_fault check(const dat_bytes& b, datafile_report* report = nullptr) {
    datafile_report r;
    datafile_fault f = check_datafile_bytes(b.data(), b.size(), &r);
    if (report) *report = r;
    return f;
}

// Writes the image as binary, replacing any earlier file at the path.
void write_file(const std::string& path, const dat_bytes& b) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Offsets in a file of one object without properties.
constexpr size_t KIND_AT = 12, STORED_AT = 16, UNPACKED_AT = 20, BODY_AT = 24;

// One table row: a label for failure messages, the image, and the fault the check must return for
// it.
struct image_case {
    const char* what;
    dat_bytes image;
    datafile_fault fault;
};

// Builds the table used by both the table test and accepted_images_load. The latter loads only the
// rows expected to be DATAFILE_SOUND.
std::vector<image_case> image_cases() {
    const dat_bytes good = every_kind_file();
    const dat_bytes bmp = one_object("BMP ", bitmap_body(8, 4, 3));
    const dat_bytes patch = patch_body({{16, 4, 12, 22050}, {40, 0, 40, 44100}});
    // A DATA object wrapped in nine FILE levels. The check must refuse this nesting as unsupported
    // rather than damaged.
    const dat_bytes deep = [] {
        dat_bytes inner = dat_object("DATA", {1, 2, 3});
        for (int i = 0; i < 9; i++) inner = dat_object("FILE", dat_objects({inner}));
        return dat_file({inner});
    }();
    // Offsets in the edits count from the image start: bytes 0 to 3 are the magic, 4 to 7 hold
    // "ALL.", and 8 holds the object count. The 8-bit 4 x 3 bitmap body is 6 header bytes plus 12
    // pixels, which is why "one pixel short" cuts at 6 + 11. That makes its body 18 bytes: "object
    // runs past the end" sets both sizes to 19, and "packed object" sets the unpacked size to -18.
    return {
        // Sound files of every kind Allegro's loader handles.
        {"every kind the game uses", good, DATAFILE_SOUND},
        {"no objects", dat_file({}), DATAFILE_SOUND},
        {"15, 16, 24 and 32-bit bitmaps",
         dat_file(
             {dat_object("BMP ", bitmap_body(15, 2, 2)), dat_object("BMP ", bitmap_body(16, 2, 2)),
              dat_object("BMP ", bitmap_body(24, 2, 2)), dat_object("BMP ", bitmap_body(32, 2, 2)),
              dat_object("BMP ", bitmap_body(-32, 2, 2))}),
         DATAFILE_SOUND},
        {"colour font of two ranges",
         one_object("FONT", font_body({font_range(8, 32, 64, 3, 4), font_range(8, 65, 126, 9, 2)})),
         DATAFILE_SOUND},
        {"8-bit stereo sample", one_object("SAMP", sample_body(-8, 11025, 7)), DATAFILE_SOUND},
        {"MIDI with running status and system exclusive",
         one_object("MIDI", track_of({0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0x90, 0x3C, 0x40, 0x10,
                                      0x3E, 0x40, 0x81, 0x00, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_SOUND},
        {"nested file and a raw object",
         dat_file({dat_object("FILE", dat_objects({dat_object("DATA", {9, 9})})),
                   dat_object("XYZ1", {1, 2, 3, 4, 5})}),
         DATAFILE_SOUND},
        // The file and its objects' headers.
        {"empty file", {}, DATAFILE_DAMAGED},
        {"magic only", cut(good, 4), DATAFILE_DAMAGED},
        {"not a data file", with_byte(good, 3, 'x'), DATAFILE_DAMAGED},
        {"LZSS-packed file", with_byte(good, 3, '!'), DATAFILE_UNSUPPORTED},
        {"no ALL. magic", with_byte(good, 4, 'a'), DATAFILE_DAMAGED},
        {"count cut short", cut(good, 10), DATAFILE_DAMAGED},
        {"more objects than bytes", with_be32(bmp, 8, 1000), DATAFILE_DAMAGED},
        {"negative count", with_be32(bmp, 8, 0x80000001), DATAFILE_DAMAGED},
        {"one object more than there are", with_be32(bmp, 8, 2), DATAFILE_DAMAGED},
        {"object kind is the end marker", with_be32(bmp, KIND_AT, 0xFFFFFFFF), DATAFILE_DAMAGED},
        {"sizes disagree", with_be32(bmp, UNPACKED_AT, 12), DATAFILE_DAMAGED},
        {"packed object", with_be32(bmp, UNPACKED_AT, -18), DATAFILE_UNSUPPORTED},
        {"object runs past the end", with_be32(with_be32(bmp, STORED_AT, 19), UNPACKED_AT, 19),
         DATAFILE_DAMAGED},
        {"bytes after the last object", joined(bmp, {0}), DATAFILE_DAMAGED},
        {"property runs past the end",
         with_be32(dat_file({dat_object("DATA", {1}, "N")}), KIND_AT + 8, 1000), DATAFILE_DAMAGED},
        {"property name not printable",
         with_byte(dat_file({dat_object("DATA", {1}, "N")}), KIND_AT + 4, 0), DATAFILE_DAMAGED},
        {"properties and no object", cut(dat_file({dat_object("DATA", {}, "N")}), KIND_AT + 13),
         DATAFILE_DAMAGED},
        {"files nested nine deep", deep, DATAFILE_UNSUPPORTED},
        {"damaged object in a nested file",
         dat_file({dat_object("FILE", with_be32(dat_objects({dat_object("DATA", {9})}), 0, 2))}),
         DATAFILE_DAMAGED},
        {"RLE sprite", one_object("RLE ", bitmap_body(8, 2, 2)), DATAFILE_UNSUPPORTED},
        {"compiled sprite", one_object("CMP ", bitmap_body(8, 2, 2)), DATAFILE_UNSUPPORTED},
        // Palettes and bitmaps.
        {"palette of 255 colours", one_object("PAL ", cut(palette_body(), 1020)), DATAFILE_DAMAGED},
        {"palette component 64", one_object("PAL ", with_byte(palette_body(), 2, 64)),
         DATAFILE_DAMAGED},
        {"palette padding 255", one_object("PAL ", with_byte(palette_body(), 3, 255)),
         DATAFILE_SOUND},
        {"bitmap depth 7", with_byte(bmp, BODY_AT + 1, 7), DATAFILE_DAMAGED},
        {"bitmap width 0", one_object("BMP ", bitmap_body(8, 0, 3)), DATAFILE_DAMAGED},
        {"bitmap one pixel short", one_object("BMP ", cut(bitmap_body(8, 4, 3), 6 + 11)),
         DATAFILE_DAMAGED},
        {"bitmap one pixel over", one_object("BMP ", joined(bitmap_body(8, 4, 3), {0})),
         DATAFILE_DAMAGED},
        {"bitmap header cut", one_object("BMP ", cut(bitmap_body(8, 4, 3), 5)), DATAFILE_DAMAGED},
        // Fonts.
        {"font in the old 8 x 8 format", one_object("FONT", with_byte(font_body({}), 1, 8)),
         DATAFILE_UNSUPPORTED},
        {"font without ranges", one_object("FONT", font_body({})), DATAFILE_DAMAGED},
        {"font range kind 2", one_object("FONT", font_body({font_range(2, 32, 40, 4, 4)})),
         DATAFILE_DAMAGED},
        {"font mixes mono and colour",
         one_object("FONT", font_body({font_range(1, 32, 40, 4, 4), font_range(8, 41, 50, 4, 4)})),
         DATAFILE_DAMAGED},
        {"font range backwards",
         one_object("FONT", font_body({with_be32(font_range(1, 40, 40, 4, 4), 1, 41)})),
         DATAFILE_DAMAGED},
        {"font range past Unicode",
         one_object("FONT", font_body({with_be32(font_range(1, 40, 40, 4, 4), 5, 0x110000)})),
         DATAFILE_DAMAGED},
        {"glyph of width 0", one_object("FONT", font_body({font_range(1, 32, 40, 0, 4)})),
         DATAFILE_DAMAGED},
        {"glyph cut short", one_object("FONT", cut(font_body({font_range(8, 32, 40, 4, 4)}), 100)),
         DATAFILE_DAMAGED},
        {"bytes after the last glyph",
         one_object("FONT", joined(font_body({font_range(1, 32, 40, 4, 4)}), {0})),
         DATAFILE_DAMAGED},
        // Samples.
        {"sample of 12 bits", one_object("SAMP", with_byte(sample_body(16, 8000, 4), 1, 12)),
         DATAFILE_DAMAGED},
        {"sample one byte short", one_object("SAMP", cut(sample_body(16, 8000, 4), 15)),
         DATAFILE_DAMAGED},
        {"sample length negative", one_object("SAMP", with_be32(sample_body(8, 8000, 0), 4, -1)),
         DATAFILE_DAMAGED},
        // MIDI.
        {"MIDI divisions 0", one_object("MIDI", midi_body(0, {midi_track_events()})),
         DATAFILE_DAMAGED},
        {"MIDI track past its object", one_object("MIDI", cut(track_of(midi_track_events()), 30)),
         DATAFILE_DAMAGED},
        {"MIDI without end of track", one_object("MIDI", track_of({0x00, 0x90, 0x3C, 0x40})),
         DATAFILE_DAMAGED},
        {"MIDI end of track not last",
         one_object("MIDI", track_of({0x00, 0xFF, 0x2F, 0x00, 0x00, 0x90, 0x3C, 0x40})),
         DATAFILE_DAMAGED},
        {"MIDI running status with no status",
         one_object("MIDI", track_of({0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI running status after a meta event",
         one_object("MIDI", track_of({0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x00, 0x00, 0x3C,
                                      0x00, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI system message",
         one_object("MIDI", track_of({0x00, 0xF1, 0x00, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI tempo of two bytes",
         one_object("MIDI", track_of({0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI tempo 0",
         one_object("MIDI", track_of({0x00, 0xFF, 0x51, 0x03, 0, 0, 0, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI delta of five bytes",
         one_object("MIDI", track_of({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI data byte with the top bit",
         one_object("MIDI", track_of({0x00, 0x90, 0x3C, 0x40, 0x00, 0x90, 0xBC, 0x40, 0x00, 0xFF,
                                      0x2F, 0x00})),
         DATAFILE_DAMAGED},
        {"MIDI meta event longer than the track",
         one_object("MIDI", track_of({0x00, 0xFF, 0x01, 0x10, 0x41, 0x00, 0xFF, 0x2F, 0x00})),
         DATAFILE_DAMAGED},
        // Instruments of "patches.dat": the synthesiser trusts their sample headers.
        {"instrument of two samples", one_object("PAT ", patch), DATAFILE_SOUND},
        {"instrument cut in its headers", one_object("PAT ", cut(patch, 200)), DATAFILE_DAMAGED},
        {"instrument cut in its last sample", one_object("PAT ", cut(patch, patch.size() - 1)),
         DATAFILE_DAMAGED},
        {"instrument not a patch", one_object("PAT ", with_byte(patch, 0, 'X')), DATAFILE_DAMAGED},
        {"instrument without samples", one_object("PAT ", patch_body({})), DATAFILE_DAMAGED},
        {"instrument sample longer than its object",
         one_object("PAT ", with_byte(patch, 239 + 8 + 3, 0x01)), DATAFILE_DAMAGED},
        {"instrument loop past its sample", one_object("PAT ", patch_body({{16, 0, 17, 8000}})),
         DATAFILE_DAMAGED},
        {"instrument loop backwards", one_object("PAT ", patch_body({{16, 9, 8, 8000}})),
         DATAFILE_DAMAGED},
        {"instrument sample rate 0", one_object("PAT ", patch_body({{16, 0, 16, 0}})),
         DATAFILE_DAMAGED},
    };
}

}  // namespace

// Each shipped file must pass, and the report must count exactly as many objects as the game's
// index constants for that file. On failure the message shows the reason and byte offset the
// report gives.
TEST(datafile_check, shipped_files_are_sound) {
    struct shipped {
        const char* name;
        int objects;
    } files[] = {{"bigpics.dat", BIG_COUNT},
                 {"track.dat", TRACK_COUNT},
                 {"race.dat", RACE_COUNT},
                 {"music.dat", MUSIC_COUNT},
                 {"soundz.dat", SND_COUNT}};
    for (const shipped& f : files) {
        datafile_report r;
        EXPECT_EQ(check_datafile(game_path(f.name).c_str(), &r), DATAFILE_SOUND)
            << f.name << ": " << r.what << " at " << r.offset;
        EXPECT_EQ(r.objects, f.objects) << f.name;
    }
    // The instrument file is made by Allegro's own pat2dat: the check takes its files as well.
    datafile_report r;
    // Only soundness is required for the instrument file; its object count is not compared.
    EXPECT_EQ(check_datafile(game_path("patches.dat").c_str(), &r), DATAFILE_SOUND) << r.what;
}

// A refusal must also leave a non-empty reason in the report, since load_game_data prints it.
TEST(datafile_check, table_of_sound_and_damaged_images) {
    for (const image_case& c : image_cases()) {
        datafile_report r;
        EXPECT_EQ(check(c.image, &r), c.fault)
            << c.what << " (found: " << r.what << " at " << r.offset << ")";
        if (c.fault != DATAFILE_SOUND) {
            EXPECT_STRNE(r.what, "") << c.what;
        }
    }
}

// Every proper prefix of a sound image must be refused as damaged, from the empty file at n = 0 up
// to one byte short.
TEST(datafile_check, every_truncation_is_refused) {
    const dat_bytes good = every_kind_file();
    ASSERT_EQ(check(good), DATAFILE_SOUND);
    for (size_t n = 0; n < good.size(); n++)
        EXPECT_EQ(check(cut(good, n)), DATAFILE_DAMAGED) << "cut at " << n;
}

// What the check accepts, Allegro loads, with the objects the check counted.
TEST(datafile_check, accepted_images_load) {
    // Every accepted image is written to the same file, overwriting the previous one. Each is then
    // checked from disk and loaded with Allegro, and the loaded object count must equal the count
    // in the report.
    const std::string file = scratch_dir("dat_accepted") + "/accepted.dat";
    for (const image_case& c : image_cases()) {
        if (c.fault != DATAFILE_SOUND) continue;
        write_file(file, c.image);
        datafile_report r;
        ASSERT_EQ(check_datafile(file.c_str(), &r), DATAFILE_SOUND) << c.what;
        DATAFILE* d = load_datafile(file.c_str());
        ASSERT_NE(d, nullptr) << c.what;
        EXPECT_EQ(datafile_object_count(d), r.objects) << c.what;
        // The loaded file is unloaded before the next image overwrites the file.
        unload_datafile(d);
    }
}

// A missing path reports "missing". A directory, a FIFO and the character device /dev/zero are all
// refused as unreadable.
TEST(datafile_check, only_regular_files_are_opened) {
    const std::string dir = scratch_dir("dat_kinds");
    datafile_report r;
    EXPECT_EQ(check_datafile((dir + "/none.dat").c_str(), &r), DATAFILE_UNREADABLE);
    EXPECT_STREQ(r.what, "missing");
    EXPECT_EQ(check_datafile(dir.c_str(), &r), DATAFILE_UNREADABLE);
    // A pipe would block an open for reading until a writer comes: it is never opened.
    const std::string fifo = dir + "/pipe.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(check_datafile(fifo.c_str(), &r), DATAFILE_UNREADABLE);
    EXPECT_STREQ(r.what, "not a regular file");
    EXPECT_EQ(check_datafile("/dev/zero", &r), DATAFILE_UNREADABLE);
    // A link to a sound file is followed.
    write_file(dir + "/real.dat", every_kind_file());
    // The link target is relative, so it resolves against the link's own directory in the scratch
    // folder.
    ASSERT_EQ(symlink("real.dat", (dir + "/link.dat").c_str()), 0);
    EXPECT_EQ(check_datafile((dir + "/link.dat").c_str(), &r), DATAFILE_SOUND);
}

// Delta times are summed over the track. 0x81 0x00 is a two-byte variable-length delta, 1 × 128 +
// 0 = 128. The three-byte cut drops the last byte of the end-of-track event, so the result is -1.
TEST(datafile_check, midi_track_ticks) {
    const dat_bytes events = midi_track_events();
    EXPECT_EQ(midi_track_ticks(events.data(), events.size()), 0x60);
    const dat_bytes long_delta = {0x81, 0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(midi_track_ticks(long_delta.data(), long_delta.size()), 128);
    const dat_bytes silent = {0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(midi_track_ticks(silent.data(), silent.size()), 0);
    EXPECT_EQ(midi_track_ticks(silent.data(), 3), -1);
}

// ---- What the game uses of each loaded file ----

namespace {

// Holds a shipped file loaded by Allegro. d stays null if loading fails, and the destructor
// unloads only a non-null file.
struct loaded {
    DATAFILE* d = nullptr;
    explicit loaded(const std::string& name) : d(load_datafile(game_path(name).c_str())) {}
    ~loaded() {
        if (d) unload_datafile(d);
    }
};

// A copy of a loaded file's object table with one object changed (or the table cut short).
struct edited_table {
    std::vector<DATAFILE> objects;
    // Copies the object count plus one entry, so the DAT_END terminator comes along and the copy
    // ends like a loaded table. Entries still point at the loaded file's data, so the loaded file
    // must outlive the copy.
    explicit edited_table(const DATAFILE* d) : objects(d, d + datafile_object_count(d) + 1) {}
    // Replaces entry i with the given type, data and size and no properties, then returns the
    // table so edits chain. at() throws for an index past the terminator.
    edited_table& put(int i, int type, void* dat, long size = 0) {
        objects.at(i) = {dat, type, size, nullptr};
        return *this;
    }
    // Writes DAT_END at position count, so the table ends after count objects.
    edited_table& cut(int count) {
        objects.at(count) = {nullptr, DAT_END, 0, nullptr};
        return *this;
    }
    const DATAFILE* table() const { return objects.data(); }
};

// Objects of the wrong size, depth or content, made with Allegro for the edits. The font covers
// codes 32 to 100 only, so it lacks 'z' (122). The destructor frees the bitmaps, the font and the
// sample; the MIDI and the palette are plain members.
struct made_objects {
    BITMAP* small_title = create_bitmap_ex(8, 320, 240);
    BITMAP* tile_16 = create_bitmap_ex(8, 16, 16);
    BITMAP* wide_car = create_bitmap_ex(8, 33, 32);
    BITMAP* tile_24bit = create_bitmap_ex(24, 32, 32);
    FONT* short_font = extract_font_range(font, 32, 100);
    SAMPLE* empty_sample = create_sample(16, 0, 22050, 0);
    MIDI silent_midi = {};
    PALETTE palette = {};
    ~made_objects() {
        destroy_bitmap(small_title);
        destroy_bitmap(tile_16);
        destroy_bitmap(wide_car);
        destroy_bitmap(tile_24bit);
        destroy_font(short_font);
        destroy_sample(empty_sample);
    }
};

}  // namespace

// check_game_data returns null for a file that fits. Otherwise the index it sets is printed with
// the name.
TEST(game_data_check, shipped_files_fit) {
    for (const char* name : {"bigpics.dat", "track.dat", "race.dat", "music.dat", "soundz.dat"}) {
        loaded f(name);
        ASSERT_NE(f.d, nullptr) << name;
        int index = -1;
        EXPECT_EQ(check_game_data(f.d, name, &index), nullptr) << name << " object " << index;
    }
}

// Each case changes one object or cuts the table, and the check must return a message. It must
// also set the index to the object the case expects to be refused.
TEST(game_data_check, refuses_what_the_game_cannot_use) {
    loaded big("bigpics.dat"), track("track.dat"), race("race.dat"), music("music.dat"),
        sound("soundz.dat");
    made_objects made;
    ASSERT_TRUE(made.short_font && made.empty_sample);
    // The track is the same four bytes that midi_track_ticks counts as 0 ticks, so this music has
    // no length.
    made.silent_midi.divisions = 96;
    static unsigned char end_only[] = {0x00, 0xFF, 0x2F, 0x00};
    made.silent_midi.track[0].data = end_only;
    made.silent_midi.track[0].len = sizeof end_only;

    struct game_case {
        const char* what;
        const char* name;
        edited_table table;
        int index;
    };
    // In the swapped-file rows a whole table of another file is checked under a wrong name. The
    // index is the first object that does not fit the claimed file.
    game_case cases[] = {
        {"title picture of 320 x 240", "bigpics.dat",
         edited_table(big.d).put(BIG_TITLE_1, DAT_BITMAP, made.small_title), BIG_TITLE_1},
        {"font without 'z'", "bigpics.dat",
         edited_table(big.d).put(BIG_SMALL_FONT, DAT_FONT, made.short_font), BIG_SMALL_FONT},
        {"palette of 768 bytes", "bigpics.dat",
         edited_table(big.d).put(BIG_PALETTE, DAT_PALETTE, made.palette, 768), BIG_PALETTE},
        {"eleven objects", "bigpics.dat", edited_table(big.d).cut(11), 11},
        {"tile of 16 x 16", "track.dat", edited_table(track.d).put(7, DAT_BITMAP, made.tile_16), 7},
        {"tile in 24-bit colour", "track.dat",
         edited_table(track.d).put(36, DAT_BITMAP, made.tile_24bit), 36},
        {"no objects", "track.dat", edited_table(track.d).cut(0), 0},
        {"car frame of 33 x 32", "race.dat",
         edited_table(race.d).put(RACE_CAR4_FIRST + 2, DAT_BITMAP, made.wide_car),
         RACE_CAR4_FIRST + 2},
        {"picture where the HUD font goes", "race.dat",
         edited_table(race.d).put(RACE_HUD_FONT, DAT_BITMAP, made.wide_car), RACE_HUD_FONT},
        {"font where a picture goes", "race.dat",
         edited_table(race.d).put(RACE_ITEM_BOX, DAT_FONT, made.short_font), RACE_ITEM_BOX},
        {"music without length", "music.dat",
         edited_table(music.d).put(MUSIC_TITLE, DAT_MIDI, &made.silent_midi), MUSIC_TITLE},
        {"sample without frames", "soundz.dat",
         edited_table(sound.d).put(SND_BOOSTER, DAT_SAMPLE, made.empty_sample), SND_BOOSTER},
        // Swapped files.
        {"race.dat as track.dat", "track.dat", edited_table(race.d), TRACK_PALETTE},
        {"track.dat as race.dat", "race.dat", edited_table(track.d), TRACK_COUNT},
        {"soundz.dat as music.dat", "music.dat", edited_table(sound.d), 0},
        {"music.dat as soundz.dat", "soundz.dat", edited_table(music.d), 0},
        {"track.dat as bigpics.dat", "bigpics.dat", edited_table(track.d), BIG_CAR_OVERLAY},
    };
    for (game_case& c : cases) {
        // Preset to -1, so a check that never sets the index shows up as -1.
        int index = -1;
        const char* fault = check_game_data(c.table.table(), c.name, &index);
        EXPECT_NE(fault, nullptr) << c.what;
        EXPECT_EQ(index, c.index) << c.what << ": " << (fault ? fault : "");
    }
}

// The same table, cut to the arcade sample count, passes in the arcade edition. The two-player
// edition refuses it at the first missing sample, index SND_ARCADE_COUNT.
TEST(game_data_check, samples_follow_the_edition) {
    loaded sound("soundz.dat");
    edited_table twenty(sound.d);
    twenty.cut(SND_ARCADE_COUNT);
    int index;
    EXPECT_EQ(check_game_data(twenty.table(), "soundz.dat", &index), nullptr);
    edition = &versus_edition;
    EXPECT_NE(check_game_data(twenty.table(), "soundz.dat", &index), nullptr);
    EXPECT_EQ(index, SND_ARCADE_COUNT);
    // Restores the edition by hand, because this test has no fixture to do it.
    edition = &arcade_edition;
}

// ---- load_game_data ends the program with the file's message ----

TEST(load_game_data_death_test, every_refusal_ends_with_the_message) {
    // The threadsafe style runs each death test in a freshly started copy of the test program
    // rather than a fork of the current one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string dir = scratch_dir("dat_death");
    struct death_case {
        const char* what;
        const char* name;
        dat_bytes image;  // empty: no file
        const char* stderr_says;
    } cases[] = {
        {"missing", "race.dat", {}, "race.dat: missing"},
        {"cut in an object header", "soundz.dat",
         cut(dat_file({dat_object("PAL ", palette_body(), "PALETTE")}), 37),
         "soundz.dat: file ends inside a header at byte 35"},
        {"no objects", "music.dat", dat_file({}), "music.dat: object 0: too few objects"},
        {"samples where the music goes", "music.dat",
         dat_file(std::vector<dat_bytes>(MUSIC_COUNT, dat_object("SAMP", sample_body(8, 8000, 4)))),
         "music.dat: object 0: object of the wrong kind"},
    };
    // load_game_data gets bare file names, so the test works inside the scratch folder.
    // getcwd(nullptr, 0) allocates the saved path, which is freed at the end.
    char* old_dir = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    for (const death_case& c : cases) {
        // Any leftover file is removed first, so a row with an empty image means no file at all.
        std::remove(c.name);
        if (!c.image.empty()) write_file(c.name, c.image);
        DATAFILE* slot = nullptr;
        // An exit code of -1 reaches the parent as 255. The expected text must appear in the
        // child's standard error, for example "soundz.dat: file ends inside a header at byte 35"
        // for the image cut at 37 bytes.
        EXPECT_EXIT(load_game_data(slot, c.name), ::testing::ExitedWithCode(255), c.stderr_says)
            << c.what;
        std::remove(c.name);
    }
    // The previous working directory is restored so later tests see the same paths as before.
    ASSERT_EQ(chdir(old_dir), 0);
    free(old_dir);
}
