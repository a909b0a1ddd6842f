#!/usr/bin/env bash
# A new game as a Binder: on the character screen "See Binder Classes" shows
# the second group and the Binder is picked; in Dunmarrow the action bar's
# Create Creature button opens the creation screen, the Fire Mote's box is
# chosen, OK goes on to its levels and OK makes it: a second party panel
# (with its On button) shows under the main character's.
# Usage: program_creation.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
second_panel="40,170"  # the On button of the panel below the main character's

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"
see_binder_classes=(340 561)
binder=(283 202)
new_game_into_first_zone "${see_binder_classes[@]}" "${binder[@]}"
shot play
[ "$(pixels "$shots/play.xwd" "$second_panel")" = "000000" ] || fail "a second party member before any creation"

click 70 718         # Create Creature
shot choose
[ "$(pixels "$shots/choose.xwd" "$window_inside")" = "$paper" ] || fail "no creation screen"
click 320 275        # the Fire Mote's box
click 778 655        # OK: on to its levels
click 778 655        # OK: make it
alive "after making the creation"
shot made
[ "$(pixels "$shots/made.xwd" "$window_inside")" != "$paper" ] || fail "the creation screen stayed open"
[ "$(pixels "$shots/made.xwd" "$second_panel")" != "000000" ] || fail "no creation joined the party"
echo "the Binder made a Fire Mote"
