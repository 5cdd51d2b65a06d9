// The page uses no script, font, style sheet or picture from elsewhere: its style and
// charts are inline, and it is plain ASCII (see htmltext.h).
#include "report/htmlpage.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "report/dayspage.h"
#include "report/htmltext.h"
#include "report/overview.h"
#include "report/period.h"
#include "report/system.h"

// The style: one column that fits a phone and uses a wide screen up to about 1,200
// pixels of chart; on paper no day is split across pages.
static const char* const pageStyle =
    "<style>\n"
    "@page { size: A4; margin: 15mm; }\n"
    "body { font-family: sans-serif; color: #222; margin: 1.5em auto; padding: 0 1.5em; "
    "max-width: 1200px; -webkit-print-color-adjust: exact; print-color-adjust: exact; }\n"
    "h1 { font-size: 1.5em; } h2 { font-size: 1.25em; border-bottom: 1px solid #999; "
    "margin-top: 1.8em; } h3 { font-size: 1.05em; margin: 1.2em 0 0.3em; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; }\n"
    "th, td { border: 1px solid #bbb; padding: 2px 8px; text-align: right; }\n"
    "th:first-child, td:first-child, .summary td { text-align: left; }\n"
    ".summary td { overflow-wrap: anywhere; }\n"
    ".wide { max-width: 100%; overflow-x: auto; }\n"
    "svg.chart { display: block; width: 100%; height: auto; }\n"
    "svg.defs { position: absolute; }\n"
    "svg text { font-size: 11px; fill: #222; text-anchor: middle; }\n"
    // What a <use> draws takes its text size and colour from the <use>, not from rules.
    "svg use { font-size: 11px; fill: #222; }\n"
    "svg text.tick { text-anchor: end; } svg text.in { fill: #fff; }\n"
    "svg text.up { text-anchor: start; dominant-baseline: central; }\n"
    "svg text.in.up { text-anchor: end; }\n"
    "svg text.nonetext { fill: #777; text-anchor: start; dominant-baseline: central; }\n"
    "svg text.offtext { fill: #a33; }\n"

    "svg rect.none { fill: #f0f0f0; } svg rect.off { fill: #f7d4d4; }\n"
    ".s0 { fill: #1f5fa8; } .s1 { fill: #e07b00; } .s2 { fill: #2e8b3a; } "
    ".s3 { fill: #c0392b; } .s4 { fill: #7b52ab; } .s5 { fill: #8c5a2b; } "
    ".s6 { fill: #d0589e; } .s7 { fill: #5f6b6d; }\n"
    ".swatch { display: inline-block; width: 0.8em; height: 0.8em; margin: 0 0.3em 0 0.8em; }\n"
    ".day { break-inside: avoid; page-break-inside: avoid; }\n"
    "details.month > summary { font-size: 1.1em; font-weight: bold; margin: 1em 0 0.5em; "
    "cursor: pointer; }\n"
    ".gaps li { color: #8a1f1f; }\n"
    ".unreadable td:last-child, .unreadable th:last-child { text-align: left; }\n"
    "code { white-space: pre-wrap; word-break: break-all; }\n"
    "@media (max-width: 600px) {\n"
    "  body { padding: 0 8px; margin: 0.8em auto; }\n"
    "  table { font-size: 0.72em; } th, td { padding: 1px 3px; }\n"
    "  svg text, svg use { font-size: 18px; } svg text.tick, svg use { font-size: 16px; }\n"
    "}\n"
    // Paper has no click: every month prints, open or not.
    "@media print { body { margin: 0; padding: 0; max-width: none; } "
    "details.month::details-content { content-visibility: visible; display: block; } }\n"
    "</style>\n";

static void writePageStart(OutputFile* page, const std::string& title) {
    putText(page, "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
    putText(page, "<title>" + title + "</title>\n");
    putText(page, pageStyle);
    putText(page, "</head>\n<body>\n<h1>" + title + "</h1>\n");
}

void writeUnreadableRow(OutputFile* rows, const std::string& label, const LogLine& line) {
    size_t shown = line.keptLength;
    // The carriage return of a CRLF line is no part of what went wrong.
    if (line.length == shown)
        shown = withoutFinalReturn(line.bytes, shown);
    putText(rows, "<tr><td>");
    putText(rows, label);
    putText(rows, "</td><td>");
    put(rows, line.numberText, line.numberLength);
    putText(rows, "</td><td><code>");
    char* start = roomFor(rows, KEPT_LINE_BYTES * HTML_BYTES_A_BYTE);
    rows->used += writeHtmlText(start, line.bytes, shown) - start;
    putText(rows, "</code>");
    if (line.length > line.keptLength) {
        putText(rows, " &#x2026; (");
        putNumber(rows, (int64_t)line.length);
        putText(rows, " bytes)");
    }
    putText(rows, "</td></tr>\n");
}

static bool copyRows(OutputFile* page, const char* path) {
    FILE* rows = openFile(path, "rb");
    if (rows == NULL)
        return false;
    char block[1 << 14];
    size_t got;
    while ((got = fread(block, 1, sizeof block, rows)) > 0)
        put(page, block, got);
    bool read = !ferror(rows);
    int error = errno;
    fclose(rows);
    errno = error;
    return read;
}

bool writePage(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
               int64_t fromDay, int64_t toDay, const char* unreadableRowsPath) {
    const HourTable& sum = all != NULL ? *all : logs[0].table;
    PeriodFigures period = periodFiguresOf(logs, sum, fromDay, toDay);
    writePageStart(page, reportTitle(logs, period));
    writeOverview(page, logs, sum, period);
    writeDays(page, logs, all, period);
    uint64_t unreadable = 0;
    for (const LogSummary& log : logs)
        unreadable += log.unreadableLines;
    putText(page, "<h2>Lines that could not be read</h2>\n");
    bool copied = true;
    if (unreadable == 0) {
        putText(page, "<p>Every line could be read.</p>\n");
    } else {
        putText(page, "<table class=\"unreadable\">\n<tr><th>Log</th><th>Line</th><th>First ");
        putNumber(page, KEPT_LINE_BYTES);
        putText(page, " characters</th></tr>\n");
        copied = copyRows(page, unreadableRowsPath);
        putText(page, "</table>\n");
    }
    putText(page, "</body>\n</html>\n");
    return copied;
}
