#!/usr/bin/env bash
# A new game as in program_play.sh, then the player looks at the main
# character: the S button of its party panel opens the skill points, "See
# Abilities" turns them into the statistics screen (its "See/Edit Statistics"
# reaches further right than "See Abilities"), that button leads back, and
# Escape closes the skill points over the map again.
# Usage: program_statistics.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
# The end of the button's words: only the longer "See/Edit Statistics" reaches it.
button_end=()
for x in $(seq 334 2 366); do for y in $(seq 598 2 614); do button_end+=("$x,$y"); done; done
# The words are light red; the paper around them is nearly black.
words_at_button_end() { pixels "$shots/$1.xwd" "${button_end[@]}" | grep -c '^[89a-f]'; }

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"
new_game_into_first_zone
shot play
[ "$(pixels "$shots/play.xwd" "$window_inside")" != "$paper" ] || fail "a window is open before any click"

click 40 113 1       # the S button of the main character's panel
alive "after the panel's S button"
shot skills
[ "$(pixels "$shots/skills.xwd" "$window_inside")" = "$paper" ] || fail "no skill points window"
[ "$(words_at_button_end skills)" -eq 0 ] || fail "the skill points show the statistics' button"
echo "the skill points are shown"

click 300 606 1      # See Abilities
alive "after See Abilities"
shot statistics
[ "$(pixels "$shots/statistics.xwd" "$window_inside")" = "$paper" ] || fail "no window after See Abilities"
[ "$(words_at_button_end statistics)" -gt 0 ] || fail "the statistics screen did not open"
echo "the statistics screen is shown"

click 300 606 1      # See/Edit Statistics
shot again
[ "$(words_at_button_end again)" -eq 0 ] || fail "See/Edit Statistics did not lead back"
xdotool key Escape; sleep 1
shot closed
[ "$(pixels "$shots/closed.xwd" "$window_inside")" != "$paper" ] || fail "Escape did not close the skill points"
alive "at the end"
echo "back on the map"
