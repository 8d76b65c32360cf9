// Placeholder: the controller module is being written.
#include "engine/controller.h"

int controller::init_controller(int) { return 0; }
void controller::refresh_controller() {}
void controller::set_input_flags() {}
