#!/usr/bin/env bash
# Measures morvick-report natively on generated logs of 100,000 and 1,000,000 lines:
# the whole report's time as ratios to `cat LOG > /dev/null` and to an awk script that
# computes only the hourly net totals, in the same run, and its peak memory.
# Usage: tools/bench-report.sh [BUILD_DIR]   (default build/bench-report)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/bench-report}")
runs=5

bash "$root/tools/install-deps.sh"
# Without the sanitizers and the fuzzers' coverage: the code as users run it.
CC=gcc CXX=g++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMORVICK_SANITIZE=OFF \
    -DMORVICK_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target morvick-report >/dev/null
report="$build/morvick-report"
data="$build/bench-data"
mkdir -p "$data"

# A door open eight hours a day for 100 days: counts with a cancel now and then, a
# session a day, a reset now and then. Both logs span the same hours, one ten times as
# busy, so that only their length differs: the report's memory may grow with the hours
# that hold events, never with the lines.
make_log() {
    /usr/bin/python3 - "$1" "$2" <<'PY'
import datetime, random, sys
lines, path = int(sys.argv[1]), sys.argv[2]
random.seed(11)
days, open_seconds = 100, 8 * 3600
longest_gap = max(1, round(2 * days * open_seconds / lines))
day = datetime.datetime(2024, 1, 1, 8, 0, 0)
out, written = [], 0
while written < lines:
    t = day
    out.append(t.strftime("%Y-%m-%d %H:%M:%S") + " - Session Start\n"); written += 1
    count = 0
    while written < lines and t.hour < 16:
        t += datetime.timedelta(seconds=random.randint(0, longest_gap))
        stamp = t.strftime("%Y-%m-%d %H:%M:%S")
        r = random.random()
        if r < 0.04 and count > 0:
            count -= 1
            out.append(stamp + " - Cancel Previous Count\n")
        elif r < 0.0401:
            count = 0
            out.append(stamp + " - Reset Counter to 0\n")
        else:
            count += 1
            out.append(stamp + " - Count %d\n" % count)
        written += 1
    if written < lines:
        out.append(t.strftime("%Y-%m-%d %H:%M:%S") + " - Session End\n"); written += 1
    day += datetime.timedelta(days=1)
with open(path, "w", newline="") as f:
    f.writelines(out[:lines])
PY
}

# Only the hourly net: what a quick script would do, with no checking of any line.
hourly_awk='{ hour = $1 " " substr($2, 1, 2)
  if ($4 == "Count") net[hour]++; else if ($4 == "Cancel") net[hour]-- }
END { for (hour in net) print hour, net[hour] }'

# The fastest of $runs runs of a command, in seconds.
fastest() {
    local best="" start end took
    for _ in $(seq "$runs"); do
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        took=$(( end - start ))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
rm -f "$data/copy.txt"
    awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

run_cat() { cat "$1" > /dev/null; }
# Not a baseline of the aim, but what writing a file of the log's size costs here.
run_copy() { cat "$1" > "$data/copy.txt"; }
run_awk() { awk "$hourly_awk" "$1"; }
run_report() { "$report" -o "$data/out" "door=$1"; }

printf '%-10s %7s %7s %9s %9s %9s %9s %11s %11s %9s\n' lines MB hours cat_s copy_s awk_s \
    report_s report/cat report/awk peak_KB
for lines in 100000 1000000; do
    log="$data/morvicklog-$lines.txt"
    make_log "$lines" "$log"
    run_report "$log" >/dev/null # warm the page cache and the output files
    cat_s=$(fastest run_cat "$log")
    copy_s=$(fastest run_copy "$log")
    awk_s=$(fastest run_awk "$log")
    report_s=$(fastest run_report "$log")
    peak=$(/usr/bin/time -f '%M' "$report" -o "$data/out" "door=$log" 2>&1 >/dev/null | tail -1)
    hours=$(grep -c ',hour,' "$data/out/morvick-totals.csv")
    awk -v l="$lines" -v b="$(stat -c %s "$log")" -v h="$hours" -v c="$cat_s" -v w="$copy_s" \
        -v a="$awk_s" -v r="$report_s" -v m="$peak" 'BEGIN {
            printf "%-10d %7.1f %7d %9.4f %9.4f %9.4f %9.4f %11.1f %11.3f %9d\n",
                   l, b / 1e6, h, c, w, a, r, r / c, r / a, m }'
done
rm -f "$data/copy.txt"
