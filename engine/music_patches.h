// The instruments the music is played with: Allegro's software synthesiser reads them from
// "patches.dat" beside the program (or where the [sound] patches setting points). The file is
// checked like the game's data files before the synthesiser may open it, and its instruments are
// loaded once for the whole run.
#pragma once

// The MIDI driver to install the sound with: the usual detection, or none when the instrument
// file is there but will not do (a pipe, a damaged file), which is said on standard error and
// the game plays without music.
int music_driver_for_patches();
// Once the sound is installed: every instrument in memory at once. Otherwise the synthesiser
// opens the file again for each piece played and leaves it open, a file descriptor per title
// visit that ends the game after some hours.
void load_all_patches();
