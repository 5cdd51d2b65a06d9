#!/usr/bin/env bash
# Times a silent install and uninstall of the release installer in each mode under
# Wine against the floor of starting any program there, `wine cmd /c exit 0`, in
# rounds side by side; prints the medians and their ratios to the floor. Builds the
# packages first when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/win32"
rounds=${ROUNDS:-9}
version=$(sed -n 's/^#define MORVICK_VERSION_\(MAJOR\|MINOR\) \([0-9]*\)$/\2/p' "$root/res/version.h" | paste -sd.)
setup="$build/release/morvick-$version-setup.exe"
[ -f "$setup" ] || bash "$root/tools/package.sh"

source "$root/tools/wine-session.sh"
trap stop_wine_session EXIT
start_wine_session "$build"

seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || {
        echo "tools/bench-install.sh: failed: $*" >&2
        exit 1
    }
    end=$(date +%s.%N)
    echo "$end - $start" | bc
}
median() {
    sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}

declare -A times
for _ in $(seq "$rounds"); do
    times[floor]+="$(seconds wine cmd /c exit 0) "
    for mode in AllUsers CurrentUser; do
        times[install-$mode]+="$(seconds wine "$setup" /S /$mode) "
        folder=$(wine reg query "$([ $mode = AllUsers ] && echo HKLM || echo HKCU)\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Morvick" /v InstallLocation 2>/dev/null |
            sed -n 's/.*REG_SZ *//p' | tr -d '\r')
        times[uninstall-$mode]+="$(seconds wine "$folder\\uninstall.exe" /S "_?=$folder") "
    done
done
floor=$(echo ${times[floor]} | tr ' ' '\n' | median)
printf '%-22s %8s %8s\n' "$rounds rounds" median ratio
for name in floor install-AllUsers uninstall-AllUsers install-CurrentUser uninstall-CurrentUser; do
    m=$(echo ${times[$name]} | tr ' ' '\n' | median)
    printf '%-22s %7.3fs %7.1fx\n' "$name" "$m" "$(echo "$m / $floor" | bc -l)"
done
