#!/usr/bin/env bash
# Installs what is missing, builds morvick.exe and starts it under Wine, in a prefix
# of its own inside the build tree. With a display, the program runs there until you
# close it; without one, it runs in a throwaway Wine session on a virtual display long
# enough for a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"

bash "$root/tools/install-deps.sh"
cmake -S "$root" --preset win32 >/dev/null
cmake --build "$build" -j "$(nproc)" --target morvick morvick_help

source "$root/tools/wine-session.sh"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    use_wine_prefix "$build/run-prefix"
    exec wine "$build/morvick.exe"
fi

# No display: the tests' session in a folder of its own, a screenshot once the window
# is up, then a clean exit.
session="$build/run-session"
mkdir -p "$session"
trap stop_wine_session EXIT
start_wine_session "$session"
wine "$build/morvick.exe" &
for _ in $(seq 150); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Morvick"' && break
    sleep 0.2
done
sleep 3 # the startup screen shows for 1.5 s before the window appears
shot="$build/morvick-screenshot.png"
import -window root "$shot"
echo "No display here: Morvick ran on a virtual display. Screenshot: $shot"
