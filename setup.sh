#!/usr/bin/env bash
# The two commands of the README:
#   ./setup.sh play   installs what is missing, builds, makes the demo files and starts the game
#   ./setup.sh test   the same set-up, then every test (normal, sanitizer and fuzz builds)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libpng-dev libjpeg62-turbo-dev
  libogg-dev libvorbis-dev libstb-dev libgl-dev libegl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev liblua5.4-dev fonts-dejavu-core
  xvfb xauth xdotool x11-apps x11-utils zlib1g-dev python3)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {  # preset [extra cmake args]
  local preset=$1; shift
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset"
}

run_fuzzers() {
  local seconds=${KV5_FUZZ_SECONDS:-15}
  shopt -s nullglob
  for target in build-fuzz/fuzz/fuzz_*; do
    local name=${target##*/fuzz_}
    local corpus=fuzz/corpus/$name
    local work
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "fuzz $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -rss_limit_mb=4096 "$work" >"$work.log" 2>&1 \
      || { tail -50 "$work.log"; return 1; }
    rm -rf "$work" "$work.log"
  done
}

case "${1:-}" in
  play)
    install_missing
    build default
    cd build/game && exec "./Kestrival 5"
    ;;
  test)
    install_missing
    build default -DKV5_WERROR=ON
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    build asan -DKV5_WERROR=ON
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
      ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -LE program -E 'PlatformOpenGL'
    # Mesa unloads its driver before the leak check, so its allocations cannot be
    # told from ours: the OpenGL tests (the streaming ones too, whose names begin
    # with their parameter set) run with the address checks only.
    ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -R 'PlatformOpenGL'
    build fuzz
    run_fuzzers
    echo "All tests passed."
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 2
    ;;
esac
