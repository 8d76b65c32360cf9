// Controller input: raw inputs from the source the control type selects (per edition), the
// direction flags derived from them, and the control types chosen at start-up.
#include "engine/controller.h"

#include <allegro.h>

#include "engine/edition.h"
#include "engine/settings.h"

// Numbers outside 0..NUM_CONTROL_TYPES-1 get a keep binding, so refresh_controller leaves the raw
// inputs as they were and input_name falls back to the stick names.
static control_binding binding_of(int control_type) {
    if (control_type < 0 || control_type >= NUM_CONTROL_TYPES) return {input_source::keep, 0};
    return edition->control_types[control_type];
}

int control_type_joystick(int control_type) {
    control_binding b = binding_of(control_type);
    // Only a joystick binding carries a meaningful joystick number; every other source answers -1.
    return b.source == input_source::joystick ? b.joystick : -1;
}

const char* key_name(int scancode) {
    static const char* const letters[26] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                            "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                            "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // The letter lookup assumes KEY_A..KEY_Z are consecutive scancodes, so KEY_C maps to
    // letters[2], "C".
    if (scancode >= KEY_A && scancode <= KEY_Z) return letters[scancode - KEY_A];
    switch (scancode) {
        case KEY_UP:
            return "UP";
        case KEY_DOWN:
            return "DOWN";
        case KEY_LEFT:
            return "LEFT";
        case KEY_RIGHT:
            return "RIGHT";
        case KEY_ENTER:
            return "ENTER";
        case KEY_SPACE:
            return "SPACE";
        case KEY_LCONTROL:
            return "LEFT CTRL";
        case KEY_RCONTROL:
            return "RIGHT CTRL";
        case KEY_LSHIFT:
            return "LEFT SHIFT";
        case KEY_RSHIFT:
            return "RIGHT SHIFT";
        default:
            // Any other key uses Allegro's own name for the scancode.
            return scancode_to_name(scancode);
    }
}

const char* input_name(int control_type, controller_input input) {
    const control_binding b = binding_of(control_type);
    if (b.source == input_source::keyboard1 || b.source == input_source::keyboard2) {
        const key_layout& k = edition->keyboard[b.source == input_source::keyboard1 ? 0 : 1];
        // The array order must follow controller_input, because `input` indexes it directly:
        // INPUT_BUTTON1 (4) picks k.button1.
        const int keys[] = {k.up, k.down, k.left, k.right, k.button1, k.button2};
        return key_name(keys[input]);
    }
    // Joystick, none, keep and out-of-range types all share these names, in the same
    // controller_input order.
    static const char* const stick[] = {"UP", "DOWN", "LEFT", "RIGHT", "BUTTON 1", "BUTTON 2"};
    return stick[input];
}

int controller::init_controller(int joystick) {
    // A number that names no installed joystick needs no calibration (and must not index joy[]).
    if (joystick < 0 || joystick >= num_joysticks) return 0;
    // Allegro may ask for several calibration steps, so this repeats until the flag clears; any
    // failed step gives 1 without finishing.
    while (joy[joystick].flags & JOYFLAG_CALIBRATE) {
        if (calibrate_joystick(joystick) != 0) return 1;
    }
    return 0;
}

void controller::refresh_controller() {
    // Zeroing the raw inputs makes the next set_input_flags clear every flag, whatever the device
    // is doing.
    if (ignore_control) {
        GO_UP = GO_DOWN = GO_LEFT = GO_RIGHT = BUTTON1 = BUTTON2 = 0;
        return;
    }
    control_binding b = binding_of(control_type);
    switch (b.source) {
        case input_source::keyboard1:
        case input_source::keyboard2: {
            const key_layout& k = edition->keyboard[b.source == input_source::keyboard1 ? 0 : 1];
            GO_UP = key[k.up];
            GO_DOWN = key[k.down];
            GO_LEFT = key[k.left];
            GO_RIGHT = key[k.right];
            BUTTON1 = key[k.button1];
            BUTTON2 = key[k.button2];
            break;
        }
        case input_source::joystick: {
            // Polling refreshes joy[] before its state is copied.
            poll_joystick();
            const JOYSTICK_INFO& j = joy[b.joystick];
            // Axis 1 is the vertical axis and axis 0 the horizontal; d1 is the up or left end and
            // d2 the down or right end.
            GO_UP = j.stick[0].axis[1].d1;
            GO_DOWN = j.stick[0].axis[1].d2;
            GO_LEFT = j.stick[0].axis[0].d1;
            GO_RIGHT = j.stick[0].axis[0].d2;
            BUTTON1 = j.button[0].b;
            BUTTON2 = j.button[1].b;
            break;
        }
        case input_source::none:
            GO_UP = GO_DOWN = GO_LEFT = GO_RIGHT = BUTTON1 = BUTTON2 = 0;
            break;
        // The raw inputs keep the values of the previous refresh.
        case input_source::keep:
            break;
    }
}

void controller::set_input_flags() {
    // Up beats down and left beats right: the second test of each pair wins.
    if (GO_DOWN) {
        down_flag = true;
        up_flag = false;
    } else {
        down_flag = false;
    }
    if (GO_UP) {
        up_flag = true;
        down_flag = false;
    } else {
        up_flag = false;
    }
    if (GO_RIGHT) {
        right_flag = true;
        left_flag = false;
    } else {
        right_flag = false;
    }
    if (GO_LEFT) {
        left_flag = true;
        right_flag = false;
    } else {
        left_flag = false;
    }
    // Any non-zero raw value counts as pressed.
    button1_flag = BUTTON1 != 0;
    button2_flag = BUTTON2 != 0;
}

// The control type number of a source in the current edition's numbering.
static int type_for(input_source source, int joystick) {
    // Keyboard sources match on source alone; joystick sources must also match the joystick
    // number. The first matching type wins, and type 0 is used when none matches.
    for (int t = 0; t < NUM_CONTROL_TYPES; t++) {
        const control_binding& b = edition->control_types[t];
        if (b.source == source && (source != input_source::joystick || b.joystick == joystick))
            return t;
    }
    return 0;
}

void default_control_types(int joysticks, int& p1, int& p2) {
    // Joysticks first; the arrow-key layout for the first player without one, the letter
    // layout for the second.
    const int js0 = type_for(input_source::joystick, 0);
    const int js1 = type_for(input_source::joystick, 1);
    const int kb1 = type_for(input_source::keyboard1, 0);
    const int kb2 = type_for(input_source::keyboard2, 0);
    // A one-player edition sets only p1 and leaves p2 untouched.
    if (edition->max_human_players < 2) {
        p1 = joysticks > 0 ? js0 : kb1;
        return;
    }
    // With exactly one joystick, player 1 takes it and player 2 gets the arrow-key layout.
    if (joysticks >= 2) {
        p1 = js0;
        p2 = js1;
    } else if (joysticks == 1) {
        p1 = js0;
        p2 = kb1;
    } else {
        p1 = kb1;
        p2 = kb2;
    }
}

void set_default_control_types(controller& menu1, controller* menu2) {
    // Starting from the current globals means a one-player edition writes universal_control2 back
    // unchanged.
    int p1 = universal_control, p2 = universal_control2;
    default_control_types(num_joysticks, p1, p2);
    universal_control = static_cast<short>(p1);
    menu1.control_type = p1;
    // In a one-player edition the second controller and universal_control2 are left alone.
    if (edition->max_human_players > 1) {
        universal_control2 = static_cast<short>(p2);
        if (menu2) menu2->control_type = p2;
    }
}
