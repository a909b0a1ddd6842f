#!/usr/bin/env bash
# A new game as in program_play.sh, then the player talks and trades as a
# player would: a click on Maren, who stands by the road, opens her talk;
# key 2 asks for her errand; Escape leaves, and the new quest's notice comes
# up (Return closes it); a click on Tobin across the road opens his talk, key
# 1 opens his stall, and a click on the first row's buy button buys a Healing
# Draught: the stall's count of draughts and the party's coins change.
# Usage: program_talk.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"
new_game_into_first_zone
shot play
[ "$(pixels "$shots/play.xwd" "$window_inside")" != "$paper" ] || fail "a window is open before any talk"

click 722 405 2      # Maren, to the right of the arrival point
alive "after the click on Maren"
shot talk
[ "$(pixels "$shots/talk.xwd" "$window_inside")" = "$paper" ] || fail "no talk window opened"
echo "Maren talks"

xdotool key 2; sleep 1    # "Is there anything I can do for you?"
xdotool key Escape; sleep 2.5
shot notice
[ "$(pixels "$shots/notice.xwd" 300,400)" = "$paper" ] || fail "no notice of the new quest"
xdotool key Return; sleep 1
shot closed
[ "$(pixels "$shots/closed.xwd" "$window_inside")" != "$paper" ] || fail "the notice did not close"
echo "her errand is a new quest"

click 344 440 2      # Tobin, across the road
shot tobin
[ "$(pixels "$shots/tobin.xwd" "$window_inside")" = "$paper" ] || fail "no talk with Tobin"
xdotool key 1; sleep 1    # "Show me your wares."
shot stall
[ "$(pixels "$shots/stall.xwd" 233,190)" = "f0d78c" ] || fail "no stall window (its frame corner)"

# The draught's count in the corner of its icon and the coins in their box.
region=()
for x in $(seq 250 2 266); do for y in $(seq 206 2 222); do region+=("$x,$y"); done; done
for x in $(seq 636 3 700); do for y in $(seq 650 3 674); do region+=("$x,$y"); done; done
before=$(pixels "$shots/stall.xwd" "${region[@]}" | tr '\n' ' ')
click 474 203 1      # the first row's buy button
alive "after buying"
shot bought
after=$(pixels "$shots/bought.xwd" "${region[@]}" | tr '\n' ' ')
[ "$before" != "$after" ] || fail "buying changed neither the stock nor the coins"
echo "a Healing Draught is bought"

xdotool key Escape; sleep 1   # back to Tobin's talk
shot back
[ "$(pixels "$shots/back.xwd" "$window_inside")" = "$paper" ] || fail "the talk is not shown again"
xdotool key 1; sleep 1        # "The conversation ends."
shot done
[ "$(pixels "$shots/done.xwd" "$window_inside")" != "$paper" ] || fail "the talk did not end"
echo "the talk with Tobin ends"
