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

void writeEventRow(OutputFile* events, const std::string& label, const LogLine& line,
                   const LogEntry& entry) {
    putText(events, label);
    put(events, ",", 1);
    putNumber(events, (int64_t)line.number);
    put(events, ",", 1);
    put(events, line.bytes, TIMESTAMP_LENGTH);
    put(events, ",", 1);
    putText(events, eventNames[entry.event]);
    put(events, ",", 1);
    if (entry.event == EVENT_COUNT || entry.event == EVENT_RESET)
        putNumber(events, entry.value);
    put(events, "\r\n", 2);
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
