#!/usr/bin/env bash
# A new game as in program_play.sh; the main character walks a little, the
# game is saved from the game menu (Escape, Save, Return on the offered slot
# 0), the player quits to the title screen from the menu, loads the game there
# with Control+O and Return, and quicksaves it with F3. The party stands in the
# quicksave where it stood in the saved game, and the play screen is back.
# Usage: program_save_load.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
saves="$HOME/Documents/Harrowind Software/Kestrival 5 Saved Games"

# The points of party members 0-7 in a data file: eight "x y" pairs.
party_points() {
  python3 - "$1" <<'EOF'
import struct, sys
data = open(sys.argv[1], "rb").read()
for n in range(8):
    at = 27536 + n * 6004
    kind = struct.unpack_from("<h", data, at + 2)[0]
    x, y = struct.unpack_from("<ii", data, at + 28)
    print(f"{n}:{kind}:{x},{y}" if kind >= 0 else f"{n}:empty")
EOF
}
key() { xdotool key "$@"; sleep 1.5; }

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"
new_game_into_first_zone
click 512 365        # the main character
click 620 420 4      # a walk to the lower right
alive "while walking"

key Escape                    # the game menu, 446 x 464 in the middle
click 489 305                 # Save
xwd -root -silent >"$shots/save_window.xwd"
key Return                    # OK: slot 0, "Saved Game"
[ -f "$saves/Save0/data" ] || fail "no saved game in slot 0"
ls "$saves/Save0" | grep -q '\.new$\|replacing' && fail "files of the save were left beside it"
saved=$(party_points "$saves/Save0/data")
echo "saved: $saved"

key Escape
click 489 485                 # Quit to the title screen
key Return                    # OK on the question
alive "on the title screen"
xwd -root -silent >"$shots/title_again.xwd"

key ctrl+o                    # the load window from the title screen
xwd -root -silent >"$shots/load_window.xwd"
key Return                    # OK: the first saved game
sleep 4                       # the loading screen pauses for two seconds
alive "after loading"
xwd -root -silent >"$shots/loaded.xwd"
key F3                        # quicksave the loaded game as it stands
[ -f "$saves/Save18/data" ] || fail "no quicksave after loading"
loaded=$(party_points "$saves/Save18/data")
echo "loaded: $loaded"
[ "$saved" = "$loaded" ] || fail "the party does not stand where it stood"

read -r edge edge_high <<<"$(pixels "$shots/loaded.xwd" 1,384 1,200 | tr '\n' ' ')"
title_edge=$(pixels "$shots/title_again.xwd" 1,384)
[ "$edge" != "$title_edge" ] || fail "the title screen is still shown"
[ "$edge" = "$edge_high" ] || fail "no play frame around the screen"
echo "the loaded party stands where it was saved"
