// The race's pictures and fonts by their index in race.dat and track.dat: null (or Allegro's
// built-in font) when the file is not loaded or the object is not of that kind, so the drawing
// pass and the HUD's layout work the same with or without the data files.
#pragma once
#include <allegro.h>

#include "engine/datafiles.h"

inline BITMAP* object_bitmap(DATAFILE* file, int index, int count) {
    if (file == nullptr || index < 0 || index >= count || file[index].type != DAT_BITMAP)
        return nullptr;
    return static_cast<BITMAP*>(file[index].dat);
}
inline BITMAP* race_bitmap(int index) {
    return object_bitmap(data, index, RACE_COUNT);
}
inline BITMAP* track_bitmap(int index) {
    return object_bitmap(track_data, index, TRACK_COUNT);
}
inline const FONT* race_font(int index) {
    if (data == nullptr || data[index].type != DAT_FONT) return font;
    return static_cast<const FONT*>(data[index].dat);
}
