#!/usr/bin/env bash
# Installs what is missing, builds morvick.exe and starts it under Wine, in a prefix
# of its own inside the build tree. With a display, the program runs there until you
# close it; without one, it runs on a virtual display long enough for a screenshot.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"

bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/tools/mingw-i686.cmake" \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target morvick morvick_help

export WINEPREFIX="$build/run-prefix" WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    exec wine "$build/morvick.exe"
fi

# No display: a virtual one, a screenshot once the window is up, then a clean exit.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$n"
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
sleep 1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine "$build/morvick.exe" &
for _ in $(seq 150); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Morvick"' && break
    sleep 0.2
done
sleep 3 # the startup screen shows for 1.5 s before the window appears
shot="$build/morvick-screenshot.png"
import -window root "$shot"
echo "No display here: Morvick ran on a virtual display. Screenshot: $shot"
