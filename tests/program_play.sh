#!/usr/bin/env bash
# A new game from the title screen, as a player starts one: the intro is
# skipped with a click, New Game opens the character screen, OK takes the
# offered character, Normal is chosen as the difficulty, Return turns the six
# pages of the introduction, and the game enters its first zone and plays
# there: the program keeps running and the play screen (its frame and the
# floor of the zone) replaces the title.
# Usage: program_play.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"

new_game_into_first_zone
xwd -root -silent >"$shots/play.xwd"

read -r title_edge <<<"$(pixels "$shots/title.xwd" 1,384)"
read -r play_edge play_edge_high <<<"$(pixels "$shots/play.xwd" 1,384 1,200 | tr '\n' ' ')"
echo "left edge: title $title_edge, play $play_edge / $play_edge_high"
[ "$play_edge" != "$title_edge" ] || fail "the title screen is still shown"
[ "$play_edge" = "$play_edge_high" ] || fail "no play frame around the screen"
floor=0
for point in 300,500 512,600 700,500 512,700 200,650 820,650; do
  [ "$(pixels "$shots/play.xwd" "$point")" != "000000" ] && floor=1
done
[ "$floor" -eq 1 ] || fail "no floor drawn in the zone"
echo "the first zone is in play"
# The ration lying up and right of the arrival point: the ground picture of
# its type, the fifth cell of the generated item sheet.
ration=$(pixels "$shots/play.xwd" 553,303)
[ "$ration" = "deaa60" ] || fail "no item on the ground by the road ($ration)"
echo "an item lies on the ground"

