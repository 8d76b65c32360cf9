// One player's input device: four directions and two buttons, filled from a keyboard layout, a
// joystick or nothing, as the control type says (numbers per edition, engine/edition.h).
#pragma once

struct controller {
    // Raw inputs of the last refresh: 0 released, non-zero pressed.
    int GO_UP = 0;
    int GO_DOWN = 0;
    int GO_LEFT = 0;
    int GO_RIGHT = 0;
    int BUTTON1 = 0;
    int BUTTON2 = 0;
    // Flags derived by set_input_flags: up beats down, left beats right.
    bool up_flag = false;
    bool down_flag = false;
    bool left_flag = false;
    bool right_flag = false;
    bool button1_flag = false;
    bool button2_flag = false;
    int control_type = 0;
    int old_control_type = 0;  // unused
    bool ignore_control = false;  // set by the race while the car must not be steered

    // Calibrates joystick `joystick` while Allegro asks for it; 1 when a calibration fails.
    int init_controller(int joystick);
    // Fills the six raw inputs from the source the control type selects.
    void refresh_controller();
    // Derives the six flags from the raw inputs.
    void set_input_flags();
};
