#!/usr/bin/env bash
# Two players on one keyboard, a quick race in a real window of ravix_versus: the mode menu's
# "2P Quick Race"; the car selection, where player 1's right arrow moves only his car, then his
# and player 2's right keys (Right, D) held together bring both to the last car, and each picks
# with his own button (Right Ctrl, F); the weapons; "OPTIONS", where the field is cut to the two players and "Track #" set to 3; a split
# screen race on track 3 in which player 1's accelerate moves his own view only, player 2's
# his, then both drive at once, each steering his own way; Escape back to the title, whose
# "Exit" ends the program with code 0. Pictures: BUILD_DIR/screenshots/versus_quick_race/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# red_mask SHOT PLAYER OUT: the red pixels (the car's first colour; the backdrop is dark blue)
# where that player's car spins, at (129, 287) or (545, 287), as a black and white picture.
red_mask() {
    local x=120
    [ "$2" = 2 ] && x=536
    convert "$1" -crop 80x80+$x+280 +repage -channel R -separate +channel -threshold 50% "$3"
}
# Both cars turn together, so the same car makes the same mask at both places.
cars_apart() {
    red_mask "$1" 1 "$work/s/car1.png"
    red_mask "$1" 2 "$work/s/car2.png"
    zv_diff "$work/s/car1.png" "$work/s/car2.png"
}
different_cars() { [ "$(cars_apart "$1")" -gt 300 ]; }
same_car() { [ "$(cars_apart "$1")" -lt 50 ]; }
car_shown() {
    red_mask "$1" "$2" "$work/s/car.png"
    [ "$(zv_mask_count "$work/s/car.png")" -gt 150 ]
}
p1_picked() { ! car_shown "$1" 1 && car_shown "$1" 2; }
# "WEAPONS SELECT": its two panels light the middle of the screen.
weapons_shown() { [ "$(zv_mean "$1" 440x130+90+240)" -gt 20 ]; }
# Both views show the race: track or grass at the left edge below each HUD, and the HUD's white.
both_views() {
    [ "$(zv_white "$1" 200x120+0+40)" -gt 200 ] && [ "$(zv_white "$1" 200x120+0+280)" -gt 200 ] &&
        [ "$(zv_mean "$1" 640x240+0+0)" -gt 25 ] && [ "$(zv_mean "$1" 640x240+0+240)" -gt 25 ]
}

zv_start ./ravix_versus
zv_wait_state title
zv_mode 3 state selection
cp "$work/s/mode_menu.png" "$work/1_mode_menu.png"

# The selection: both players on car 1; player 1's right arrow moves his car only, then the two
# players hold their right keys together and both end on car 4. (They share one repeat counter,
# and player 1's move comes first: player 2's car moves once player 1's has reached car 4, so
# the two cars are the same again only when both are there.)
zv_shot_until "$work/2_selection.png" same_car
xdotool keydown Right
zv_shot_until "$work/3_selection_p1_moved.png" different_cars
xdotool keyup Right
xdotool keydown Right d
zv_shot_until "$work/4_selection_both_moved.png" same_car
xdotool keyup Right d
car_shown "$work/4_selection_both_moved.png" 1 || zv_fail "no car at player 1's place"
zv_key_until Control_R event car_chosen_1
zv_shot_until "$work/5_selection_p1_picked.png" p1_picked
zv_key_until f event car_chosen_2
zv_wait_event weapons_select 10
zv_shot_until "$work/6_weapons.png" weapons_shown
zv_key_until Control_R state operator_menu

# OPTIONS: "Number or Racers" down to its bound, 2 (only the players race), "Track #" from 1
# to 3 (the digit of "Number of laps", 3), then "Exit" starts the race.
# track_3 SHOT: "Track #" shows the digit of "Number of laps".
track_3() {
    zv_option_value "$1" 0 "$work/s/three.png"
    zv_option_value "$1" 9 "$work/s/track.png"
    [ "$(zv_diff "$work/s/track.png" "$work/s/three.png")" -eq 0 ]
}
zv_to_row 2
zv_value_until Left 2
zv_to_row 9
zv_value_until Right 3
zv_shot_until "$work/7_options_track_3.png" track_3
zv_to_row 10
zv_key_until Control_R state race
zv_seek '^event track[0-9]+\.map$' 30 || zv_missed "the race's track"
[ "$ZV_LINE" = "event track3.map" ] || zv_fail "Track # 3 raced ${ZV_LINE#event }"
zv_wait_event race_go 60

# The race: player 1's accelerate moves his own view while player 2's, whose car has not moved
# since the grid, does not scroll at all; then player 2's accelerate moves his. (Once a car has
# driven, its view cannot be told still from one a tile further on a straight: the track repeats
# tile by tile, so player 1's view is not checked while player 2 drives.)
zv_shot_until "$work/8_race_grid.png" both_views
# moved FROM HALF SHOT: view HALF has moved since picture FROM (most of its pixels changed).
moved() { [ "$(zv_diff "$1" "$3" 640x240+0+$((240 * $2)))" -gt 10000 ]; }
# drive KEY HALF FROM SHOT: holds KEY for half a second of the race's own clock (read from the
# trace's "player_car" lines, so a starved machine does not make the car drive on into the other
# one), then waits until view HALF has moved from picture FROM.
next_race_frame() { zv_seek '^event player_car' 30 || zv_missed "a race frame"; }
drive() {
    local start
    ZV_SEEN=$(wc -l <"$ZV_TRACE") # frames from the press on
    xdotool keydown "$1"
    next_race_frame
    start=${ZV_LINE##* }
    next_race_frame
    while [ "${ZV_LINE##* }" -lt $((start + 50)) ]; do next_race_frame; done
    xdotool keyup "$1"
    zv_shot_until "$4" moved "$3" "$2"
}
drive Control_R 0 "$work/8_race_grid.png" "$work/9_race_p1_drives.png"
other=$(zv_half_scroll "$work/8_race_grid.png" "$work/9_race_p1_drives.png" 1)
echo "player 1 drove: $(zv_diff "$work/8_race_grid.png" "$work/9_race_p1_drives.png" 640x240+0+0)" \
    "pixels of his view changed; player 2's view scrolled $other pixels"
[ "$other" -eq 0 ] || zv_fail "player 1's accelerate moved player 2's view"
drive f 1 "$work/9_race_p1_drives.png" "$work/10_race_p2_drives.png"
echo "player 2 drove: $(zv_diff "$work/9_race_p1_drives.png" "$work/10_race_p2_drives.png" \
    640x240+0+240) pixels of his view changed"

# Both at once, player 1 steering left and player 2 right.
both_driven() {
    moved "$work/10_race_p2_drives.png" 0 "$1" && moved "$work/10_race_p2_drives.png" 1 "$1"
}
xdotool keydown Control_R f Left d
zv_shot_until "$work/11_race_both_drive.png" both_driven
xdotool keyup Control_R f Left d

zv_key_until Escape state title
zv_mode 5 state shut_down
zv_wait_exit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Exit on the mode menu"
echo "ok: 2P Quick Race on track 3, each player on his own keys, back to the title and Exit"
