#!/usr/bin/env bash
# How much of a core the game takes when nothing is due: Kestrival 5 DX's own
# processor time over a few seconds of real time, on the title screen and
# exploring Dunmarrow. The loop sleeps until its next deadline, so it stays
# well under one core; it prints both figures. A figure at the limit means the
# loop spins again (the goal itself is a quarter of a core).
# Usage: program_cpu.sh BUILD_DIR SOURCE_DIR
source "$(dirname "$0")/program_harness.bash" "$@"
limit=${KV5_CPU_LIMIT_PERCENT:-50}

# Processor time (user + system, in clock ticks) of the game so far.
cpu_ticks() { awk '{sub(/^.*\) /, ""); print $12 + $13}' "/proc/$game_pid/stat"; }

# Percent of one core over `seconds` of real time.
cpu_percent() {
  local seconds=$1 before after hz
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  echo $(( (after - before) * 100 / (hz * seconds) ))
}

start_game "Kestrival 5 DX" "$shots/game.log" || fail "no game window"
sleep 2
click 500 500 3      # skips the intro to the title
alive "on the title screen"
title=$(cpu_percent 4)
echo "title screen: $title% of a core"

# new_game_into_first_zone starts with its own intro click: on the title that
# lands on nothing.
new_game_into_first_zone
exploring=$(cpu_percent 4)
echo "exploring Dunmarrow: $exploring% of a core"
alive "after the measures"
[ "$title" -lt "$limit" ] || fail "the title screen takes $title% of a core"
[ "$exploring" -lt "$limit" ] || fail "exploring takes $exploring% of a core"
