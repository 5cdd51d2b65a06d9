// The rows of morvick-events.csv and morvick-totals.csv.
#include "report/csvfiles.h"

#include <stdio.h>
#include <string.h>

const char* const eventNames[EVENT_KINDS] = {
    "count",           "cancel",           "reset", "session_start", "session_end",
    "logging_enabled", "logging_disabled",
};

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string dayText(int64_t day) {
    char text[48];
    snprintf(text, sizeof text, "%04d-%02d-%02d", (int)(day / 10000), (int)(day / 100 % 100),
             (int)(day % 100));
    return text;
}

std::string hourStartText(HourKey hour) {
    char text[16];
    snprintf(text, sizeof text, " %02d:00", (int)(hour % 100));
    return dayText(dayOf(hour)) + text;
}

void writeEventsHeader(OutputFile* events) {
    putText(events, "log,line,time,event,value\r\n");
}

static const unsigned char eventNameLengths[EVENT_KINDS] = {5, 6, 5, 13, 11, 15, 16};

// A log writes a row per line: it is put together in place, and the counter value is
// copied from the line, which holds it in just the digits the row needs.
void writeEventRow(OutputFile* events, const std::string& label, const LogLine& line,
                   const LogEntry& entry) {
    enum { LONGEST_ROW_BESIDES_LABEL = 24 + TIMESTAMP_LENGTH + 16 + 10 + 6 };
    if (label.size() > OUTPUT_BUFFER_BYTES - LONGEST_ROW_BESIDES_LABEL) {
        putText(events, label);
        writeEventRow(events, "", line, entry);
        return;
    }
    char* start = roomFor(events, label.size() + LONGEST_ROW_BESIDES_LABEL);
    char* next = start;
    memcpy(next, label.data(), label.size());
    next += label.size();
    *next++ = ',';
    memcpy(next, line.numberText, line.numberLength);
    next += line.numberLength;
    *next++ = ',';
    memcpy(next, line.bytes, TIMESTAMP_LENGTH);
    next += TIMESTAMP_LENGTH;
    *next++ = ',';
    memcpy(next, eventNames[entry.event], eventNameLengths[entry.event]);
    next += eventNameLengths[entry.event];
    *next++ = ',';
    if (entry.event == EVENT_COUNT || entry.event == EVENT_RESET) {
        size_t from = TIMESTAMP_LENGTH + eventTextLengths[entry.event];
        size_t to = line.keptLength - (line.bytes[line.keptLength - 1] == '\r' ? 1 : 0);
        memcpy(next, line.bytes + from, to - from);
        next += to - from;
    }
    *next++ = '\r';
    *next++ = '\n';
    events->used += next - start;
}

static void writeTotalsRow(OutputFile* totals, const std::string& label, const char* period,
                           const std::string& start, const EventTotals& row) {
    putText(totals, label);
    put(totals, ",", 1);
    putText(totals, period);
    put(totals, ",", 1);
    putText(totals, start);
    const int64_t figures[] = {row.counts, row.cancels, netOf(row), row.resets, row.sessions};
    for (int64_t figure : figures) {
        put(totals, ",", 1);
        putNumber(totals, figure);
    }
    put(totals, "\r\n", 2);
}

void writeTotalsFile(OutputFile* totals, const std::vector<LabelledTable>& tables) {
    putText(totals, "log,period,start,counts,cancels,net,resets,sessions\r\n");
    for (const LabelledTable& labelled : tables) {
        std::string label = csvField(labelled.label);
        for (const HourTotals& row : labelled.table->hours)
            writeTotalsRow(totals, label, "hour", hourStartText(row.hour), row.totals);
        for (const DayTotals& day : dayTotalsOf(*labelled.table))
            writeTotalsRow(totals, label, "day", dayText(day.day), day.totals);
    }
}
