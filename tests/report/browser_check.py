"""The report's page in a real browser: headless Chromium loads it from disk with the
network off; a screenshot shows the bars in the bar colour where they belong, and the
DOM holds every day's figures.

Usage: browser_check.py MORVICK_REPORT WORK_DIR. Fails when a tool is missing."""
import csv
import os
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
               "--window-size=1000,2000", "--hide-scrollbars"]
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


def check_screenshot(page, work):
    shot = os.path.join(work, "page.png")
    run_chromium(["--screenshot=" + shot, "file://" + page], work)
    bars = bars_in(shot)
    if len(bars) != 3:
        fail("expected 3 bars in the bar colour, found %r" % (bars,))
    hour9, hour17, hour12 = bars
    centre = lambda box: (box[0] + box[2]) / 2
    tall = lambda box: box[3] - box[1] + 1
    slot = (centre(hour17) - centre(hour9)) / 8
    if slot < 10:
        fail("bars for 09 and 17 are too close: %r" % (bars,))
    if abs(centre(hour12) - (centre(hour9) + 3 * slot)) > 2:
        fail("the bar for 12 on the second day is not in its place: %r" % (bars,))
    if hour9[3] != hour17[3] or not 2.9 < tall(hour9) / tall(hour17) < 3.1:
        fail("bars of 30 and 10 do not stand on one line at 3 to 1: %r" % (bars,))
    if abs(tall(hour12) - tall(hour9)) > 1:
        fail("the tallest bar of each day should fill its chart: %r" % (bars,))


def check_dom(page, out, work):
    dom = run_chromium(["--dump-dom", "file://" + page], work)
    with open(os.path.join(out, "morvick-totals.csv"), newline="") as file:
        days = [row for row in csv.reader(file) if row[1] == "day"]
    if len(days) != 2:
        fail("expected two day rows, found %r" % (days,))
    for label, _, day, *figures in days:
        section = dom.find('<section class="day" id="day-%s">' % day)
        if section < 0:
            fail("no section for " + day)
        end = dom.find("</section>", section)
        row = "<tr><td>%s</td>" % label + "".join("<td>%s</td>" % f for f in figures) + "</tr>"
        if row not in dom[section:end]:
            fail("the figures of %s (%s) are not in its section" % (day, row))
    for text in ("09:00-10:00: 30", "17:00-18:00: 10", "12:00-13:00: 20", "a line typed by hand",
                 "<td>2024-03-05: net 40</td>", "<th>Total net</th><td>60</td>"):
        if text not in dom:
            fail("the DOM lacks " + text)


def main():
    report, work = sys.argv[1], os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(os.path.join(work, "home"))
    log = os.path.join(work, "morvicklog.txt")
    with open(log, "w", newline="") as file:
        file.write(LOG)
    out = os.path.join(work, "out")
    subprocess.run([report, "-o", out, "door=" + log], check=True)
    page = os.path.join(out, "morvick-report.html")
    check_screenshot(page, work)
    check_dom(page, out, work)
    print("PASS")


if __name__ == "__main__":
    main()
