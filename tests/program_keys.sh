#!/usr/bin/env bash
# The keyboard shortcut window in the running game, as a player uses it: a new
# game as in program_play.sh; Escape, then the menu's Keyboard button opens the
# window; a click on the Attack row and the x key give Attack its shortcut,
# which reaches the settings file only when OK is pressed. The preferences'
# "Set Keyboard Shortcuts" opens the window again, showing the new key. Then
# the code prompt: Shift+D, a word typed letter by letter and Return give the
# party 500 coins, which a quicksave shows.
# Usage: program_keys.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
saves="$HOME/Documents/Harrowind Software/Kestrival 5 Saved Games"
settings_file="$saves/Kestrival5Settings.dat"
key() { xdotool key "$@"; sleep 1.5; }
# The Attack row's (20) key code in the settings file.
attack_key() {
  python3 -c 'import struct,sys; print(struct.unpack_from("<h", open(sys.argv[1], "rb").read(), 44 + 2 * 20)[0])' \
    "$settings_file"
}

start_game "Kestrival 5" "$shots/game.log" || fail "no game window"
new_game_into_first_zone
xwd -root -silent >"$shots/play.xwd"
[ -f "$settings_file" ] || fail "no settings file after the first start"
[ "$(attack_key)" = "0" ] || fail "Attack has a key from the start"

# The window is 658 x 682 in the middle of the screen, at (183, 43); the game
# menu 446 x 464 at (289, 152).
key Escape
click 489 425                 # Keyboard
alive "in the keyboard window"
xwd -root -silent >"$shots/keyboard.xwd"
ok_face=$(pixels "$shots/keyboard.xwd" 780,640)
[ "$ok_face" != "$(pixels "$shots/play.xwd" 780,640)" ] || fail "no keyboard window"
click 300 495                 # the Attack row waits for its key
key x
[ "$(attack_key)" = "0" ] || fail "the edit reached the settings file before OK"
click 777 654                 # OK
alive "after OK"
[ "$(attack_key)" = "24" ] || fail "OK did not write the new key (got $(attack_key))"
echo "Attack has the key x in the settings file"

key Escape
click 489 395                 # Preferences
click 450 478                 # Set Keyboard Shortcuts
alive "in the keyboard window from the preferences"
xwd -root -silent >"$shots/keyboard_again.xwd"
[ "$(pixels "$shots/keyboard_again.xwd" 780,640)" = "$ok_face" ] || fail "the preferences did not open the window"
key Escape                    # Cancel
alive "after Cancel"
[ "$(attack_key)" = "24" ] || fail "Cancel changed the settings file"
echo "the preferences open the keyboard window"

# The party's coins (offset 456 of the saved party) in the quicksave.
quicksave_coins() {
  python3 -c 'import struct,sys; print(struct.unpack_from("<i", open(sys.argv[1], "rb").read(), 456)[0])' \
    "$saves/Save18/data"
}
key F3
[ -f "$saves/Save18/data" ] || fail "no quicksave"
coins=$(quicksave_coins)
key shift+d                   # the code prompt, 365 x 225 in the middle
alive "at the code prompt"
xwd -root -silent >"$shots/code_prompt.xwd"
[ "$(pixels "$shots/code_prompt.xwd" 520,384)" != "$(pixels "$shots/play.xwd" 520,384)" ] || fail "no code prompt"
for letter in s k r e n d u; do
  xdotool key "$letter"
  sleep 0.3
done
key Return
key F3
[ "$(quicksave_coins)" = "$((coins + 500))" ] || fail "the code word gave no coins ($coins, then $(quicksave_coins))"
echo "the code prompt gave the party 500 coins"
