#!/usr/bin/env bash
# Measures morvick-report natively on generated logs of 100,000 and 1,000,000 lines:
# the whole report's time, each run into a new output folder, as ratios to
# `cat LOG > /dev/null` and to an awk script that computes only the hourly net totals,
# in the same run, and its peak memory; then a year of three doors (about 1,500,000
# lines): time, peak memory and the page's size.
# Usage: tools/bench-report.sh [BUILD_DIR]   (default build/bench-report)
# With BASELINE_REPORT=PATH, another morvick-report (an earlier build) is timed beside.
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
# Each run writes into a folder that does not exist yet, as a first report does.
run_into_new_folder() {
    local binary=$1 folder
    shift
    folder=$(mktemp -d "$data/out-XXXXXX")
    rmdir "$folder"
    "$binary" -o "$folder" "$@"
    rm -rf "$folder"
}
run_report() { run_into_new_folder "$report" "door=$1"; }
run_baseline() { run_into_new_folder "$BASELINE_REPORT" "door=$1"; }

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
    if [ -n "${BASELINE_REPORT:-}" ]; then
        echo "baseline $(fastest run_baseline "$log") s, this build $report_s s on $lines lines"
    fi
    rm -rf "$data/out"
    peak=$(/usr/bin/time -f '%M' "$report" -o "$data/out" "door=$log" 2>&1 >/dev/null | tail -1)
    hours=$(grep -c ',hour,' "$data/out/morvick-totals.csv")
    awk -v l="$lines" -v b="$(stat -c %s "$log")" -v h="$hours" -v c="$cat_s" -v w="$copy_s" \
        -v a="$awk_s" -v r="$report_s" -v m="$peak" 'BEGIN {
            printf "%-10d %7.1f %7d %9.4f %9.4f %9.4f %9.4f %11.1f %11.3f %9d\n",
                   l, b / 1e6, h, c, w, a, r, r / c, r / a, m }'
done
rm -f "$data/copy.txt"

# A year of three doors: 2026, each door open from about 08:00 to 17:00 every day but
# Sunday, busier on Saturdays, about 500,000 lines each, 1,500,000 together.
make_year() {
    /usr/bin/python3 - "$1" "$2" "$3" <<'PY'
import datetime, random, sys
seed, per_day, path = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
random.seed(seed)
out, count = [], 0
for d in range(365):
    day = datetime.datetime(2026, 1, 1) + datetime.timedelta(days=d)
    if day.weekday() == 6:
        continue
    start = day.replace(hour=8, minute=random.randint(0, 20))
    out.append(start.strftime("%Y-%m-%d %H:%M:%S") + " - Session Start\n")
    busy = per_day * (1.4 if day.weekday() == 5 else 1.0) * random.uniform(0.7, 1.1)
    for second in sorted(random.randint(0, 9 * 3600) for _ in range(int(busy))):
        stamp = (start + datetime.timedelta(seconds=second)).strftime("%Y-%m-%d %H:%M:%S")
        if random.random() < 0.03 and count > 0:
            count -= 1
            out.append(stamp + " - Cancel Previous Count\n")
        else:
            count += 1
            out.append(stamp + " - Count %d\n" % count)
    out.append((start + datetime.timedelta(hours=9, minutes=1)).strftime("%Y-%m-%d %H:%M:%S")
               + " - Session End\n")
with open(path, "w", newline="") as f:
    f.writelines(out)
PY
}
year_logs=()
for door in north:1:1850 south:2:1650 east:3:1550; do
    IFS=: read -r name seed per_day <<<"$door"
    year_log="$data/year-$name-$per_day.txt"
    [ -f "$year_log" ] || make_year "$seed" "$per_day" "$year_log"
    year_logs+=("$name=$year_log")
done
year_lines=$(for log in "${year_logs[@]}"; do cat "${log#*=}"; done | wc -l)
run_year() { run_into_new_folder "$report" "${year_logs[@]}"; }
year_s=$(fastest run_year)
rm -rf "$data/year-out"
year_peak=$(/usr/bin/time -f '%M' "$report" -o "$data/year-out" "${year_logs[@]}" 2>&1 >/dev/null |
    tail -1)
printf '\na year of three doors: %d lines, %.4f s, peak %d KB, page %d bytes\n' "$year_lines" \
    "$year_s" "$year_peak" "$(stat -c %s "$data/year-out/morvick-report.html")"
