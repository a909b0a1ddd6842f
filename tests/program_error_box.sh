#!/usr/bin/env bash
# The graphics error box as a player meets it: the game folder without its
# pictures, so every picture fails to load; at the close request the game
# ends with the box that says so, and that box fits the 1024 x 768 screen.
# Usage: program_error_box.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"

game_dir="$home/game"
mkdir -p "$game_dir/Kestrival 5 Files"
cp "$build/game/Kestrival 5" "$game_dir/"
for f in "$build/game/Kestrival 5 Files"/*; do
  case "${f##*/}" in Graphics*) ;; *) cp -r "$f" "$game_dir/Kestrival 5 Files/" ;; esac
done

start_game "Kestrival 5" "$shots/game.log" || fail "no game window"
sleep 3
alive "before the close request"
kill -TERM "$game_pid"

# SDL's box is a plain X window that xdotool's search does not list.
box="" size=""
for _ in $(seq 100); do
  line=$(xwininfo -root -tree 2>/dev/null | grep '"Kestrival 5 Error"' | head -1)
  box=$(echo "$line" | awk '{print $1}')
  size=$(echo "$line" | sed -n 's/.* \([0-9]*x[0-9]*\)+.*/\1/p')
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no error box"
echo "error box $size"
xwd -root -silent >"$shots/error_box.xwd"
grep -q "unable to load any of the graphics" "$shots/game.log" || fail "the box is not the graphics one"
width=${size%x*}
height=${size#*x}
[ "$width" -le 1024 ] && [ "$height" -le 768 ] || fail "the box of $size does not fit 1024 x 768"

xdotool windowfocus "$box" 2>/dev/null
xdotool key --window "$box" Return
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after the box"
game_pid=""
echo "the error box fits and the game ended"
