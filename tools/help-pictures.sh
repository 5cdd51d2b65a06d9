#!/usr/bin/env bash
# Remakes the pictures of the help file (docs/help/images/*.png) and the README's
# screenshot (docs/morvick.png) from the real program: the Windows build runs under
# Wine, with Wine's own fonts (fonts-wine) for the captions' window buttons, on a
# virtual display, and tests/e2e/help_pictures.cpp opens each screen and dialog.
# Run it after a change to what the program shows, and commit the pictures.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"
images="$root/docs/help/images"

bash "$root/tools/install-deps.sh"
cmake -S "$root" --preset win32 >/dev/null
cmake --build "$build" -j "$(nproc)" --target morvick help_pictures

source "$root/tools/wine-session.sh"
trap stop_wine_session EXIT
start_wine_session "$build"
shots=$(mktemp -d "$build/pictures.XXXXXX")
trap 'rm -rf "$shots"; stop_wine_session' EXIT
wine "$build/tests/e2e/help_pictures.exe" "$(winepath -w "$shots")"

# PNG files without the date chunks, so that the same screen gives the same bytes.
png() {
    convert "$1" "${@:3}" -strip -define png:exclude-chunks=date,time "$2"
}
mkdir -p "$images"
for bmp in "$shots"/*.bmp; do
    name=$(basename "$bmp" .bmp)
    if [ "$name" = counting ]; then
        # The full-screen window, at half its size.
        png "$bmp" "$images/$name.png" -resize 50%
    else
        png "$bmp" "$images/$name.png"
    fi
done
png "$shots/counting.bmp" "$root/docs/morvick.png" -resize 50%
ls -l "$images"/*.png "$root/docs/morvick.png" | awk '{print "  " $5 " bytes  " $NF}'
