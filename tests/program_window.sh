#!/usr/bin/env bash
# Both programs start under Xvfb, open their window, draw, and end with status
# 0 after a close request. A fresh HOME means no settings file yet, so the
# screen-size dialog comes first: it is answered with Return (its OK button).
# Usage: program_window.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build=${1:?build folder}
game_dir="$build/game"
shots="$build/program_window"
mkdir -p "$shots"

for tool in Xvfb xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

home=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the given file
# descriptor, so that several of these checks can run at once.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$home/display" >"$shots/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for _ in $(seq 100); do
  display=$(tr -dc '0-9' <"$home/display")
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb gave no display"; cat "$shots/xvfb.log"; exit 1; }
export DISPLAY=":$display"
for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || { echo "Xvfb did not start"; cat "$shots/xvfb.log"; exit 1; }

export HOME="$home"
unset XDG_DATA_HOME
export SDL_AUDIODRIVER=dummy

# Window ids of the program with the given process id, visible ones only.
windows_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null
}

window_size() {
  xdotool getwindowgeometry "$1" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p'
}

run_program() {
  local name=$1
  local log="$shots/${name// /_}.log"
  echo "== $name"
  (cd "$game_dir" && exec "./$name") >"$log" 2>&1 &
  game_pid=$!
  local game_window="" answered=0
  for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || break
    for w in $(windows_of "$game_pid"); do
      local size
      size=$(window_size "$w")
      if [ "$size" = "1024x768" ] || [ "$size" = "1000x730" ]; then
        game_window=$w
      elif [ "$answered" -eq 0 ] && [ -n "$size" ]; then
        echo "screen-size dialog $size: pressing Return"
        xdotool windowfocus --sync "$w" 2>/dev/null || xdotool windowfocus "$w"
        sleep 0.3
        xdotool key Return
        answered=1
      fi
    done
    [ -n "$game_window" ] && break
    sleep 0.1
  done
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
