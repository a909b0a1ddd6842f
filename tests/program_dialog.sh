#!/bin/bash
# Both programs under Xvfb: the screen-size dialog opens when the settings ask
# for it, OK starts the game in its window, a close request on the title
# screen ends the program; with "Always Start in this Mode" saved, the next
# start opens the game window at once; Quit in the dialog ends the program.
# Arguments: build folder, source folder.
set -u
build=$1
game_dir="$build/game"
work=$(mktemp -d)
display_file="$work/display"
xvfb_pid=""
game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -f "$work/out.log" ] && cat "$work/out.log"
  # What the display held, to tell a slow start from a missing window.
  xdotool search --name "Kestrival" 2>/dev/null | while read -r id; do
    echo "window $id: $(xdotool getwindowname "$id" 2>/dev/null) $(xdotool getwindowgeometry "$id" 2>/dev/null | tr '\n' ' ')"
  done
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
[ -s "$display_file" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$display_file")"
for _ in $(seq 50); do
  xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
xdotool getmouselocation >/dev/null 2>&1 || fail "Xvfb does not answer"
export HOME="$work/home"
unset XDG_DATA_HOME
export SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"
settings_file="$HOME/Documents/Harrowind Software/Kestrival 5 Saved Games/Kestrival5Settings.dat"

# The newest mapped window of the program's title: "ID WIDTH HEIGHT", or
# nothing (status 1) while there is none or its size is not known yet.
find_window() {
  local id geometry
  id=$(xdotool search --onlyvisible --name "^Kestrival 5: Dunmarrow$" 2>/dev/null | tail -1)
  [ -n "$id" ] || return 1
  geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null |
    awk '$1 == "Geometry:" && $2 ~ /^[0-9]+x[0-9]+$/ {split($2, s, "x"); print s[1], s[2]}')
  [ -n "$geometry" ] || return 1
  echo "$id $geometry"
}

# Waits for a window wider (big=1) or narrower (big=0) than 700 pixels.
wait_window() {
  local big=$1 w id width height
  for _ in $(seq 300); do
    if w=$(find_window); then
      read -r id width height <<<"$w"
      if [ -n "${height:-}" ] &&
        { { [ "$big" = 1 ] && [ "$width" -ge 700 ]; } || { [ "$big" = 0 ] && [ "$width" -lt 700 ]; }; }; then
        echo "$id $width $height"
        return 0
      fi
    fi
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Clicks at a point given in the dialog's units: the window's size in pixels
# over the dialog's size in units is the scale.
click_units() {  # window width height units_w units_h x y
  local px=$(($6 * $2 / $4)) py=$(($7 * $3 / $5))
  xdotool mousemove --window "$1" "$px" "$py" click 1
  sleep 0.2
}

# The close request a window manager sends when the window's close box is clicked.
close_request() {
  if command -v python3 >/dev/null; then
    python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
class client_message(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class event(ctypes.Union):
    _fields_ = [("xclient", client_message), ("pad", ctypes.c_long * 24)]
d = x.XOpenDisplay(None)
e = event()
e.xclient.type = 33  # ClientMessage
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
x.XSendEvent(d, int(sys.argv[1]), 0, 0, ctypes.byref(e))
x.XFlush(d)
x.XCloseDisplay(d)
PY
  else
    kill -TERM "$game_pid"  # the system's own close request
  fi
}

wait_exit() {
  for _ in $(seq 300); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "$1: still running after the close request"
  wait "$game_pid"
  local rc=$?
  game_pid=""
  [ "$rc" = 0 ] || fail "$1: exit status $rc"
}

start() {  # program
  (cd "$game_dir" && exec "./$1" >"$work/out.log" 2>&1) &
  game_pid=$!
}

# settings_short OFFSET: a signed 16-bit value of the settings file.
settings_short() {
  od -A n -t d2 -j "$1" -N 2 "$settings_file" | tr -d ' '
}

check_program() {  # program dialog_width_units dialog_height_units y_of_box_20 y_of_box_21 y_of_ok
  local program=$1 uw=$2 uh=$3 y20=$4 y21=$5 yok=$6
  rm -rf "$HOME/Documents"

  # First start: no settings, so the dialog asks.
  start "$program"
  local w
  w=$(wait_window 0) || fail "$program: no screen-size dialog on the first start"
  set -- $w
  sleep 0.5  # drawn and mapped
  click_units "$1" "$2" "$3" "$uw" "$uh" 30 $((y20 + 5))
  click_units "$1" "$2" "$3" "$uw" "$uh" 30 $((y21 + 5))
  click_units "$1" "$2" "$3" "$uw" "$uh" 186 $((yok + 7))
  w=$(wait_window 1) || fail "$program: no game window after OK"
  set -- $w
  [ "$2" = 1180 ] && [ "$3" = 904 ] || fail "$program: window of $2 x $3, not the desktop less 100 x 120"
  sleep 0.5
  close_request "$1"
  wait_exit "$program"
  [ -f "$settings_file" ] || fail "$program: no settings file"
  [ "$(stat -c %s "$settings_file")" = 366 ] || fail "$program: settings file of the wrong size"
  [ "$(settings_short 8)" = 1 ] || fail "$program: start-in-this-mode not saved"
  [ "$(settings_short 28)" = 1 ] || fail "$program: play-in-a-window not saved"

  # Second start: the saved mode is used, no dialog.
  start "$program"
  w=$(wait_window 1) || fail "$program: no game window on the second start"
  set -- $w
  local narrow
  narrow=$(xdotool search --onlyvisible --name "^Kestrival 5: Dunmarrow$" 2>/dev/null | while read -r id; do
    xdotool getwindowgeometry "$id" 2>/dev/null | awk '/Geometry/ {split($2, s, "x"); if (s[1] < 700) print "dialog"}'
  done)
  [ -z "$narrow" ] || fail "$program: the dialog opened although the settings say not to ask"
  sleep 0.5
  close_request "$1"
  wait_exit "$program"

  # Quit in the dialog ends the program before any game window.
  rm -rf "$HOME/Documents"
  start "$program"
  w=$(wait_window 0) || fail "$program: no screen-size dialog"
  set -- $w
  sleep 0.5
  click_units "$1" "$2" "$3" "$uw" "$uh" 128 $((yok + 7))
  wait_exit "$program (Quit)"
  echo "ok: $program"
}

check_program "Kestrival 5" 235 351 194 210 330
check_program "Kestrival 5 DX" 222 340 226 242 319
echo "all ok"
