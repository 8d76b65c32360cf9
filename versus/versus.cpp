// ravix_versus as a program: the shared screens where they are the same (high scores, ending,
// shut-down), its own title, selection, options, race entry and result screen, two menu
// controllers, and the versus edition's rules.
#include "versus/versus.h"

#include "arcade/frontend.h"
#include "arcade/screens.h"

controller menu_controller2;
short selection_counter2 = 1;
bool chose = false, chose2 = false;
menu_class consol;
char temp2[80] = {};

namespace {

const char* const mode_texts[MODE_ROWS] = {"1P Arcade",     "1P Quick race", "2P Arcade",
                                           "2P Quick Race", "Options",       "Exit"};

void set_up_controls() {
    set_default_control_types(menu_controller, &menu_controller2);
}

}  // namespace

void build_versus_menus() {
    build_options_menu();
    consol.init_menu(MODE_ROWS, 0);
    for (const char* text : mode_texts) consol.fill_menu_options(text);
    consol.set_menu_positions(250, 200, 25, 255, 15);
    consol.menu_on = false;
    consol.menu_handle = 0;
}

const front_end_program versus_program = {
    .rules = &versus_edition,
    .screens =
        {
            .title = &vs_title,
            .selection = &vs_selection,
            .operator_menu = &vs_options,
            .race = &vs_race,
            .result = &vs_result,
            .high_scores = &fe_high_scores,
            .ending = &fe_ending,
            .shut_down = &fe_shut_down,
        },
    .set_up_controls = set_up_controls,
    .build_menus = build_versus_menus,
};
