// The sound effect queue. Requests wait in their slot until a view's service pass plays them
// (inside the view) or drops them (outside every view), so off-screen events stay silent and
// an event repeated every tick does not start a voice every tick. The versus edition lets a
// slot start a few instances before it counts as busy.
#include "engine/sound_stuff.h"

#include "engine/datafiles.h"
#include "engine/edition.h"
#include "engine/settings.h"

sound_typ soundfx[MAX_SOUND_SLOTS];

bool digital_sound_ready() {
    return digi_driver && digi_driver->id != DIGI_NONE;
}

static int driver_play_sample(SAMPLE* spl, int vol, int pan, int freq, int loop) {
    // Without a driver or a sample nothing can play: answer like a driver with no free voice.
    if (!spl || !digital_sound_ready()) return -1;
    return play_sample(spl, vol, pan, freq, loop);
}

static bool driver_voice_playing(int voice) {
    // A negative voice is what play_sample answers when it found no free voice.
    if (voice < 0 || !digital_sound_ready()) return false;
    return voice_check(voice) != nullptr;
}

int (*queue_play_sample)(SAMPLE*, int, int, int, int) = driver_play_sample;
bool (*queue_voice_playing)(int) = driver_voice_playing;

SAMPLE* sound_sample(DATAFILE* the_datafile, int index) {
    if (!the_datafile || index < 0) return nullptr;
    // Walk up to the index so that a short file is never read past its end marker.
    for (int i = 0; i <= index; i++)
        if (the_datafile[i].type == DAT_END) return nullptr;
    if (the_datafile[index].type != DAT_SAMPLE) return nullptr;
    return static_cast<SAMPLE*>(the_datafile[index].dat);
}

void init_soundz(sound_typ* sound_struct, int index, int users) {
    sound_struct->amt_of_users = users;
    sound_struct->datafile_index = index;
    sound_struct->x = 1;
    sound_struct->y = 1;
    sound_struct->pan = 100;
    sound_struct->volume = sound_vol;
    sound_struct->freq = 1000;
    if (edition->sound_counts_instances) {
        sound_struct->play_sound = false;
        sound_struct->queue_sound = false;
        sound_struct->loop = false;
        sound_struct->num_in_use = 0;
        sound_struct->voice = 0;
    }
}

void init_sound_slots() {
    for (int i = 0; i < edition->num_sound_slots; i++)
        init_soundz(&soundfx[i], i, edition->sound_slot_users);
}

void add_to_queue(sound_typ* sound_struct, int x1, int y1) {
    sound_struct->queue_sound = true;
    sound_struct->x = x1;
    sound_struct->y = y1;
    sound_struct->loop = false;
}

bool play_soundz(DATAFILE* the_datafile, sound_typ* s, int x1, int y1, int x2, int y2) {
    if (s->x < x1 || s->x > x2 || s->y < y1 || s->y > y2) {
        s->queue_sound = false;
        // The arcade edition also frees a busy slot; versus keeps its count of instances.
        if (!edition->sound_counts_instances) {
            s->play_sound = false;
            s->loop = false;
        }
        return false;
    }
    if (!s->queue_sound || !sound_ok || s->play_sound) return false;
    s->voice = queue_play_sample(sound_sample(the_datafile, s->datafile_index), s->volume, s->pan,
                                 s->freq, s->loop);
    if (edition->sound_counts_instances && s->num_in_use < s->amt_of_users)
        s->num_in_use++;
    else
        s->play_sound = true;
    s->queue_sound = false;
    return true;
}

void check_clear_queues(sound_typ* s) {
    if (queue_voice_playing(s->voice)) return;
    if (edition->sound_counts_instances && s->num_in_use > 0) s->num_in_use--;
    s->play_sound = false;
    s->queue_sound = false;
}

void serve_sound_queue(int x1, int y1, int x2, int y2) {
    for (int i = 0; i < edition->num_sound_slots; i++) {
        play_soundz(sound_data, &soundfx[i], x1, y1, x2, y2);
        check_clear_queues(&soundfx[i]);
    }
}
