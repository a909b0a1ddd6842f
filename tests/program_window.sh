#!/usr/bin/env bash
# Both programs start under Xvfb, open their window, draw, and end with status
# 0 after a close request. A fresh HOME means no settings file yet, so the
# screen-size dialog comes first: it is answered with Return (its OK button).
# Usage: program_window.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"

run_program() {
  local name=$1
  local log="$shots/${name// /_}.log"
  echo "== $name"
  start_game "$name" "$log"
  if [ -z "$game_window" ]; then
    echo "FAIL: $name showed no game window"
    cat "$log"
    return 1
  fi
  echo "window $game_window of $(window_size "$game_window")"
  sleep 1.5  # some frames
  local shot="$shots/${name// /_}.xwd"
  xwd -root -silent >"$shot"
  [ -s "$shot" ] || { echo "FAIL: no screenshot"; return 1; }
  echo "screenshot $shot"
  kill -0 "$game_pid" 2>/dev/null || { echo "FAIL: $name ended by itself"; cat "$log"; return 1; }

  # The close request. Xvfb runs no window manager to pass on a close
  # button's message; SDL turns SIGTERM into the same quit event.
  kill -TERM "$game_pid"
  local status=""
  for _ in $(seq 100); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      wait "$game_pid"
      status=$?
      break
    fi
    sleep 0.1
  done
  game_pid=""
  if [ -z "$status" ]; then
    echo "FAIL: $name did not end within 10 s of the close request"
    return 1
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAIL: $name ended with status $status"
    cat "$log"
    return 1
  fi
  echo "$name ended with status 0"
}

failed=0
run_program "Kestrival 5" || failed=1
run_program "Kestrival 5 DX" || failed=1
exit $failed
