// Weapons, track items and effect objects: the 25-slot object pool, placing bombs and item
// boxes at set-up, the ten items, and the per-tick life and collisions of every object.
#pragma once
#include "race/race_state.h"

// Object kinds (sprite::type of pool objects).
enum object_kind {
    OBJ_NONE = 0,
    OBJ_BULLET = 1,
    OBJ_BOMB = 2,
    OBJ_MINE = 3,
    OBJ_DUST = 4,
    OBJ_SMOKE = 5,
    OBJ_FORCEFIELD = 6,
    OBJ_MISSILE = 7,
    OBJ_EXPLOSION = 8,
    OBJ_ITEM_BOX = 9
};

// The items a car can hold (player::item), and what it is given on the start tile: the front
// half of the field draws from all ten, the back half only from the weapons (6..10).
enum item_kind {
    ITEM_NONE = 0,
    ITEM_TURBO = 1,
    ITEM_OIL = 2,    // dropped as an oil tile behind the car
    ITEM_WATER = 3,  // dropped as a water tile
    ITEM_GLUE = 4,   // dropped as a glue tile
    ITEM_HOP = 5,
    ITEM_GUN = 6,
    ITEM_SHIELD = 7,
    ITEM_MISSILE = 8,
    ITEM_MINE = 9,
    ITEM_BOMB = 10,
    ITEM_COUNT = 11,
    FIRST_WEAPON = ITEM_GUN
};

// Turns checkpoint tiles into road, places bombs and item boxes, removes hazards without
// track items.
void place_track_items(race_state& rs);
// Gives car c a random item (weapons on, no item held).
void pick_item(race_state& rs, int c);
// Fires or uses car c's item when the fire input is given (both buttons, controller not
// ignored, cooldown free); sets the cooldown. The pedal step calls it when both are held.
void use_item(race_state& rs, int c);
// Moves, animates, ages and collides every object of the pool.
void update_objects(race_state& rs);
