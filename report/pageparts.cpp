// Every figure on the page goes through groupedNumber: 1,235, never 1235.
#include "report/pageparts.h"

#include <stdio.h>

#include "report/calendar.h"
#include "report/csvfiles.h"
#include "report/htmltext.h"

// Builds the small pieces of HTML that the page's sections share: cells, rows of totals, the
// legend, and the wording of days, moments and gaps. Cells go through putCell, which writes its
// text as it stands, so labels from outside must first pass through htmlTextOfUtf8.
// writeTotalsHeader and writeTotalsRow both walk totalsColumns, which keeps headings and figures
// in step.
void putCell(OutputFile* page, const char* tag, const std::string& text) {
    putText(page, "<");
    putText(page, tag);
    putText(page, ">");
    putText(page, text);
    putText(page, "</");
    putText(page, tag);
    putText(page, ">");
}

void putNumberCell(OutputFile* page, int64_t number) {
    putCell(page, "td", groupedNumber(number));
}

void writeTotalsHeader(OutputFile* page, bool withDays) {
    putText(page, "<tr><th>Log</th>");
    for (int i = 0; i < TOTALS_COLUMNS; i++) {
        if (i == UNLOGGED_COLUMN && withDays)
            putText(page, "<th>Days with events</th>");
        putCell(page, "th", totalsColumns[i].pageName);
    }
    putText(page, "</tr>\n");
}

// A negative daysWithEvents leaves out the days cell, while 0 is shown as a figure. Pass a
// negative number exactly when the header was written with withDays false, or the columns shift.
void writeTotalsRow(OutputFile* page, const std::string& label, const EventTotals& row,
                    int64_t daysWithEvents) {
    putText(page, "<tr>");
    putCell(page, "td", label);
    for (int i = 0; i < TOTALS_COLUMNS; i++) {
        if (i == UNLOGGED_COLUMN && daysWithEvents >= 0)
            putNumberCell(page, daysWithEvents);
        putNumberCell(page, totalsColumns[i].figure(row));
    }
    putText(page, "</tr>\n");
}

void writeLegend(OutputFile* page, const std::vector<LogSummary>& logs) {
    if (logs.size() < 2)
        return;
    putText(page, "<p class=\"legend\">");
    for (size_t i = 0; i < logs.size(); i++) {
        // The fixed text takes 48 characters, which leaves 31 for the colour before snprintf would
        // cut off the closing tag.
        char swatch[80];
        // Colours repeat once there are more logs than colours.
        snprintf(swatch, sizeof swatch, "<span class=\"swatch\" style=\"background:%s\"></span>",
                 seriesColours[i % SERIES_COLOURS]);
        putText(page, swatch);
        putText(page, htmlTextOfUtf8(logs[i].source.label));
        putText(page, " ");
    }
    putText(page, "</p>\n");
}

std::string dayHeading(int64_t day) {
    return std::string(weekdayNames[weekdayOf(day)]) + " " + dayText(day);
}

// Names the date only when it is not the given day: 20260307143059 is "14:30" under 20260307 and
// "2026-03-07 14:30" under another day.
std::string momentText(Moment at, int64_t day) {
    char text[8];
    snprintf(text, sizeof text, "%02d:%02d", (int)(at / 10000 % 100), (int)(at / 100 % 100));
    if (at / 1000000 == day)
        return text;
    return dayText(at / 1000000) + " " + text;
}

std::string gapText(const GapNote& note, int64_t day, const std::string& label) {
    std::string text = label.empty() ? "" : label + ": ";
    if (note.kind == GAP_UNLOGGED) {
        // The jump beyond the expected value: Count 57 where 52 was due means 5 are missing.
        int64_t missing = note.value - note.expected;
        text += "at least " + groupedNumber(missing) + (missing == 1 ? " count" : " counts") +
                " between " + momentText(note.from, day) + " and " + momentText(note.to, day) +
                (missing == 1 ? " is" : " are") + " not in the log (Count " +
                groupedNumber(note.value) + " where " + groupedNumber(note.expected) + " was due)";
    } else if (note.kind == GAP_WENT_DOWN) {
        text += "at " + momentText(note.to, day) +
                " the count went down without a Cancel or Reset (Count " +
                groupedNumber(note.value) + " where " + groupedNumber(note.expected) + " was due)";
    } else {
        // A to of 0 means that logging was not seen to come back on.
        text += "logging was off from " + momentText(note.from, day) + " to " +
                (note.to == 0 ? std::string("the end of the log") : momentText(note.to, day));
    }
    return text;
}

// Both ends are included, and a firstHour above lastHour gives no labels.
std::vector<std::string> hourSlotLabels(int firstHour, int lastHour) {
    std::vector<std::string> labels;
    for (int hour = firstHour; hour <= lastHour; hour++) {
        char text[4];
        snprintf(text, sizeof text, "%02d", hour);
        labels.push_back(text);
    }
    return labels;
}
