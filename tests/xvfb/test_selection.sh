#!/usr/bin/env bash
# A game started from the title in a real window: button 1 (A) opens the car selection, up and
# button 2 (S) change the car's colours, right and A pick the second car; on "WEAPONS SELECT",
# once it takes input, right and left move the choice and A takes weapons on; the race starts;
# Esc in the race quits with exit code 0 and "scores.scr" (112 bytes) is written on the way out.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

bright() { [ "$(zv_mean "$1")" -gt 15 ]; }
heading() { zv_mean "$1" 540x40+50+42; } # "SELECT YOUR CAR" (the weapons stage has only backdrop there)
detail() { convert "$1" -crop "$2" -colorspace gray -format "%[fx:int(100*standard_deviation)]" info:; }
# car_row SHOT: the car selection shows, not the title it came from.
car_row() { [ "$(heading "$1")" -ge 25 ] && [ "$(zv_diff "$work/title.png" "$1")" -gt 100000 ]; }
# weapons SHOT: "WEAPONS SELECT" shows its two boxes over the backdrop (the stage's first second
# shows the backdrop alone).
weapons() {
    [ "$(heading "$1")" -lt 20 ] && [ "$(detail "$1" 200x110+100+250)" -ge 8 ] &&
        [ "$(detail "$1" 150x110+400+250)" -ge 8 ]
}

zv_start
zv_wait_state title
zv_shot_until "$work/title.png" bright

zv_key_until a state selection
zv_shot_until "$work/select_car.png" car_row
# Each press is followed by the line of what it did: the car stage repeats a held key by its
# own count of ticks, so a press is never timed to reach a colour or a car.
zv_key_until Up event 'car_colours [0-9]+ [0-9]+'
zv_key_until Up event 'car_colours [0-9]+ [0-9]+'
zv_key_until s event 'car_colours [0-9]+ [0-9]+' # button 2: the second colour
colours=$(zv_latest '^event car_colours ')
zv_step_to selection_car Left Right 1 2
zv_shot_until "$work/select_colour.png" car_row
zv_key_until a event weapons_select
zv_wait_event weapons_ready 30 # the stage takes no input for its first two seconds
zv_shot_until "$work/select_weapons.png" weapons
zv_step_to weapons_choice Left Right 1 2
zv_step_to weapons_choice Left Right 2 1
zv_key_until a state race
zv_wait_event race_go
zv_shot_until "$work/race.png" zv_on_track
echo "ok: title -> car selection (${colours#event car_colours }, car 2) -> weapons off, on -> race"

zv_key_until Escape state shut_down
zv_wait_exit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape in the race"
[ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = "112" ] || zv_fail "scores.scr not written"
echo "ok: Escape in the race quits with 0 and writes scores.scr"
