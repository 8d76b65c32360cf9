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
    int old_control_type = 0;     // unused
    bool ignore_control = false;  // set by the race while the car must not be steered

    // Calibrates joystick `joystick` while Allegro asks for it; 1 when a calibration fails.
    int init_controller(int joystick);
    // Fills the six raw inputs from the source the control type selects.
    void refresh_controller();
    // Derives the six flags from the raw inputs.
    void set_input_flags();
};

// Control types of player 1 and player 2 at start-up for `joysticks` installed joysticks, in the
// numbering of the current edition (a one-player edition leaves p2 as it was).
void default_control_types(int joysticks, int& p1, int& p2);
// Start-up: sets universal_control (and in versus universal_control2) and the menu controllers'
// types from Allegro's num_joysticks. menu2 may be null (arcade).
void set_default_control_types(controller& menu1, controller* menu2);
// The Allegro joystick a control type reads, or -1 when it reads no joystick.
int control_type_joystick(int control_type);

// A controller's six inputs, to name them.
enum controller_input {
    INPUT_UP,
    INPUT_DOWN,
    INPUT_LEFT,
    INPUT_RIGHT,
    INPUT_BUTTON1,
    INPUT_BUTTON2
};
// What a player uses for `input` under `control_type` in the running edition, in the words the
// screens' hints print: the key of a keyboard layout ("A", "RIGHT CTRL", "LEFT"), and for a
// joystick (or a type without keys) the stick's direction or "BUTTON 1" / "BUTTON 2".
const char* input_name(int control_type, controller_input input);
// The name of an Allegro key as the hints print it ("ENTER", "F", "RIGHT SHIFT").
const char* key_name(int scancode);
