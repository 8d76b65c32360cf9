// ravix_arcade: every shared screen as it is, the soft DIP switch menu as the operator menu, one
// menu controller, and the arcade edition's rules.
#include "arcade/arcade.h"

#include "arcade/frontend.h"
#include "arcade/screens.h"
#include "engine/controller.h"

namespace {

void set_up_controls() {
    set_default_control_types(menu_controller, nullptr);
}

}  // namespace

const front_end_program arcade_program = {
    .rules = &arcade_edition,
    .screens =
        {
            .title = &fe_title,
            .selection = &fe_selection,
            .operator_menu = &fe_soft_dip,
            .race = &fe_race,
            .result = &fe_result,
            .high_scores = &fe_high_scores,
            .ending = &fe_ending,
            .shut_down = &fe_shut_down,
        },
    .set_up_controls = set_up_controls,
    .build_menus = build_dip_switches,
};
