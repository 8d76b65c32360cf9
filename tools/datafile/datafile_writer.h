// Writes Allegro data files (uncompressed "slh." packfiles) for the build-time tools. Objects are
// kept in the order they are added, which is their index when the game loads the file; each gets
// a NAME property so that `dat -l` lists it readably.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct dat_rgb {
    uint8_t r, g, b;  // 0..63 each, as Allegro palettes store them
};

// One glyph of a font range: w x h pixels, 0 = transparent / 1 = ink (mono) or a palette index.
struct dat_glyph {
    int w = 1, h = 1;
    std::vector<uint8_t> pixels;  // w * h, row by row
};

struct dat_font_range {
    bool colour = false;  // false: mono (1 bit), true: 8-bit colour glyphs
    int first = 32;
    std::vector<dat_glyph> glyphs;  // characters first .. first + size - 1
};

class dat_writer {
   public:
    // Index the next object will get.
    int next_index() const { return static_cast<int>(objects_.size()); }

    void add_palette(const std::string& name, const dat_rgb pal[256]);
    void add_bitmap8(const std::string& name, int w, int h, const std::vector<uint8_t>& pixels);
    void add_font(const std::string& name, const std::vector<dat_font_range>& ranges);
    // 16-bit signed mono samples; stored in Allegro's unsigned form.
    void add_sample16(const std::string& name, int freq, const std::vector<int16_t>& frames);
    // A Standard MIDI File body: divisions and up to 32 track bodies (without "MTrk" + length).
    void add_midi(const std::string& name, int divisions,
                  const std::vector<std::vector<uint8_t>>& tracks);

    // Writes the file; false on an I/O error.
    bool write(const std::string& path) const;

   private:
    struct object {
        std::string name;
        char type[4];
        std::vector<uint8_t> body;
    };
    void add(const std::string& name, const char* type, std::vector<uint8_t> body);
    std::vector<object> objects_;
};
