#!/usr/bin/env bash
# Measures morvick-report natively on generated logs of 100,000 and 1,000,000 lines:
# the whole report's time, into a new output folder (as a first run writes it) and over
# an earlier report (where replacing the files costs the file system more), as ratios
# to `cat LOG > /dev/null` and to mawk computing only the hourly net totals, in the
# same run, and its peak memory; then a year of three doors (about 1,500,000 lines):
# time, peak memory and the page's size.
# With BASELINE_REV (a git revision) that revision's report is built too, or with
# BASELINE_REPORT=PATH an earlier build is taken, and measured in the same run, row by
# row beside this tree's; both must write the very same files, on the generated logs
# and on a hostile one.
# Usage: tools/bench-report.sh [BUILD_DIR [BASELINE_REV]]   (default build/bench-report)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/bench-report}")
baseline_rev=${2:-}
runs=5

bash "$root/tools/install-deps.sh"
# Release with GCC, neither sanitized nor instrumented: the code as users run it.
build_report() { # SOURCE BUILD
    CC=gcc CXX=g++ cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DMORVICK_SANITIZE=OFF \
        -DMORVICK_TESTS=OFF >/dev/null
    cmake --build "$2" -j "$(nproc)" --target morvick-report >/dev/null
}
build_report "$root" "$build"
reports=("this:$build/morvick-report")
if [ -n "$baseline_rev" ]; then
    rm -rf "$build/baseline-source"
    mkdir -p "$build/baseline-source"
    git -C "$root" archive "$baseline_rev" | tar -x -C "$build/baseline-source"
    build_report "$build/baseline-source" "$build/baseline"
    reports=("baseline:$build/baseline/morvick-report" "${reports[@]}")
elif [ -n "${BASELINE_REPORT:-}" ]; then
    reports=("baseline:$BASELINE_REPORT" "${reports[@]}")
fi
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

# Lines that nearly pass, cut across read blocks, stray bytes, CR, NUL, long lines.
make_hostile_log() {
    /usr/bin/python3 - "$1" <<'PY'
import random, sys
random.seed(5)
good = [b"2024-03-05 09:00:15 - Count 1", b"2024-03-05 09:00:16 - Count 2147483647",
        b"2024-03-05 09:00:17 - Reset Counter to 0", b"2024-02-29 23:59:59 - Cancel Previous Count",
        b"2024-03-05 10:00:00 - Session Start", b"2024-03-05 10:00:01 - Logging is disabled"]
out = []
for _ in range(200000):
    line = bytearray(random.choice(good))
    r = random.random()
    if r < 0.2:
        for _ in range(random.randint(1, 3)):
            line[random.randrange(len(line))] = random.randrange(256)
    elif r < 0.3:
        line = line[:random.randrange(len(line))]
    elif r < 0.35:
        line += bytes(random.randrange(256) for _ in range(random.randint(1, 300)))
    elif r < 0.36:
        line = b"x" * random.randint(70000, 300000)
    end = b"\r\n" if random.random() < 0.3 else b"\n"
    if line.startswith(b"\xef\xbb\xbf"):
        line = b"-" + line
    out.append(bytes(line) + end)
data = b"".join(out)
with open(sys.argv[1], "wb") as f:
    f.write(data[3:] if data.startswith(b"\xef\xbb\xbf") else data)
PY
}

# Only the hourly net: what a quick script would do, with no checking of any line.
hourly_awk='{ hour = $1 " " substr($2, 1, 2)
  if ($4 == "Count") net[hour]++; else if ($4 == "Cancel") net[hour]-- }
END { for (hour in net) print hour, net[hour] }'

# The fastest of $runs runs of a command, in seconds; with PREPARE=cmd, cmd runs
# untimed before each.
fastest() {
    local best="" start end took
    for _ in $(seq "$runs"); do
        ${PREPARE:-:}
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        took=$(( end - start ))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.4f", ns / 1e9 }'
}

run_cat() { cat "$1" > /dev/null; }
# Not a baseline of the aim, but what writing a file of the log's size costs here.
run_copy() { cat "$1" > "$data/copy.txt"; }
run_awk() { mawk "$hourly_awk" "$1"; }
run_report() { "$report" -o "$out" "door=$1"; }
new_folder() { rm -rf "$out"; }

# The same files from every build, on every log.
same_outputs() { # LOG
    local name first="" label
    for one in "${reports[@]}"; do
        label=${one%%:*}
        rm -rf "$data/cmp-$label"
        "${one#*:}" -o "$data/cmp-$label" "door=$1" >/dev/null
        if [ -n "$first" ]; then
            for name in morvick-events.csv morvick-totals.csv morvick-report.html; do
                cmp "$data/cmp-$first/$name" "$data/cmp-$label/$name"
            done
        fi
        first=$label
    done
}

printf '%-9s %-8s %5s %6s %6s %7s %7s %8s %8s %8s %9s %9s %8s\n' build lines MB hours \
    cat_s copy_s mawk_s new_s over_s new/cat new/mawk over/mawk peak_KB
for lines in 100000 1000000; do
    log="$data/morvicklog-$lines.txt"
    make_log "$lines" "$log"
    if [ ${#reports[@]} -gt 1 ]; then same_outputs "$log"; fi
    cat_s=$(fastest run_cat "$log")
    copy_s=$(fastest run_copy "$log")
    awk_s=$(fastest run_awk "$log")
    for one in "${reports[@]}"; do
        label=${one%%:*}
        report=${one#*:}
        out="$data/out-$label"
        run_report "$log" >/dev/null # warm the page cache and make an earlier report
        over_s=$(fastest run_report "$log")
        out="$data/new-$label"
        new_s=$(PREPARE=new_folder fastest run_report "$log")
        peak=$(/usr/bin/time -f '%M' "$report" -o "$out" "door=$log" 2>&1 >/dev/null | tail -1)
        hours=$(grep -c ',hour,' "$out/morvick-totals.csv")
        awk -v n="$label" -v l="$lines" -v b="$(stat -c %s "$log")" -v h="$hours" -v c="$cat_s" \
            -v w="$copy_s" -v a="$awk_s" -v r="$new_s" -v o="$over_s" -v m="$peak" 'BEGIN {
            printf "%-9s %-8d %5.1f %6d %6.4f %7.4f %7.4f %8.4f %8.4f %8.1f %9.3f %9.3f %8d\n",
                   n, l, b / 1e6, h, c, w, a, r, o, r / c, r / a, o / a, m }'
    done
done
if [ ${#reports[@]} -gt 1 ]; then
    make_hostile_log "$data/hostile.txt"
    same_outputs "$data/hostile.txt"
    echo "same files from every build on every log, the hostile one too"
fi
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
run_year() { "$report" -o "$data/year-out" "${year_logs[@]}"; }
year_new_folder() { rm -rf "$data/year-out"; }
year_s=$(PREPARE=year_new_folder fastest run_year)
rm -rf "$data/year-out"
year_peak=$(/usr/bin/time -f '%M' "$report" -o "$data/year-out" "${year_logs[@]}" 2>&1 >/dev/null |
    tail -1)
printf '\na year of three doors: %d lines, %.4f s, peak %d KB, page %d bytes\n' "$year_lines" \
    "$year_s" "$year_peak" "$(stat -c %s "$data/year-out/morvick-report.html")"
