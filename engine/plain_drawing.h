// A switch for tests and benchmarks. The race's drawing pass has faster ways of its own for what
// it draws most (tiles copied as rows, text from glyph spans, cars recoloured in one pass, the
// mini-map from a cached picture); with plain_drawing on, each of them hands over to Allegro's
// own routine instead (tiles masked over a cleared buffer, textout_ex, draw_lit_sprite,
// lil_map). The two must give the same picture: the tests prove it, the benchmarks show the gain.
#pragma once

inline bool plain_drawing = false;
