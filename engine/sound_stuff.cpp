// Placeholder: the sound queue is being written.
#include "engine/sound_stuff.h"

sound_typ soundfx[MAX_SOUND_SLOTS];

void init_soundz(sound_typ*, int, int) {}
void add_to_queue(sound_typ*, int, int) {}
bool play_soundz(DATAFILE*, sound_typ*, int, int, int, int) { return false; }
void check_clear_queues(sound_typ*) {}
void serve_sound_queue(int, int, int, int) {}
