# Shared set-up of the whole-program checks, sourced by tests/program_*.sh with
# their two arguments (the build folder and the source folder): a private Xvfb
# display of 1024 x 768, a fresh HOME (so no settings file yet), the dummy sound
# driver, and clean-up of the game and the server at exit. Each check keeps its
# logs and screenshots in the build folder's program_NAME, shots.
set -uo pipefail
build=$(cd "${1:?build folder}" && pwd)
source_dir=$(cd "${2:?source folder}" && pwd)
game_dir="$build/game"
shots="$build/$(basename "$0" .sh)"
mkdir -p "$shots"

# A check that fails says why and shows the game's own output. A check that
# keeps more than one log defines its own after sourcing this.
fail() { echo "FAIL: $*"; cat "$shots/game.log" 2>/dev/null; exit 1; }
shot() { xwd -root -silent >"$shots/$1.xwd"; }

# The large windows (talk, stall, inventory, skill points, creation) are
# centred, 658 x 682 from (183, 43); their dark ground is picture 143's.
window_inside="500,500"
paper=0f0d0c

for tool in Xvfb xdotool xwd xwininfo python3; do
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

# Starts the program NAME from the game folder with its output in LOG, answers
# the screen-size dialog of a first start with Return (its OK button), and
# waits for the game window: sets game_pid and game_window; fails (1) when no
# game window shows.
start_game() {
  local name=$1 log=$2
  (cd "$game_dir" && exec "./$name") >"$log" 2>&1 &
  game_pid=$!
  game_window=""
  local answered=0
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
    [ -n "$game_window" ] && return 0
    sleep 0.1
  done
  return 1
}

# Pixels of a dump, clicks that wait (1.5 s unless given), and the check that
# the game still runs.
pixels() { python3 "$source_dir/tests/xwd_pixel.py" "$@"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; sleep "${3:-1.5}"; }
alive() { kill -0 "$game_pid" 2>/dev/null || fail "the program ended $1"; }

# From the intro to the first zone as a player starts a new game: the intro
# skipped with a click, New Game, OK on the offered character, Normal, and
# Return through the six pages of the introduction. Leaves title.xwd in shots.
# Points given ("x y" pairs) are clicked on the character screen before OK.
new_game_into_first_zone() {
  sleep 2
  click 500 500 3      # skips the intro to the title
  xwd -root -silent >"$shots/title.xwd"
  alive "on the title screen"
  click 510 276        # New Game
  while [ $# -ge 2 ]; do click "$1" "$2"; shift 2; done
  click 778 655        # OK on the character screen
  click 512 310        # Normal
  alive "before the introduction"
  for _ in 1 2 3 4 5 6; do
    xdotool key Return
    sleep 0.8
  done
  # Creating the campaign and entering the zone each pause for two seconds.
  sleep 8
  alive "while entering the first zone"
}
