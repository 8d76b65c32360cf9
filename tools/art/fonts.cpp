// The game's four fonts, rasterised with FreeType from freely licensed Debian font packages:
// Terminus (fonts-terminus-otb, OFL 1.1) bitmap strikes for the small and HUD texts, DejaVu
// (fonts-dejavu-core, free Bitstream Vera licence) outlines for the large and message texts.
// All are single-colour fonts; the game always passes a colour.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art.h"

namespace {

// Per-use rasterising parameters read by make_font; shear and embolden only reach glyphs that load
// as outlines, so they have no effect on the Terminus bitmap strikes.
struct font_spec {
    const char* file;
    int pixel_size;  // strike height for bitmap fonts, em size for outlines
    float shear;     // italic slant (x shift per unit of height)
    // make_font also widens every advance by embolden / 64 whole pixels, so both 64 and 96 add
    // exactly 1 pixel.
    int embolden;    // extra stroke in 1/64 px for outlines
    int spacing;     // extra pixels after each glyph
};

const char* const TERMINUS_BOLD = "/usr/share/fonts/opentype/terminus/terminus-bold.otb";
const char* const DEJAVU_MONO_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
const char* const DEJAVU_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The sizes follow the texts' fixed positions (the layout test checks them): the small font's
// rows are 15 pixels apart on the two-player points list, the HUD's caption "CHECK POINT
// LOCATOR" starts at x 185 beside the clock, and the large font's nine-digit scores at x 75 end
// before the names at x 250 of "TOP RACERS".
font_spec spec_of(font_use use) {
    switch (use) {
        case FONT_SMALL:
            return {TERMINUS_BOLD, 16, 0, 0, 0};
        case FONT_HUD:
            return {TERMINUS_BOLD, 24, 0, 0, 0};
        // Large: a fixed advance under 32 px, so the ending's typewriter never overlaps.
        case FONT_LARGE:
            return {DEJAVU_MONO_BOLD, 30, 0, 64, 0};
        case FONT_MESSAGE:
            return {DEJAVU_SANS_BOLD, 36, 0.22f, 96, 1};
    }
    // Reached only for a font_use value outside the four cases; it falls back to the small font's
    // spec.
    return {TERMINUS_BOLD, 16, 0, 0, 0};
}

}  // namespace

// Builds one 1-bit range of the 95 printable ASCII glyphs, 32 to 126, all one cell tall. It
// returns false without touching out if FreeType or the font file fails; on success out is
// replaced by that single range.
bool make_font(font_use use, std::vector<dat_font_range>& out) {
    font_spec s = spec_of(use);
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) return false;
    FT_Face face;
    if (FT_New_Face(lib, s.file, 0, &face)) {
        std::fprintf(stderr, "art: cannot open font %s\n", s.file);
        FT_Done_FreeType(lib);
        return false;
    }
    // A bitmap-only face cannot be scaled, so the strike whose height is nearest pixel_size is
    // chosen, the earliest on ties: strikes 14, 16 and 18 with pixel_size 16 pick 16.
    if (!FT_IS_SCALABLE(face)) {
        int best = 0;
        for (int i = 0; i < face->num_fixed_sizes; i++)
            if (std::abs(face->available_sizes[i].height - s.pixel_size) <
                std::abs(face->available_sizes[best].height - s.pixel_size))
                best = i;
        FT_Select_Size(face, best);
    } else {
        FT_Set_Pixel_Sizes(face, 0, s.pixel_size);
    }
    int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    int descender = static_cast<int>(-(face->size->metrics.descender >> 6));
    // For a strike, the cell's lower part is the line height minus the ascender, so the cell spans
    // the strike's whole line height.
    if (!FT_IS_SCALABLE(face)) {
        ascender = face->size->metrics.ascender >> 6;
        descender = (face->size->metrics.height >> 6) - ascender;
    }
    // Every glyph in the range gets this height, so rows of text line up without per-glyph
    // offsets.
    int cell_h = ascender + descender;

    dat_font_range range;
    range.colour = false;
    // Glyph i holds character first + i; text_width and draw_text index with c - first.
    range.first = 32;
    for (int ch = 32; ch <= 126; ch++) {
        dat_glyph g;
        FT_UInt gi = FT_Get_Char_Index(face, ch);
        bool ok = FT_Load_Glyph(face, gi, FT_LOAD_DEFAULT) == 0;
        // Embolden and slant are applied to the outline before it is rendered. The matrix maps x
        // to x + shear·y, so taller points move right; 0.22 becomes 14417 in 16.16 fixed point.
        if (ok && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (s.embolden) FT_Outline_Embolden(&face->glyph->outline, s.embolden);
            if (s.shear != 0) {
                FT_Matrix m = {0x10000, static_cast<FT_Fixed>(s.shear * 0x10000), 0, 0x10000};
                FT_Outline_Transform(&face->glyph->outline, &m);
            }
        }
        if (ok) ok = FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
        // Advances are 26.6 values rounded to the nearest pixel: 1180/64 = 18.44 gives (1180 + 32)
        // >> 6 = 18. A glyph that fails gets a blank width of half the cell.
        int advance = ok ? static_cast<int>((face->glyph->advance.x + 32) >> 6) : cell_h / 2;
        advance += s.embolden / 64;
        const FT_Bitmap& bm = face->glyph->bitmap;
        int left = ok ? face->glyph->bitmap_left : 0;
        // Ink that starts left of the pen is moved right so it stays inside this glyph's own cell.
        int shift = left < 0 ? -left : 0;  // glyphs cannot overlap their neighbours
        int ink_right = ok ? left + shift + static_cast<int>(bm.width) : 0;
        // The cell is wide enough for both the advance and the ink, and at least 1 pixel. Advance
        // 18 with bitmap_left −1 and bitmap width 20 gives shift 1, ink_right 20, w 20.
        g.w = std::max({1, advance + s.spacing, ink_right + s.spacing});
        g.h = cell_h;
        g.pixels.assign(g.w * g.h, 0);
        if (ok) {
            // This puts the glyph's baseline ascender rows below the top of the cell.
            int top = ascender - face->glyph->bitmap_top;
            for (unsigned y = 0; y < bm.rows; y++) {
                for (unsigned x = 0; x < bm.width; x++) {
                    int v;
                    // MONO bitmaps pack 8 pixels per byte, most significant bit first; gray
                    // bitmaps use one byte per pixel.
                    if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                        v = (bm.buffer[y * bm.pitch + x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
                    else
                        v = bm.buffer[y * bm.pitch + x];
                    int px = left + shift + static_cast<int>(x), py = top + static_cast<int>(y);
                    // Coverage of 110 or more out of 255 becomes ink. Pixels falling outside the
                    // cell are dropped.
                    if (v >= 110 && px >= 0 && px < g.w && py >= 0 && py < g.h)
                        g.pixels[py * g.w + px] = 1;
                }
            }
        }
        range.glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    out.clear();
    out.push_back(std::move(range));
    return true;
}

int text_width(const std::vector<dat_font_range>& font, const std::string& text) {
    int w = 0;
    for (char ch : text) {
        // The cast makes bytes above 127 compare as 128 to 255 rather than as negative values.
        int c = static_cast<unsigned char>(ch);
        for (const dat_font_range& r : font)
            if (c >= r.first && c < r.first + static_cast<int>(r.glyphs.size()))
                w += r.glyphs[c - r.first].w;
    }
    return w;
}

// Advances x by exactly the widths that text_width sums, so text centred with text_width lands
// where it is measured. Only set pixels are blended, with y as the top of the cell.
void draw_text(image& im, const std::vector<dat_font_range>& font, int x, int y,
               const std::string& text, rgb colour, float opacity) {
    for (char ch : text) {
        int c = static_cast<unsigned char>(ch);
        for (const dat_font_range& r : font) {
            if (c < r.first || c >= r.first + static_cast<int>(r.glyphs.size())) continue;
            const dat_glyph& g = r.glyphs[c - r.first];
            for (int gy = 0; gy < g.h; gy++)
                for (int gx = 0; gx < g.w; gx++)
                    if (g.pixels[gy * g.w + gx]) im.blend(x + gx, y + gy, colour, opacity);
            x += g.w;
        }
    }
}

// Returns an alpha-only image of the text in DejaVu Sans Bold, emboldened, slanted and framed by
// margin on every side, or a 1×1 image if FreeType or the font fails.
image text_mask(const std::string& text, int pixel_size, float shear, int margin) {
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, DEJAVU_SANS_BOLD, 0, &face)) {
        std::fprintf(stderr, "art: cannot open font %s\n", DEJAVU_SANS_BOLD);
        return image(1, 1);
    }
    FT_Set_Pixel_Sizes(face, 0, pixel_size);
    int asc = static_cast<int>(face->size->metrics.ascender >> 6);
    int desc = static_cast<int>(-(face->size->metrics.descender >> 6));
    struct placed {
        std::vector<uint8_t> cov;
        int w, h, x, y;
    };
    std::vector<placed> glyphs;
    // Starting min_x and max_x at 0 keeps the pen origin inside the image even when the first ink
    // starts to its right.
    int pen = 0, min_x = 0, max_x = 0;
    FT_UInt prev = 0;
    for (char ch : text) {
        FT_UInt gi = FT_Get_Char_Index(face, static_cast<unsigned char>(ch));
        // Kerning shifts the pen before the glyph is placed. prev is updated even if the glyph
        // then fails to load.
        if (prev && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, gi, FT_KERNING_DEFAULT, &k);
            pen += static_cast<int>(k.x >> 6);
        }
        prev = gi;
        if (FT_Load_Glyph(face, gi, FT_LOAD_NO_HINTING)) continue;
        // pixel_size * 2 in 1/64 pixel is pixel_size / 32 pixels of stroke: 2 pixels at size 64.
        FT_Outline_Embolden(&face->glyph->outline, pixel_size * 2);
        FT_Matrix m = {0x10000, static_cast<FT_Fixed>(shear * 0x10000), 0, 0x10000};
        FT_Outline_Transform(&face->glyph->outline, &m);
        if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        placed p;
        p.w = static_cast<int>(bm.width);
        p.h = static_cast<int>(bm.rows);
        p.x = pen + face->glyph->bitmap_left;
        p.y = asc - face->glyph->bitmap_top;
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++) p.cov.push_back(bm.buffer[y * bm.pitch + x]);
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x + p.w);
        // The truncated advance gains the same pixel_size / 32 pixels the embolden added, so
        // thickened letters do not touch.
        pen += static_cast<int>(face->glyph->advance.x >> 6) + pixel_size / 32;
        glyphs.push_back(std::move(p));
    }
    // The height is always ascender plus descender, whatever the glyphs' ink; ink beyond it is
    // clipped by the bounds check below.
    image im(max_x - min_x + 2 * margin, asc + desc + 2 * margin);
    for (const placed& p : glyphs)
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++) {
                int ix = p.x - min_x + margin + x, iy = p.y + margin + y;
                if (ix < 0 || iy < 0 || ix >= im.w || iy >= im.h) continue;
                float a = p.cov[y * p.w + x] / 255.0f;
                float& d = im.a[iy * im.w + ix];
                // Taking the maximum rather than the sum keeps coverage at or below 1 where
                // slanted neighbours overlap.
                d = std::max(d, a);
            }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return im;
}
