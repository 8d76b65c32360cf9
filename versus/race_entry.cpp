// The race state of the two-player edition: text without a background first, then the shared
// race entry, which hands the race the chosen mode (arcade campaign or quick race).
#include <allegro.h>

#include "arcade/screens.h"
#include "versus/versus.h"

namespace {

void vs_race_enter() {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    text_mode(-1);
#pragma GCC diagnostic pop
    race_enter();
}

}  // namespace

const screen_steps vs_race = {vs_race_enter, nullptr, nullptr, race_exit};
