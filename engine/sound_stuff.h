// The sound effect queue: one slot per effect; game code files a request at a world position,
// and once per drawn frame each view plays the requests that fall inside it.
#pragma once
#include <allegro.h>

constexpr int MAX_SOUND_SLOTS = 28;

struct sound_typ {
    bool play_sound = false;   // busy until its voice ends
    bool queue_sound = false;  // a request is pending
    bool loop = false;
    int x = 0;
    int y = 0;
    int amt_of_users = 0;  // instances allowed at once (versus)
    int num_in_use = 0;    // versus: instances counted as playing
    int pan = 0;
    int volume = 0;
    int datafile_index = 0;
    int voice = 0;
    int freq = 0;
};

// Slot i plays sample i; the edition decides how many slots are used.
extern sound_typ soundfx[MAX_SOUND_SLOTS];

void init_soundz(sound_typ* sound_struct, int index, int users);
void add_to_queue(sound_typ* sound_struct, int x1, int y1);
// One service step of one slot against the world rectangle (x1, y1)-(x2, y2), corners included.
bool play_soundz(DATAFILE* the_datafile, sound_typ* sound_struct, int x1, int y1, int x2, int y2);
void check_clear_queues(sound_typ* sound_struct);
// Serves every slot of the edition once against the rectangle (play, then clear).
void serve_sound_queue(int x1, int y1, int x2, int y2);

// Start-up: init_soundz for every slot of the edition (slot i plays sample i).
void init_sound_slots();

// The sample object `index` of a sound data file, or null when the file has no sample there.
SAMPLE* sound_sample(DATAFILE* the_datafile, int index);
// True when a digital sound driver is installed (play_sample and voice_check may be called).
bool digital_sound_ready();

// Where the queue reaches the sound driver. The defaults call Allegro's play_sample and
// voice_check, and only while a digital driver is installed; tests put fakes here.
extern int (*queue_play_sample)(SAMPLE* spl, int vol, int pan, int freq, int loop);
extern bool (*queue_voice_playing)(int voice);
