// Glyph spans: made on a font's first use from textout's own drawing, kept until the fonts are
// unloaded.
#include "engine/text_spans.h"

#include <allegro/internal/aintern.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/drawing_way.h"
#include "engine/pixel_runs.h"

namespace {

constexpr int FIRST_CHAR = 32, LAST_CHAR = 126;
constexpr int CHAR_COUNT = LAST_CHAR - FIRST_CHAR + 1;

struct span {
    short dy, dx, len;  // from the pen position
};

struct glyph {
    int advance = 0;
    int first = 0, count = 0;                      // into font_spans::spans
    int left = 0, top = 0, right = 0, bottom = 0;  // the inked box, from the pen, right and
                                                   // bottom excluded
};

struct font_spans {
    // What the spans were made from: a font unloaded and another loaded at the same address is
    // caught here or by forget_text_spans.
    const FONT* f = nullptr;
    const void* data = nullptr;
    const void* vtable = nullptr;
    int height = 0;
    glyph glyphs[CHAR_COUNT];
    std::vector<span> spans;
};

std::vector<std::unique_ptr<font_spans>> fonts;

bool same_font(const font_spans& s, const FONT* f) {
    return s.f == f && s.data == f->data && s.vtable == f->vtable && s.height == f->height;
}

// Draws each character alone with textout_ex into a scratch bitmap big enough for any glyph
// offset, and keeps the pixels it inked as runs.
std::unique_ptr<font_spans> make_spans(const FONT* f) {
    auto s = std::make_unique<font_spans>();
    s->f = f;
    s->data = f->data;
    s->vtable = f->vtable;
    s->height = f->height;
    const int h = text_height(f);
    int widest = 1;
    char one[2] = {0, 0};
    for (int c = FIRST_CHAR; c <= LAST_CHAR; c++) {
        one[0] = static_cast<char>(c);
        const int w = text_length(f, one);
        if (w > widest) widest = w;
    }
    const int margin = 2 * (h > widest ? h : widest) + 8;
    BITMAP* scratch = create_bitmap_ex(8, widest + 2 * margin, h + 2 * margin);
    if (!scratch) return nullptr;
    for (int c = FIRST_CHAR; c <= LAST_CHAR; c++) {
        one[0] = static_cast<char>(c);
        clear_to_color(scratch, 0);
        textout_ex(scratch, f, one, margin, margin, 1, -1);
        glyph& g = s->glyphs[c - FIRST_CHAR];
        g.advance = text_length(f, one);
        g.first = static_cast<int>(s->spans.size());
        for_each_pixel_run(scratch, scratch->w, scratch->h, [&](int row, int col, int end) {
            s->spans.push_back({static_cast<short>(row - margin), static_cast<short>(col - margin),
                                static_cast<short>(end - col)});
        });
        g.count = static_cast<int>(s->spans.size()) - g.first;
        for (int i = g.first; i < g.first + g.count; i++) {
            const span& r = s->spans[i];
            if (i == g.first || r.dx < g.left) g.left = r.dx;
            if (i == g.first || r.dy < g.top) g.top = r.dy;
            if (i == g.first || r.dx + r.len > g.right) g.right = r.dx + r.len;
            if (i == g.first || r.dy + 1 > g.bottom) g.bottom = r.dy + 1;
        }
    }
    destroy_bitmap(scratch);
    return s;
}

const font_spans* spans_of(const FONT* f) {
    for (auto& s : fonts)
        if (s->f == f) {
            if (!same_font(*s, f)) s = make_spans(f);
            return s.get();
        }
    fonts.push_back(make_spans(f));
    if (!fonts.back()) {
        fonts.pop_back();
        return nullptr;
    }
    return fonts.back().get();
}

// A span in one colour. Spans are mostly a few pixels long: up to 16 they take two stores that
// may overlap, which costs less than a call or a loop.
inline void fill_run(unsigned char* out, unsigned char c, int len) {
    if (len > 16) {
        std::memset(out, c, static_cast<size_t>(len));
    } else if (len >= 8) {
        const uint64_t v = 0x0101010101010101ull * c;
        std::memcpy(out, &v, 8);
        std::memcpy(out + len - 8, &v, 8);
    } else if (len >= 4) {
        const uint32_t v = 0x01010101u * c;
        std::memcpy(out, &v, 4);
        std::memcpy(out + len - 4, &v, 4);
    } else if (len >= 2) {
        const uint16_t v = static_cast<uint16_t>(0x0101u * c);
        std::memcpy(out, &v, 2);
        std::memcpy(out + len - 2, &v, 2);
    } else if (len == 1) {
        *out = c;
    }
}

bool printable(const char* text) {
    for (const char* p = text; *p; p++)
        if (*p < FIRST_CHAR || *p > LAST_CHAR) return false;
    return true;
}

}  // namespace

void draw_text_spans(BITMAP* bmp, const FONT* f, const char* text, int x, int y, int colour,
                     int bg) {
    const bool spans_apply = bg < 0 && colour >= 0 && colour <= 255 && is_memory_bitmap(bmp) &&
                             bitmap_color_depth(bmp) == 8 && bmp->clip && printable(text);
    const font_spans* s = spans_apply ? spans_of(f) : nullptr;
    if (!s) {
        plain_way.text(bmp, f, text, x, y, colour, bg);
        return;
    }
    const int cl = bmp->cl, cr = bmp->cr, ct = bmp->ct, cb = bmp->cb;
    const auto c = static_cast<unsigned char>(colour);
    for (const char* p = text; *p; p++) {
        const glyph& g = s->glyphs[*p - FIRST_CHAR];
        const span* run = s->spans.data() + g.first;
        if (x + g.left >= cl && x + g.right <= cr && y + g.top >= ct && y + g.bottom <= cb) {
            // The whole glyph inside the clip rectangle, as nearly every HUD glyph is.
            for (int i = 0; i < g.count; i++)
                fill_run(bmp->line[y + run[i].dy] + x + run[i].dx, c, run[i].len);
        } else {
            for (int i = 0; i < g.count; i++) {
                const int row = y + run[i].dy;
                if (row < ct || row >= cb) continue;
                int from = x + run[i].dx, to = from + run[i].len;
                if (from < cl) from = cl;
                if (to > cr) to = cr;
                if (from < to)
                    std::memset(bmp->line[row] + from, colour, static_cast<size_t>(to - from));
            }
        }
        x += g.advance;
    }
}

void forget_text_spans() {
    fonts.clear();
}
