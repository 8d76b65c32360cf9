// Checks the bytes of an Allegro data file before Allegro's loader sees them. The loader trusts
// every count and size in a file: a damaged one makes it read past its buffers, allocate without
// bound or build fonts and music that crash when used. This module knows nothing of Allegro or of
// what the game keeps in its files (engine/datafiles.cpp checks that after loading), so a fuzzer
// can drive it on its own.
//
// Accepted: the uncompressed "slh." form our tools write, with palettes, 8/15/16/24/32-bit
// bitmaps, fonts of the 3.9+ format, 8/16-bit samples, MIDI pieces, the instrument patches of
// the music synthesiser's "patches.dat", nested files and objects of any other kind (which
// Allegro keeps as raw bytes). Refused as unsupported: LZSS-packed files
// ("slh!") and packed objects, whose contents cannot be checked without unpacking them, the old
// font formats, and RLE and compiled sprites, whose loading walks their run data.
#pragma once
#include <cstddef>

enum datafile_fault {
    DATAFILE_SOUND = 0,
    DATAFILE_UNREADABLE,   // missing, not a regular file, or a read error
    DATAFILE_UNSUPPORTED,  // a form our tools never write (see above)
    DATAFILE_DAMAGED,      // a header, count or size that does not fit the file
};

struct datafile_report {
    datafile_fault fault = DATAFILE_SOUND;
    const char* what = "";  // what is wrong, for a line on standard error
    long offset = 0;        // byte of the file where it was found
    int objects = 0;        // objects at the top level of a sound file
    bool missing = false;   // unreadable because there is no such file
};

// Checks the file at `path` (which must be a regular file; a pipe or device is not opened).
datafile_fault check_datafile(const char* path, datafile_report* report);
// Checks a whole file image.
datafile_fault check_datafile_bytes(const unsigned char* bytes, size_t size,
                                    datafile_report* report);
// Length in ticks of a MIDI track body (its events, without "MTrk" and the length), or -1 when
// the events do not parse to one end-of-track event at the very end.
long midi_track_ticks(const unsigned char* track, size_t size);
