// The fast way's kept pictures (kept_pictures.h). A source is one picture as it is drawn: the
// bitmap with a copy of its pixels (for a car also the colour row it is recoloured through and
// the size of the car's buffer) and, when turned, the fraction of the pivot's position and the
// pivot point in the picture. It keeps the picture's runs as they are, or one set of runs per
// whole angle, made on first use. Every use compares the source's copies with the picture and
// colours of the moment, so a frame, a colour or a data file that changed is never drawn from
// stale runs.
#include "engine/kept_pictures.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/drawing_way.h"
#include "engine/pixel_runs.h"

namespace {

// What all kept runs together may hold before they are dropped and made anew.
constexpr size_t KEPT_BYTES_LIMIT = 16u << 20;

struct span {
    short dy, dx, len;  // from the drawing position's whole pixel
};

struct runs {
    bool allegro = false;      // Allegro draws it: the scratch bitmap was too small
    std::vector<span> spans;   // row by row
    std::vector<uint8_t> ink;  // the spans' pixels, one after the other
    int top = 0, bottom = 0, left = 0,
        right = 0;  // the box of the spans, right and bottom excluded
};

enum source_kind { AS_IS, TURNED, CAR };

struct source {
    source_kind kind = AS_IS;
    const BITMAP* from = nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;     // `from`'s, row by row
    uint8_t colours[PAL_SIZE] = {};  // a car's: row 0 of color_map
    int buffer_w = 0, buffer_h = 0;  // a car's: its buffer's size
    fixed fx = 0, fy = 0, cx = 0, cy = 0;
    BITMAP* recoloured = nullptr;  // a car's frame recoloured into a picture of its buffer's size
    std::unique_ptr<runs> by_angle[256];  // made on first use; AS_IS keeps its runs in [0]
};

// Never destroyed at exit: its bitmaps must go while Allegro is still there (forget_kept_runs).
auto& sources = *new std::unordered_map<uint64_t, std::unique_ptr<source>>;
size_t kept_bytes = 0;
BITMAP* scratch = nullptr;

uint64_t mix(uint64_t h, uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

bool is_8bit_memory(const BITMAP* b) {
    BITMAP* m = const_cast<BITMAP*>(b);
    return b && is_memory_bitmap(m) && bitmap_color_depth(m) == 8;
}

bool same_pixels(const BITMAP* b, const std::vector<uint8_t>& pixels) {
    const size_t w = static_cast<size_t>(b->w);
    if (b->h > 0 && b->line[b->h - 1] == b->line[0] + (b->h - 1) * w)
        return std::memcmp(pixels.data(), b->line[0], w * b->h) == 0;
    for (int r = 0; r < b->h; r++)
        if (std::memcmp(pixels.data() + r * w, b->line[r], w) != 0) return false;
    return true;
}

void keep_within_limit() {
    if (kept_bytes > KEPT_BYTES_LIMIT) forget_kept_runs();
}

// The source of `picture` drawn as `kind` (at's fraction and point when turned; a car recoloured
// through `colours` into a picture of `buffer`'s size). Null when it cannot be made.
source* source_of(source_kind kind, const BITMAP* picture, const pivot_at* at,
                  const uint8_t* colours, const BITMAP* buffer) {
    const fixed fx = at ? at->x & 0xffff : 0, fy = at ? at->y & 0xffff : 0;
    const fixed cx = at ? at->cx : 0, cy = at ? at->cy : 0;
    uint64_t key =
        mix(mix(mix(kind, reinterpret_cast<uintptr_t>(picture)), picture->w), picture->h);
    key = mix(mix(mix(mix(key, fx), fy), static_cast<uint32_t>(cx)), static_cast<uint32_t>(cy));
    if (kind == CAR) {
        key = mix(mix(key, buffer->w), buffer->h);
        key = mix(key, colours[2] | colours[3] << 8 | colours[11] << 16 | colours[15] << 24);
    }
    std::unique_ptr<source>& s = sources[key];
    if (s && s->kind == kind && s->from == picture && s->w == picture->w && s->h == picture->h &&
        s->fx == fx && s->fy == fy && s->cx == cx && s->cy == cy &&
        (kind != CAR || (s->buffer_w == buffer->w && s->buffer_h == buffer->h &&
                         std::memcmp(s->colours, colours, PAL_SIZE) == 0)) &&
        same_pixels(picture, s->pixels))
        return s.get();
    // New, or made from what is no longer there: made anew.
    if (s) {
        if (s->recoloured) destroy_bitmap(s->recoloured);
        s.reset();
    }
    auto made = std::make_unique<source>();
    made->kind = kind;
    made->from = picture;
    made->w = picture->w;
    made->h = picture->h;
    for (int r = 0; r < picture->h; r++)
        made->pixels.insert(made->pixels.end(), picture->line[r], picture->line[r] + picture->w);
    made->fx = fx;
    made->fy = fy;
    made->cx = cx;
    made->cy = cy;
    if (kind == CAR) {
        std::memcpy(made->colours, colours, PAL_SIZE);
        made->buffer_w = buffer->w;
        made->buffer_h = buffer->h;
        made->recoloured = create_bitmap_ex(8, buffer->w, buffer->h);
        if (!made->recoloured) return nullptr;
        fast_way.recolour(made->recoloured, const_cast<BITMAP*>(picture));
    }
    kept_bytes += made->pixels.size() + sizeof(source);
    s = std::move(made);
    return s.get();
}

// The runs of the non-zero pixels of `b`'s w x h top-left corner, from (ox, oy).
void take_runs(runs& t, const BITMAP* b, int w, int h, int ox, int oy) {
    static std::vector<span> spans;
    static std::vector<uint8_t> ink;
    spans.clear();
    ink.clear();
    t.top = t.left = 0x7fff;
    t.bottom = t.right = -0x7fff;
    for_each_pixel_run(b, w, h, [&](int y, int from, int to) {
        spans.push_back({static_cast<short>(y - oy), static_cast<short>(from - ox),
                         static_cast<short>(to - from)});
        ink.insert(ink.end(), b->line[y] + from, b->line[y] + to);
        if (from - ox < t.left) t.left = from - ox;
        if (to - ox > t.right) t.right = to - ox;
        if (y - oy < t.top) t.top = y - oy;
        t.bottom = y - oy + 1;
    });
    t.spans.assign(spans.begin(), spans.end());
    t.ink.assign(ink.begin(), ink.end());
    kept_bytes += t.spans.size() * sizeof(span) + t.ink.size();
}

// The picture turned by a whole angle, made by Allegro into the scratch bitmap with the pivot's
// whole pixel at (r, r).
void make_turn(const source& s, BITMAP* picture, runs& t, fixed angle) {
    // Every pixel the turned picture can reach lies within `reach` of the pivot point.
    double reach = 0;
    const double px = s.cx / 65536.0, py = s.cy / 65536.0;
    for (int corner = 0; corner < 4; corner++) {
        const double dx = (corner & 1 ? picture->w : 0) - px;
        const double dy = (corner & 2 ? picture->h : 0) - py;
        reach = std::fmax(reach, std::sqrt(dx * dx + dy * dy));
    }
    const int r = static_cast<int>(std::ceil(reach)) + 3;
    const int side = 2 * r + 2;
    if (r > 1000) {
        t.allegro = true;
        return;
    }
    if (!scratch || scratch->w < side || scratch->h < side) {
        if (scratch) destroy_bitmap(scratch);
        scratch = create_bitmap_ex(8, side, side);
        if (!scratch) {
            t.allegro = true;
            return;
        }
    }
    set_clip_rect(scratch, 0, 0, side - 1, side - 1);
    clear_bitmap(scratch);
    plain_way.pivot(scratch, picture,
                    {r * 65536 + s.fx, r * 65536 + s.fy, s.cx, s.cy, angle, 0x10000});
    // A pixel on the scratch bitmap's edge may have lost a neighbour past it: then Allegro
    // draws this one every time.
    for (int i = 0; i < side; i++)
        if (scratch->line[0][i] || scratch->line[side - 1][i] || scratch->line[i][0] ||
            scratch->line[i][side - 1]) {
            t.allegro = true;
            return;
        }
    take_runs(t, scratch, side, side, r, r);
}

// The runs with the drawing position's whole pixel at (x, y), clipped to bmp's clip rectangle.
void draw_runs(BITMAP* bmp, const runs& t, int x, int y) {
    const uint8_t* ink = t.ink.data();
    const int cl = bmp->cl, cr = bmp->cr, ct = bmp->ct, cb = bmp->cb;
    if (x + t.left >= cl && x + t.right <= cr && y + t.top >= ct && y + t.bottom <= cb) {
        for (const span& s : t.spans) {
            std::memcpy(bmp->line[y + s.dy] + x + s.dx, ink, static_cast<size_t>(s.len));
            ink += s.len;
        }
        return;
    }
    for (const span& s : t.spans) {
        const int row = y + s.dy;
        int from = x + s.dx, to = from + s.len;
        const uint8_t* in = ink;
        ink += s.len;
        if (row < ct || row >= cb) continue;
        if (from < cl) {
            in += cl - from;
            from = cl;
        }
        if (to > cr) to = cr;
        if (from < to) std::memcpy(bmp->line[row] + from, in, static_cast<size_t>(to - from));
    }
}

// Whether `at` turns by a whole angle at the picture's own size, which is what is kept.
bool whole_turn(const pivot_at& at) {
    return at.scale == 0x10000 && (at.angle & 0xffff) == 0 && at.angle >= 0 &&
           at.angle < (256 << 16);
}

// Draws `picture` (of source s, which may be null) turned as `at` says.
void pivot_source(BITMAP* bmp, source* s, BITMAP* picture, const pivot_at& at) {
    if (!s || !whole_turn(at)) {
        plain_way.pivot(bmp, picture, at);
        return;
    }
    std::unique_ptr<runs>& kept = s->by_angle[at.angle >> 16];
    if (!kept) {
        kept = std::make_unique<runs>();
        kept_bytes += sizeof(runs);
        make_turn(*s, picture, *kept, at.angle);
    }
    const runs& t = *kept;
    if (t.allegro)
        plain_way.pivot(bmp, picture, at);
    else
        draw_runs(bmp, t, at.x >> 16, at.y >> 16);
}

// Where the kept runs may be drawn: a clipped 8-bit memory bitmap.
bool fits(BITMAP* bmp) {
    return is_8bit_memory(bmp) && bmp->clip;
}

}  // namespace

void sprite_kept(BITMAP* bmp, BITMAP* picture, int x, int y) {
    if (!fits(bmp) || !is_8bit_memory(picture)) {
        plain_way.sprite(bmp, picture, x, y);
        return;
    }
    keep_within_limit();
    source* s = source_of(AS_IS, picture, nullptr, nullptr, nullptr);
    if (!s) {
        plain_way.sprite(bmp, picture, x, y);
        return;
    }
    std::unique_ptr<runs>& kept = s->by_angle[0];
    if (!kept) {
        kept = std::make_unique<runs>();
        kept_bytes += sizeof(runs);
        take_runs(*kept, picture, picture->w, picture->h, 0, 0);
    }
    draw_runs(bmp, *kept, x, y);
}

void pivot_kept(BITMAP* bmp, BITMAP* picture, const pivot_at& at) {
    if (!fits(bmp) || !is_8bit_memory(picture) || !whole_turn(at)) {
        plain_way.pivot(bmp, picture, at);
        return;
    }
    keep_within_limit();
    pivot_source(bmp, source_of(TURNED, picture, &at, nullptr, nullptr), picture, at);
}

void pivot_car_kept(BITMAP* bmp, BITMAP* buffer, BITMAP* frame, const pivot_at& at) {
    if (!fits(bmp) || !is_8bit_memory(frame) || !is_8bit_memory(buffer) || !color_map) {
        plain_way.pivot_car(bmp, buffer, frame, at);
        return;
    }
    keep_within_limit();
    source* s = source_of(CAR, frame, &at, color_map->data[0], buffer);
    if (!s) {
        plain_way.pivot_car(bmp, buffer, frame, at);
        return;
    }
    // Grown or between angles, Allegro turns the kept recoloured picture.
    pivot_source(bmp, s, s->recoloured, at);
    fast_way.clear(buffer);  // as the plain way leaves it
}

size_t kept_runs_bytes() {
    return kept_bytes;
}

void forget_kept_runs() {
    for (auto& [key, s] : sources)
        if (s && s->recoloured) destroy_bitmap(s->recoloured);
    sources.clear();
    kept_bytes = 0;
    if (scratch) destroy_bitmap(scratch);
    scratch = nullptr;
}
