// The rule sets of the two editions.
#include "engine/edition.h"

const edition_rules arcade_edition = {
    "ravix_arcade",
    {
        {input_source::keep, 0},       // 0
        {input_source::keyboard1, 0},  // 1 arrows
        {input_source::keyboard2, 0},  // 2 letters
        {input_source::joystick, 0},   // 3
        {input_source::joystick, 1},   // 4
        {input_source::none, 0},       // 5 CPU
        {input_source::keep, 0},       // 6
        {input_source::keep, 0},       // 7
        {input_source::keep, 0},       // 8
    },
    5,
    20,
    1,
    false,
    320,
    {0, 10, 7, 4, 0, 0, 0},
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    false,
    8,
    1,
    false,
};

const edition_rules versus_edition = {
    "ravix_versus",
    {
        {input_source::keep, 0},       // 0
        {input_source::joystick, 0},   // 1
        {input_source::joystick, 1},   // 2
        {input_source::joystick, 2},   // 3
        {input_source::joystick, 3},   // 4
        {input_source::keyboard1, 0},  // 5 arrows
        {input_source::keyboard2, 0},  // 6 letters
        {input_source::none, 0},       // 7 CPU
        {input_source::none, 0},       // 8
    },
    7,
    28,
    3,
    true,
    640,
    {0, 10, 7, 4, 2, 1, 0},
    true,
    true,
    true,
    true,
    true,
    true,
    true,
    true,
    1,
    2,
    true,
};

const edition_rules* edition = &arcade_edition;
