"""The report's page in a real browser: headless Chromium loads it from disk with the
network off, at 390, 1280 and 1920 CSS pixels. At each width nothing scrolls sideways,
the tables fit, the overview's figures and charts are right, every day chart is drawn
to one scale (measured on its bars), and a screenshot is saved for people to look at.

Usage: browser_check.py MORVICK_REPORT WORK_DIR. Fails when a tool is missing."""
import csv
import html
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# Day one: net 30 in hour 09, net 10 in hour 17; day two: net 20 in hour 12.
LOG = "".join(
    ["2024-03-05 09:00:00 - Session Start\n"]
    + ["2024-03-05 09:%02d:00 - Count %d\n" % (i, i + 1) for i in range(31)]
    + ["2024-03-05 09:40:00 - Cancel Previous Count\n"]
    + ["2024-03-05 17:%02d:00 - Count %d\n" % (i, 31 + i) for i in range(10)]
    + ["2024-03-06 12:%02d:00 - Count %d\n" % (i, i + 1) for i in range(20)]
    + ["2024-03-06 12:30:00 - Reset Counter to 0\n", "a line typed by hand\n"])
# A side door: counts up to 7, logging off for a while, and a jump of 1,200 when it is back;
# then nothing on 2024-03-07 and one count on 2024-03-08.
SIDE = "".join(
    ["2024-03-05 10:%02d:00 - Count %d\n" % (i, i + 1) for i in range(6)]
    + ["2024-03-05 10:10:00 - Count 7\n", "2024-03-05 10:11:00 - Logging is disabled\n",
       "2024-03-05 10:29:00 - Logging is enabled\n", "2024-03-05 10:30:00 - Count 1208\n",
       "2024-03-05 10:31:00 - Cancel Previous Count\n", "2024-03-05 10:32:00 - Cancel Previous Count\n",
       "2024-03-08 11:00:00 - Count 1\n"])
BAR_COLOUR = (0x1F, 0x5F, 0xA8)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def chromium_command(profile):
    chromium = shutil.which("chromium")
    if chromium is None:
        fail("chromium is missing (Debian's chromium)")
    command = [chromium, "--headless", "--disable-gpu", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--user-data-dir=" + profile,
               # The network off: no name resolves and every request meets a dead proxy.
               "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=127.0.0.1:9",
               "--hide-scrollbars"]
    if os.geteuid() == 0:
        command.append("--no-sandbox")
    return command


def run_chromium(arguments, work):
    profile = tempfile.mkdtemp(prefix="profile-", dir=work)
    result = subprocess.run(chromium_command(profile) + arguments, capture_output=True,
                            timeout=90, env=dict(os.environ, HOME=os.path.join(work, "home")))
    if result.returncode != 0:
        fail("chromium exited with %d: %s" % (result.returncode, result.stderr[-500:]))
    return result.stdout.decode("utf-8", "replace")


def read_png(path):
    """The pixels of an 8-bit RGB or RGBA PNG, as rows of bytes."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    position, chunks, header = 8, [], None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        fail("unexpected PNG format %r" % (header,))
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            upper_left = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else upper_left)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def bars_in(path):
    """The boxes of the regions of exactly the bar colour, top to bottom."""
    width, height, channels, rows = read_png(path)
    marked = set()
    for y, row in enumerate(rows):
        for x in range(width):
            if tuple(row[x * channels:x * channels + 3]) == BAR_COLOUR:
                marked.add((x, y))
    boxes = []
    while marked:
        stack = [marked.pop()]
        xs, ys = [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near in marked:
                    marked.remove(near)
                    stack.append(near)
        if len(xs) > 20:  # not a stray pixel of text
            boxes.append((min(xs), min(ys), max(xs), max(ys)))
    # Bars of one chart stand on one line: by that line, then left to right.
    return sorted(boxes, key=lambda box: (box[3], box[0]))


# Headless Chromium's window is at least 500 pixels wide: narrower widths are given to
# the page by a frame of that width, and read there by a script of the check's own.
CHECK_PAGE = """<!DOCTYPE html><html><head><style>body { margin: 0; }</style></head><body>
<iframe id="page" src="%s" style="border: 0; width: %dpx; height: %dpx"></iframe>
<script>
function number(text) { return parseFloat(text.replace(/,/g, "")); }
function cells(row) { return [...row.cells].map(cell => cell.textContent); }
function measure(frame) {
  const d = frame.contentDocument, w = frame.contentWindow, r = {};
  r.width = w.innerWidth;
  r.scrollWidth = d.documentElement.scrollWidth;
  r.cutTables = [...d.querySelectorAll("div.wide")]
      .filter(box => box.scrollWidth > box.clientWidth + 1).length;
  r.title = d.title;
  r.heading = d.querySelector("h1").textContent;
  r.summary = {};
  for (const row of d.querySelectorAll("table.summary tr"))
    r.summary[row.cells[0].textContent] = row.cells[1].textContent;
  const sections = {};
  for (const h2 of d.querySelectorAll("h2")) {
    let next = h2.nextElementSibling;
    while (next && next.tagName != "H2" && !next.matches("table.totals, div.wide, svg.chart"))
      next = next.nextElementSibling;
    if (next && next.tagName != "H2") sections[h2.textContent] = next;
  }
  const table = name => [...sections[name].querySelectorAll("tr")].map(cells);
  r.periodTotals = table("Totals of the period");
  r.weekdays = table("Weekdays");
  r.charts = [...d.querySelectorAll("svg.chart")].map(svg => {
    const section = svg.closest("section");
    const bars = [...svg.querySelectorAll("path")].map(bar => {
      const label = bar.nextElementSibling && bar.nextElementSibling.tagName == "text"
          ? bar.nextElementSibling.textContent
          : bar.querySelector("title").textContent.split(": ").pop();
      const box = bar.getBBox();
      return {series: bar.parentNode.getAttribute("class"), x: box.x, height: box.height,
              value: number(label), shown: bar.nextElementSibling != null &&
              bar.nextElementSibling.tagName == "text"};
    });
    return {day: section ? section.id : "", caption: svg.getAttribute("aria-label"),
            top: svg.dataset.top, bottom: svg.dataset.bottom, bars: bars,
            noEvents: svg.querySelectorAll("rect.none").length,
            shownWidth: svg.getBoundingClientRect().width};
  });
  r.text = d.body.textContent;
  document.body.setAttribute("data-measured", JSON.stringify(r));
}
const frame = document.getElementById("page");
frame.addEventListener("load", () => measure(frame));
</script></body></html>"""

WIDTHS = (390, 1280, 1920)
PAGE_HEIGHT = 4000


def measure(page, work, width):
    check = os.path.join(os.path.dirname(page), "check-%d.html" % width)
    with open(check, "w") as file:
        file.write(CHECK_PAGE % (os.path.basename(page), width, PAGE_HEIGHT))
    window = "--window-size=%d,%d" % (max(width, 500), PAGE_HEIGHT)
    shot = os.path.join(work, "page-%d.png" % width)
    run_chromium([window, "--allow-file-access-from-files", "--screenshot=" + shot,
                  "file://" + check], work)
    dom = run_chromium([window, "--allow-file-access-from-files", "--dump-dom",
                        "file://" + check], work)
    found = re.search(r'data-measured="([^"]*)"', dom)
    if found is None:
        fail("the page at %d pixels was not measured" % width)
    return json.loads(html.unescape(found.group(1))), shot


def check_width(measured, width):
    if measured["width"] != width:
        fail("the frame is %d pixels wide, not %d" % (measured["width"], width))
    if measured["scrollWidth"] > width:
        fail("at %d pixels the page is %d wide: it scrolls sideways"
             % (width, measured["scrollWidth"]))
    if measured["cutTables"]:
        fail("at %d pixels %d tables do not fit" % (width, measured["cutTables"]))
    widest = max(chart["shownWidth"] for chart in measured["charts"])
    if width >= 1920 and not 1100 <= widest <= 1250:
        fail("at 1920 pixels the charts are %d wide, not about 1,200" % widest)


def check_screenshot(shot, width):
    bars = bars_in(shot)
    if width >= 1280 and len(bars) < 7:
        fail("expected bars in the bar colour, found %r" % (bars,))
    if any(box[2] >= width for box in bars):
        fail("a bar lies beyond %d pixels: %r" % (width, bars))


def day_rows(out):
    with open(os.path.join(out, "morvick-totals.csv"), newline="") as file:
        return [row for row in csv.reader(file) if row[1] == "day"]


def check_overview(measured, out):
    title = "Counting report, 2024-03-05 to 2024-03-08: door, side"
    if measured["title"] != title or measured["heading"] != title:
        fail("title %r, heading %r" % (measured["title"], measured["heading"]))
    summary = measured["summary"]
    expected = {"Total net": "67", "Busiest day": "Tuesday 2024-03-05: net 46",
                "Busiest hour": "2024-03-05 09:00-10:00: net 30",
                "Days with no events": "2024-03-07", "Counts not in the log":
                "at least 1,200 (see Gaps in the record)"}
    for name, text in expected.items():
        if summary.get(name) != text:
            fail("the summary's %s is %r, not %r" % (name, summary.get(name), text))
    # The period's totals are the sums of the day rows (tested against the log elsewhere).
    sums = {}
    for label, _, _, *figures in day_rows(out):
        row = sums.setdefault(label, [0] * 7)
        for i, figure in enumerate(figures[:5]):
            row[i] += int(figure)
        row[5] += 1
        row[6] += int(figures[5])
    for label, figures in sums.items():
        row = [label] + ["{:,}".format(figure) for figure in figures]
        if row not in measured["periodTotals"]:
            fail("the period's totals lack %r: %r" % (row, measured["periodTotals"]))
    if [row[0] for row in measured["weekdays"][1:]] != [
            "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]:
        fail("weekdays %r" % (measured["weekdays"],))
    per_day = [chart for chart in measured["charts"] if chart["caption"] == "The net per day"]
    if len(per_day) != 1 or per_day[0]["noEvents"] != 1:
        fail("the net per day should mark one day without events: %r" % (per_day,))
    door = [bar["value"] for bar in per_day[0]["bars"] if bar["series"] == "s0"]
    if door != [40, 20]:
        fail("the door's net per day is %r" % (door,))


def check_days(measured):
    days = [chart for chart in measured["charts"] if chart["day"].startswith("day-")]
    if [chart["day"] for chart in days] != ["day-2024-03-05", "day-2024-03-06", "day-2024-03-08"]:
        fail("day charts %r" % ([chart["day"] for chart in days],))
    if len({(chart["top"], chart["bottom"]) for chart in days}) != 1:
        fail("the day charts have different scales: %r" % (days,))
    # The same scale, measured: every bar's height for its value, in every day chart.
    ratios = [bar["height"] / bar["value"] for chart in days for bar in chart["bars"]
              if bar["height"] >= 5]
    if len(ratios) < 4 or max(ratios) > min(ratios) * 1.01:
        fail("bars are drawn to different scales: %r" % (ratios,))
    first = [(bar["value"], bar["shown"]) for bar in days[0]["bars"] if bar["series"] == "s0"]
    if first != [(30, True), (10, True)]:
        fail("the first day's bars of the door are %r" % (first,))


def main():
    report, work = sys.argv[1], os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "home"))
    logs = []
    for name, text in (("door", LOG), ("side", SIDE)):
        logs.append("%s=%s" % (name, os.path.join(work, name + ".txt")))
        with open(os.path.join(work, name + ".txt"), "w", newline="") as file:
            file.write(text)
    out = os.path.join(work, "out")
    subprocess.run([report, "-o", out] + logs, check=True)
    page = os.path.join(out, "morvick-report.html")
    for width in WIDTHS:
        measured, shot = measure(page, work, width)
        check_width(measured, width)
        check_screenshot(shot, width)
        check_overview(measured, out)
        check_days(measured)
        for text in ("a line typed by hand", "at least 1,200 counts between 10:10 and 10:30 are "
                     "not in the log", "logging was off from 10:11 to 10:29"):
            if text not in measured["text"]:
                fail("the page lacks " + text)
        print("%d pixels: %s" % (width, shot))
    print("PASS")


if __name__ == "__main__":
    main()
