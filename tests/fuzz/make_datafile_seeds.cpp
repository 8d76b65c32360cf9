// Writes the seed corpus of the data file fuzzer into the folder given: small sound files of
// every kind the check knows, so the fuzzer starts from deep inside the format.
#include <cstdio>
#include <string>

#include "tests/support/datafile_image.h"

namespace {

// Writes the whole image to path and returns true only when every byte went out and the close
// succeeded, so an error that shows up only when the file is flushed on close is still reported.
bool write(const std::string& path, const dat_bytes& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // The close runs even when the write fell short, so the file is never left open.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

// Takes exactly one argument, the folder. Each seed's name is appended after a slash, so the
// folder must already exist.
int main(int argc, char** argv) {
    // A wrong argument count gives 2, a failed write 1, and success 0.
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    // The raw events of one MIDI track, given to midi_body beside midi_track_events() so that the
    // sound seed holds two tracks.
    const dat_bytes midi_events = {0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0x90, 0x3C, 0x40, 0x10,
                                   0x3E, 0x40, 0x81, 0x00, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    const struct {
        const char* name;
        dat_bytes image;
    } seeds[] = {
        {"every_kind.dat", every_kind_file()},
        {"empty.dat", dat_file({})},
        {"colour_font.dat",
         dat_file({dat_object(
             "FONT", font_body({font_range(8, 32, 40, 3, 4), font_range(8, 41, 45, 2, 2)}))})},
        {"pictures.dat", dat_file({dat_object("BMP ", bitmap_body(8, 2, 3), "A"),
                                   dat_object("BMP ", bitmap_body(16, 2, 2)),
                                   dat_object("BMP ", bitmap_body(24, 1, 2)),
                                   dat_object("BMP ", bitmap_body(-32, 1, 1))})},
        {"sounds.dat",
         dat_file({dat_object("SAMP", sample_body(-8, 8000, 3)),
                   dat_object("SAMP", sample_body(-16, 8000, 2)),
                   dat_object("MIDI", midi_body(48, {midi_events, midi_track_events()}))})},
        {"nested.dat",
         dat_file({dat_object("FILE", dat_objects({dat_object("DATA", {1, 2}, "IN"),
                                                   dat_object("FILE", dat_objects({}))})),
                   dat_object("XYZ1", {7})})},
        {"instruments.dat", dat_file({dat_object("PAT ", patch_body({{8, 2, 6, 8000}}), "P"),
                                      dat_object("DATA", {'#', '\n'}, "default_cfg")})},
    };
    // Stops at the first file that cannot be written. Seeds written before it stay in the folder.
    for (const auto& s : seeds)
        if (!write(dir + "/" + s.name, s.image)) return 1;
    return 0;
}
