#!/usr/bin/env bash
# A new game as in program_play.sh, then the player works the inventory as a
# player would: 'g' (Get Items) opens it on the ground by the road, a click
# on the ration in the On Ground column takes it onto the pointer and a click
# on the first pack slot puts it away; OK closes the screen. The forge by the
# road opens on a click, and its Combine button makes a Fire Essence from the
# filings and the moss laid on it, which goes into the pack. Then the cottage:
# the automap brings its door into view, a click on the door walks the hero up
# and opens it, a click on the doorway steps in, and a click on the chest
# opens it; the short sword in it goes onto the pointer and, clicked onto the
# hero's figure, into the weapon hand.
# Usage: program_inventory.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
# The inventory is a large window, centred: 658 x 682 from (183, 43). Its
# dark ground (picture 143) shows left of the character picture.
ground_point="200,400"
# Screen points of the inventory: area cell a, pack slot 14 and OK.
cell_a=(701 131)
pack_first=(271 508)
ok=(780 657)
# A few pixels of a slot: whatever icon lands there changes some of them.
slot_pixels() {
  local x=$1 y=$2 out=()
  for dx in -8 -4 0 4 8; do for dy in -8 -4 0 4 8; do out+=("$((x + dx)),$((y + dy))"); done; done
  echo "${out[@]}"
}

# Clicks each "x y" pair that follows, moves the pointer away and takes the
# screenshot AFTER; fails with MESSAGE unless some pixels of the slot at
# (X, Y) differ from the screenshot BEFORE: whatever landed there shows.
clicks_fill_slot() {
  local x=$1 y=$2 before_shot=$3 after_shot=$4 message=$5 px before
  shift 5
  read -r -a px <<<"$(slot_pixels "$x" "$y")"
  before=$(pixels "$shots/$before_shot.xwd" "${px[@]}" | tr '\n' ' ')
  while [ $# -ge 2 ]; do click "$1" "$2" 1; shift 2; done
  xdotool mousemove 120 700; sleep 0.5
  shot "$after_shot"
  [ "$before" != "$(pixels "$shots/$after_shot.xwd" "${px[@]}" | tr '\n' ' ')" ] || fail "$message"
}

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"
new_game_into_first_zone
shot play
[ "$(pixels "$shots/play.xwd" "$ground_point")" != "$paper" ] || fail "a window is open before any click"

click 512 365 1           # the hero, in the middle of the view: selected
xdotool key g; sleep 1.5
shot ground
[ "$(pixels "$shots/ground.xwd" "$ground_point")" = "$paper" ] || fail "'g' opened no inventory"
echo "the inventory opens on the ground"

# The ration onto the pointer, then into the pack.
clicks_fill_slot "${pack_first[@]}" ground packed "the ration did not reach the pack" "${cell_a[@]}" "${pack_first[@]}"
echo "the ration is in the pack"
click "${ok[@]}" 1
shot closed
[ "$(pixels "$shots/closed.xwd" "$ground_point")" != "$paper" ] || fail "OK did not close the inventory"

# The forge by the road, in view east of the arrival: a click walks the hero
# up to it and opens its inventory, whose first showing is the forge's help
# (OK hides it); Combine forges the filings and the moss on it into a Fire
# Essence on the pointer, which goes into the next pack slot.
click 930 335 8
alive "after the walk to the forge"
shot forge_help
[ "$(pixels "$shots/forge_help.xwd" "$ground_point")" = "$paper" ] || fail "the forge did not open"
click "${ok[@]}" 1        # hides the help
shot forge
[ "$(pixels "$shots/forge.xwd" 251,508)" != "$paper" ] || fail "the forge's help did not give way to the inventory"
pack_second=(314 508)
combine=(721 385)
clicks_fill_slot "${pack_second[@]}" forge forged "nothing was forged into the pack" "${combine[@]}" "${pack_second[@]}"
echo "the forge makes a Fire Essence"
click "${ok[@]}" 1

automap_door=(848 142)    # the automap's tile of the cottage door
door=(598 285)            # the door with the view there
doorway=(592 292)         # its tile, once the door is open
automap_chest=(838 114)   # the automap north of the chest
chest=(531 282)
figure=(456 250)          # the hero's figure in the inventory
weapon_slot=(312 302)
click "${automap_door[@]}" 1
click "${door[@]}" 14
alive "after the walk to the cottage door"
shot door_open
click "${doorway[@]}" 4
click "${automap_chest[@]}" 1
shot cottage
click "${chest[@]}" 8
alive "after the walk to the chest"
shot chest
[ "$(pixels "$shots/chest.xwd" "$ground_point")" = "$paper" ] || fail "the chest did not open"
# The short sword onto the pointer, then onto the hero: into the weapon hand.
clicks_fill_slot "${weapon_slot[@]}" chest armed "the sword did not reach the weapon hand" "${cell_a[@]}" "${figure[@]}"
echo "the cottage chest's sword is in the hero's hand"
click "${ok[@]}" 1
alive "at the end"
