// The page uses no script, font, style sheet or picture from elsewhere: its style and
// charts are inline, and it is plain ASCII (see htmltext.h).
#include "report/htmlpage.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>

#include "report/csvfiles.h"
#include "report/daychart.h"
#include "report/htmltext.h"
#include "report/system.h"

static const char* const pageStart =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>Morvick counting report</title>\n"
    "<style>\n"
    "@page { size: A4; margin: 15mm; }\n"
    "body { font-family: sans-serif; color: #222; margin: 1.5em; max-width: 50em; "
    "-webkit-print-color-adjust: exact; print-color-adjust: exact; }\n"
    "h1 { font-size: 1.5em; } h2 { font-size: 1.15em; border-bottom: 1px solid #999; "
    "margin-top: 1.8em; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; }\n"
    "th, td { border: 1px solid #bbb; padding: 2px 8px; text-align: right; }\n"
    "th:first-child, td:first-child, .summary td { text-align: left; }\n"
    "svg.chart { width: 100%; height: auto; }\n"
    ".day { break-inside: avoid; page-break-inside: avoid; }\n"
    ".unreadable td:last-child, .unreadable th:last-child { text-align: left; }\n"
    "code { white-space: pre-wrap; word-break: break-all; }\n"
    "@media print { body { margin: 0; max-width: none; } }\n"
    "</style>\n</head>\n<body>\n<h1>Counting report</h1>\n";

void writeUnreadableRow(OutputFile* rows, const std::string& label, const LogLine& line) {
    size_t shown = line.keptLength;
    // The carriage return of a CRLF line is no part of what went wrong.
    if (line.length == shown && shown > 0 && line.bytes[shown - 1] == '\r')
        shown--;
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

static void putCell(OutputFile* page, const char* tag, const std::string& text) {
    putText(page, "<");
    putText(page, tag);
    putText(page, ">");
    putText(page, text);
    putText(page, "</");
    putText(page, tag);
    putText(page, ">");
}

static void putNumberCell(OutputFile* page, int64_t number) {
    putText(page, "<td>");
    putNumber(page, number);
    putText(page, "</td>");
}

static std::string logDescription(const LogSummary& log) {
    std::string text = htmlTextOfUtf8(log.source.label);
    if (log.source.path != log.source.label)
        text += " (" + htmlTextOfUtf8(log.source.path) + ")";
    return text + ": " + linesText(log.lines) + ", " + std::to_string(log.unreadableLines) +
           " could not be read";
}

static void writeSummary(OutputFile* page, const std::vector<LogSummary>& logs,
                         const HourTable& sum) {
    std::string first, last;
    for (const LogSummary& log : logs) {
        if (log.firstEvent[0] != '\0' && (first.empty() || first > log.firstEvent))
            first = log.firstEvent;
        if (log.lastEvent[0] != '\0' && (last.empty() || last < log.lastEvent))
            last = log.lastEvent;
    }
    std::vector<DayTotals> days = dayTotalsOf(sum);
    int64_t net = 0;
    const DayTotals* most = NULL;
    for (const DayTotals& day : days) {
        net += netOf(day.totals);
        if (most == NULL || netOf(day.totals) > netOf(most->totals))
            most = &day;
    }
    putText(page, "<table class=\"summary\">\n<tr><th>Logs</th><td>");
    for (size_t i = 0; i < logs.size(); i++) {
        if (i > 0)
            putText(page, "<br>");
        putText(page, logDescription(logs[i]));
    }
    putText(page, "</td></tr>\n<tr><th>First event</th>");
    putCell(page, "td", first.empty() ? "none" : first);
    putText(page, "</tr>\n<tr><th>Last event</th>");
    putCell(page, "td", last.empty() ? "none" : last);
    putText(page, "</tr>\n<tr><th>Total net</th>");
    putNumberCell(page, net);
    putText(page, "</tr>\n<tr><th>Day with the most</th>");
    if (most == NULL) {
        putCell(page, "td", "none");
    } else {
        putText(page, "<td>");
        putText(page, dayText(most->day));
        putText(page, ": net ");
        putNumber(page, netOf(most->totals));
        putText(page, "</td>");
    }
    putText(page, "</tr>\n</table>\n");
}

// The hours of one day in a table, as the chart's series.
static DaySeries seriesOf(const HourTable& table, int64_t day, const std::string& label,
                          const char* colour, EventTotals* dayTotals) {
    DaySeries series;
    series.label = label;
    series.colour = colour;
    memset(series.net, 0, sizeof series.net);
    memset(series.hasEvents, 0, sizeof series.hasEvents);
    *dayTotals = EventTotals();
    auto row =
        std::lower_bound(table.hours.begin(), table.hours.end(), day * 100,
                         [](const HourTotals& hour, HourKey key) { return hour.hour < key; });
    for (; row != table.hours.end() && dayOf(row->hour) == day; ++row) {
        int hour = (int)(row->hour % 100);
        series.net[hour] = netOf(row->totals);
        series.hasEvents[hour] = true;
        addTotals(dayTotals, row->totals);
    }
    return series;
}

static void writeTotalsRow(OutputFile* page, const std::string& label, const EventTotals& row) {
    putText(page, "<tr>");
    putCell(page, "td", label);
    for (const TotalsColumn& column : totalsColumns)
        putNumberCell(page, column.figure(row));
    putText(page, "</tr>\n");
}

static void writeLegend(OutputFile* page, const std::vector<DaySeries>& series) {
    putText(page, "<p class=\"legend\">");
    for (const DaySeries& one : series) {
        putText(page, "<svg width=\"12\" height=\"12\"><rect width=\"12\" height=\"12\" fill=\"");
        putText(page, one.colour);
        putText(page, "\"/></svg> ");
        putText(page, htmlTextOfUtf8(one.label));
        putText(page, " &#xA0; ");
    }
    putText(page, "</p>\n");
}

static void writeDay(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
                     int64_t day) {
    std::string date = dayText(day);
    putText(page, "<section class=\"day\" id=\"day-" + date + "\">\n");
    putCell(page, "h2", date);
    putText(page, "\n");
    bool several = logs.size() > 1;
    std::vector<DaySeries> series;
    std::vector<EventTotals> totals(logs.size());
    for (size_t i = 0; i < logs.size(); i++)
        series.push_back(seriesOf(logs[i].table, day, several ? logs[i].source.label : "",
                                  seriesColour(i), &totals[i]));
    if (several)
        writeLegend(page, series);
    writeDayChart(page, series);
    putText(page, "<table class=\"totals\">\n<tr><th>Log</th>");
    for (const TotalsColumn& column : totalsColumns)
        putCell(page, "th", column.pageName);
    putText(page, "</tr>\n");
    for (size_t i = 0; i < logs.size(); i++)
        writeTotalsRow(page, htmlTextOfUtf8(logs[i].source.label), totals[i]);
    if (all != NULL) {
        EventTotals sum;
        seriesOf(*all, day, "", "", &sum);
        writeTotalsRow(page, ALL_LOGS_LABEL, sum);
    }
    putText(page, "</table>\n</section>\n");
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
               const char* unreadableRowsPath) {
    const HourTable& sum = all != NULL ? *all : logs[0].table;
    putText(page, pageStart);
    writeSummary(page, logs, sum);
    for (const DayTotals& day : dayTotalsOf(sum))
        writeDay(page, logs, all, day.day);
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
