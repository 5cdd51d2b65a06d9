"""The report's CSV files opened by a real spreadsheet: LibreOffice converts them to
.xlsx, and the sheets read back hold numbers as numbers and the times as dates, and the
sum of the events' change by log and day is the report's net per day.

Usage: spreadsheet_check.py MORVICK_REPORT WORK_DIR. Fails when a tool is missing."""
import csv
import datetime
import os
import shutil
import subprocess
import sys

NORTH = (
    "2024-03-05 09:00:02 - Session Start\n"
    "2024-03-05 09:00:15 - Count 1\n"
    "2024-03-05 09:00:16 - Count 2\n"
    "2024-03-05 09:00:21 - Cancel Previous Count\n"
    "2024-03-05 23:59:59 - Count 2\n"
    "2024-03-06 00:00:01 - Count 3\n"
    "2024-03-06 00:05:00 - Reset Counter to 0\n"
)
SOUTH = "2024-03-05 10:00:00 - Count 1\n2024-03-05 10:00:05 - Cancel Previous Count\n" \
        "2024-03-05 10:30:00 - Cancel Previous Count\n"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    report, work = sys.argv[1], os.path.abspath(sys.argv[2])
    soffice = shutil.which("soffice")
    if soffice is None:
        fail("soffice is missing (Debian's libreoffice-calc-nogui)")
    try:
        import openpyxl
    except ImportError:
        fail("openpyxl is missing (Debian's python3-openpyxl)")

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name, text in (("north.txt", NORTH), ("south.txt", SOUTH)):
        with open(os.path.join(work, name), "w", newline="") as log:
            log.write(text)
    out = os.path.join(work, "out")
    subprocess.run([report, "-o", out, "north=" + os.path.join(work, "north.txt"),
                    "south, side=" + os.path.join(work, "south.txt")], check=True)

    # A profile and a HOME of its own in the build tree: nothing of the user's is touched.
    env = dict(os.environ, HOME=os.path.join(work, "home"))
    converted = os.path.join(work, "xlsx")
    # Comma, double quote, UTF-8, from row 1, English, and "Detect special numbers" on,
    # as in LibreOffice's import dialog: without it Calc takes a date alone as a date but
    # leaves every date with a time ("2024-03-05 09:00") as text.
    csv_filter = "CSV:44,34,76,1,,1033,false,true,true"
    subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                    "--headless", "--infilter=" + csv_filter, "--convert-to", "xlsx",
                    "--outdir", converted,
                    os.path.join(out, "morvick-totals.csv"), os.path.join(out, "morvick-events.csv")],
                   env=env, check=True, timeout=150, stdout=subprocess.DEVNULL)

    check_totals(openpyxl, out, converted)
    check_events(openpyxl, out, converted)
    check_labels(openpyxl, report, work, soffice, env)
    print("PASS")


def check_labels(openpyxl, report, work, soffice, env):
    """Labels beyond ASCII come back as typed with no charset given, and the byte order
    mark stays out of the first cell; a label that looks like a formula or a number
    comes back as text, apostrophe and all."""
    labels = ["\u5317\u9580", "+1 side", "-2", "@door"]
    out = os.path.join(work, "labels")
    subprocess.run([report, "-o", out, "--"] +
                   [label + "=" + os.path.join(work, "north.txt") for label in labels], check=True,
                   stdout=subprocess.DEVNULL)
    converted = os.path.join(work, "labels-xlsx")
    subprocess.run([soffice, "-env:UserInstallation=file://" + os.path.join(work, "profile"),
                    "--headless", "--infilter=CSV:44,34,0,1,,1033,false,true,true",
                    "--convert-to", "xlsx", "--outdir", converted,
                    os.path.join(out, "morvick-totals.csv")],
                   env=env, check=True, timeout=150, stdout=subprocess.DEVNULL)
    sheet = sheet_rows(openpyxl, converted, "morvick-totals")
    if sheet[0][0] != "log":
        fail("first header cell %r" % (sheet[0][0],))
    shown = {row[0] for row in sheet[1:]}
    expected = {labels[0], "'+1 side", "'-2", "'@door", "all"}
    if shown != expected:
        fail("labels %r, not %r" % (shown, expected))


def sheet_rows(openpyxl, converted, name):
    path = os.path.join(converted, name + ".xlsx")
    if not os.path.exists(path):
        fail(path + " was not made")
    return list(openpyxl.load_workbook(path).active.iter_rows(values_only=True))


def csv_rows(out, name):
    with open(os.path.join(out, name + ".csv"), newline="") as file:
        return list(csv.reader(file))


def check_totals(openpyxl, out, converted):
    written = csv_rows(out, "morvick-totals")
    sheet = sheet_rows(openpyxl, converted, "morvick-totals")
    if len(sheet) != len(written) or len(written) < 10:
        fail("the sheet has %d rows, the file %d" % (len(sheet), len(written)))
    if list(sheet[0]) != written[0]:
        fail("header %r" % (sheet[0],))
    for row, text in zip(sheet[1:], written[1:]):
        if row[0] != text[0] or row[1] != text[1]:
            fail("label or period %r for %r" % (row, text))
        start = row[2]
        if not isinstance(start, datetime.datetime):
            fail("start %r is not a date (from %r)" % (start, text[2]))
        pattern = "%Y-%m-%d %H:%M" if text[1] == "hour" else "%Y-%m-%d"
        if start != datetime.datetime.strptime(text[2], pattern):
            fail("start %r for %r" % (start, text[2]))
        for value, figure in zip(row[3:], text[3:]):
            if not isinstance(value, (int, float)) or isinstance(value, bool) \
                    or value != int(figure):
                fail("figure %r is not the number %s in %r" % (value, figure, text))
    labels = {row[0] for row in sheet[1:]}
    if labels != {"north", "south, side", "all"}:
        fail("labels %r" % (labels,))
    if not any(row[5] == -1 for row in sheet[1:]):
        fail("a negative net did not come out as a number")


def check_events(openpyxl, out, converted):
    written = csv_rows(out, "morvick-events")
    sheet = sheet_rows(openpyxl, converted, "morvick-events")
    if len(sheet) != len(written):
        fail("the events sheet has %d rows, the file %d" % (len(sheet), len(written)))
    for row, text in zip(sheet[1:], written[1:]):
        if row[1] != int(text[1]):
            fail("line %r is not a number" % (row[1],))
        if row[2] != datetime.datetime.strptime(text[2], "%Y-%m-%d %H:%M:%S"):
            fail("time %r is not the date and time %s" % (row[2], text[2]))
        if text[4] != "" and row[4] != int(text[4]):
            fail("value %r is not the number %s" % (row[4], text[4]))
    # What a pivot table of the sum of change by log and day gives, from the sheet's own
    # cells, is the report's net per day.
    if list(sheet[0])[-1] != "change":
        fail("the events sheet's last column is %r" % (sheet[0][-1],))
    pivot = {}
    for row in sheet[1:]:
        if not isinstance(row[5], int) or isinstance(row[5], bool):
            fail("change %r is not a whole number" % (row[5],))
        key = (row[0], row[2].date())
        pivot[key] = pivot.get(key, 0) + row[5]
    net = {}
    for text in csv_rows(out, "morvick-totals")[1:]:
        if text[1] == "day" and text[0] != "all":
            net[(text[0], datetime.date.fromisoformat(text[2]))] = int(text[5])
    if pivot != net:
        fail("the sum of change by day %r is not the net per day %r" % (pivot, net))


if __name__ == "__main__":
    main()
