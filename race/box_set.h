// The object pool's first sieve for collisions: many sprites' boxes tested against one at once,
// so the full test only runs on the few that may touch.
#pragma once
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "race/sprite.h"

// The boxes of up to N sprites (a multiple of eight), for a quick first test of a box against
// all of them at once: per axis the two compares of sprite_collision, on the box's edges, eight
// boxes at a time in 16 bits where SSE2 is there. An edge beyond 16 bits, never met on a track
// (4,800 pixels), makes every box a candidate instead; the full test decides anyway.
template <int N>
struct box_set {
    static_assert(N % 8 == 0 && N <= 32, "eight boxes a vector, marked in one word");
    alignas(16) short left[N] = {}, top[N] = {}, right[N] = {}, bottom[N] = {};
    bool wide = false;  // some edge did not fit

    // True when all four edges fit in 16 bits: one test, without a branch per edge.
    static bool fit(int x, int y, int r, int b) {
        const auto off = [](int v) { return static_cast<unsigned>(v) + 0x8000u; };
        return (off(x) | off(y) | off(r) | off(b)) <= 0xffffu;
    }

    void set(int i, const sprite& s) {
        const int r = s.x + s.width, b = s.y + s.height;
        wide |= !fit(s.x, s.y, r, b);
        left[i] = static_cast<short>(s.x);
        top[i] = static_cast<short>(s.y);
        right[i] = static_cast<short>(r);
        bottom[i] = static_cast<short>(b);
    }

    // Bit i set when box i may touch s's box (every bit when an edge is beyond 16 bits).
    unsigned touching(const sprite& s) const {
        const int r = s.x + s.width, b = s.y + s.height;
        if (wide || !fit(s.x, s.y, r, b)) return ~0u;
        unsigned bits = 0;
#ifdef __SSE2__
        const auto load = [](const short* p) {
            return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
        };
        const __m128i sx = _mm_set1_epi16(static_cast<short>(s.x));
        const __m128i sy = _mm_set1_epi16(static_cast<short>(s.y));
        const __m128i sr = _mm_set1_epi16(static_cast<short>(r));
        const __m128i sb = _mm_set1_epi16(static_cast<short>(b));
        const auto apart = [&](int i) {  // all ones in lane k when box i + k is apart
            return _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi16(sx, load(right + i)),
                                             _mm_cmpgt_epi16(load(left + i), sr)),
                                _mm_or_si128(_mm_cmpgt_epi16(sy, load(bottom + i)),
                                             _mm_cmpgt_epi16(load(top + i), sb)));
        };
        for (int i = 0; i < N; i += 16) {
            const __m128i low = apart(i);
            const __m128i high = i + 8 < N ? apart(i + 8) : _mm_set1_epi16(-1);
            bits |= static_cast<unsigned>(~_mm_movemask_epi8(_mm_packs_epi16(low, high)) & 0xffff)
                    << i;
        }
#else
        for (int i = 0; i < N; i++)
            bits |= static_cast<unsigned>(
                        !(s.x > right[i] || left[i] > r || s.y > bottom[i] || top[i] > b))
                    << i;
#endif
        return bits;
    }
};
