#!/usr/bin/env bash
# Installs what is missing, builds the native and the Windows targets, and runs every
# test: natively under AddressSanitizer and UndefinedBehaviorSanitizer, and under Wine
# on a virtual display.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

bash "$root/tools/install-deps.sh"

# Both configurations are the presets of CMakePresets.json.
cmake -S "$root" --preset native >/dev/null
cmake --build "$root/build/native" -j "$jobs"
echo "== native tests"
(cd "$root/build/native" && ctest --output-on-failure -j "$jobs")

cmake -S "$root" --preset win32 >/dev/null
cmake --build "$root/build/win32" -j "$jobs"

source "$root/tools/wine-session.sh"
trap stop_wine_session EXIT
start_wine_session "$root/build/win32"
echo "== Windows tests under Wine"
# One at a time: the programs share the prefix's data folder and single-instance mutex.
# The release packages (label packages) are made by CTest itself, before the cases
# that install them.
(cd "$root/build/win32" && ctest --output-on-failure -j 1 -LE "e2e|packages")
# An end-to-end case that fails is run once more: with no window manager, Wine now and
# then drops a click on a window it is still activating; a real fault fails both times.
(cd "$root/build/win32" && ctest --output-on-failure -j 1 -L e2e --repeat until-pass:2)
