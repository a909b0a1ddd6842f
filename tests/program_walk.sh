#!/usr/bin/env bash
# A new game as in program_play.sh, then the main character walks: a click on
# it selects it, a click on open ground to the lower right sends it there, and
# after a few seconds it stands at the clicked spot and no longer where it was.
# Usage: program_walk.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"

new_game_into_first_zone
xwd -root -silent >"$shots/before.xwd"
click 512 365        # the main character, in the middle of the view
click 650 420 3      # open ground to its lower right
alive "while walking"
xwd -root -silent >"$shots/after.xwd"

read -r start_before goal_before <<<"$(pixels "$shots/before.xwd" 512,375 648,405 | tr '\n' ' ')"
read -r start_after goal_after <<<"$(pixels "$shots/after.xwd" 512,375 648,405 | tr '\n' ' ')"
echo "start $start_before -> $start_after, goal $goal_before -> $goal_after"
[ "$start_before" != "$start_after" ] || fail "the character is still where it stood"
[ "$goal_before" != "$goal_after" ] || fail "nothing arrived at the clicked spot"
echo "the main character walked to the click"
