#!/usr/bin/env bash
# Builds the Windows target and runs every benchmark under Wine; each figure is a ratio
# against a baseline measured in the same run.
# Usage: tools/bench.sh [BUILD_DIR [BENCHMARK...]]   (default build/win32, every benchmark)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win32}")
benchmarks=(file_costs_bench play_cue_bench startup_bench log_viewer_bench counting_bench
    giant_lines_bench waiting_lines_bench huge_log_viewer_bench
    counting_choices_bench)
[ $# -gt 1 ] && benchmarks=("${@:2}")

bash "$root/tools/install-deps.sh"
cmake -S "$root" --preset win32 -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target morvick minimal_window same_look_floor count_baseline \
    "${benchmarks[@]}" >/dev/null

bench="$build/tests/bench"
results="$build/bench-results.txt"
: >"$results"

# Figure 2 needs no Wine: both programs are static, stripped GUI executables.
size_figure() {
    local subject baseline
    subject=$(stat -c %s "$build/morvick.exe")
    baseline=$(stat -c %s "$bench/minimal_window.exe")
    echo "== program size"
    awk -v s="$subject" -v b="$baseline" 'BEGIN {
        printf "figure  %-30s %12.5g %-5s baseline %12.5g %-5s ratio %8.3f  %s\n",
               "program size (stripped exe)", s / 1024, "KB", b / 1024, "KB", s / b, "" }' |
        tee -a "$results"
}
size_figure

source "$root/tools/wine-session.sh"
trap stop_wine_session EXIT
start_wine_session "$build"

for benchmark in "${benchmarks[@]}"; do
    echo "== $benchmark"
    start=$SECONDS
    (cd "$bench" && wine "./$benchmark.exe") | tr -d '\r' | tee -a "$results"
    echo "($benchmark took $((SECONDS - start)) s)"
    if [ "$benchmark" = startup_bench ]; then
        # Once more on a screen of 200%, where the buttons and defaults are scaled.
        (cd "$bench" && wine "./$benchmark.exe" 192) | tr -d '\r' | tee -a "$results"
    fi
done

echo
echo "== Summary: each figure, its baseline from the same run, and the ratio"
grep '^figure' "$results" | sed 's/^figure  //'
