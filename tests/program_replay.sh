#!/usr/bin/env bash
# The first replay (tests/replays/new_game_to_first_talk.log) through both
# programs under Xvfb, as a developer plays one (KV5_REPLAY): the log's input
# on the virtual clock instead of the player's. `Kestrival 5 DX` must draw
# each of the log's frames exactly as its golden copy; `Kestrival 5`, drawing
# through OpenGL, within 2 on every channel, the message area aside: under
# Xvfb its OpenGL is not accelerated, and the game says so there in red.
# Usage: program_replay.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
fail() { echo "FAIL: $*"; cat "$shots"/*.log 2>/dev/null; exit 1; }

log="$source_dir/tests/replays/new_game_to_first_talk.log"
frames=$(sed -n 's/^[0-9]* frame \([a-z0-9_]*\).*/\1/p' "$log")
export KV5_REPLAY="$log"
for program in "Kestrival 5 DX" "Kestrival 5"; do
  folder="$shots/${program// /_}"
  rm -rf "$folder"  # frames and the end mark of an earlier run
  mkdir -p "$folder"
  export KV5_REPLAY_FRAMES="$folder"
  rm -rf "$home/Documents" "$home/.local"  # a first start each time, as in the golden run
  start_game "$program" "$folder.log" || fail "no game window for $program"
  for _ in $(seq 600); do
    [ -e "$folder/ended" ] && break
    alive "in the replay ($program)"
    sleep 0.2
  done
  [ -e "$folder/ended" ] || fail "the replay did not end in $program"
  # The game would take a plain kill for a close request and ask to save first.
  kill -KILL "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  tolerance=0
  skip=0,0,0,0
  if [ "$program" = "Kestrival 5" ]; then
    tolerance=2
    skip=190,590,820,690
  fi
  for frame in $frames; do
    [ -e "$folder/$frame.png" ] || fail "$program saved no frame $frame"
    result=$(python3 "$source_dir/tests/png_compare.py" "$folder/$frame.png" \
      "$source_dir/tests/replays/golden/$frame.png" "$tolerance" "$skip") ||
      fail "$program, frame $frame: $result (kept in $folder)"
    echo "$program, $frame: $result"
  done
done
echo "both programs played the replay to its golden frames"
