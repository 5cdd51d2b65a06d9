// The rows of morvick-events.csv and morvick-totals.csv.
#include "report/csvfiles.h"

#include <string.h>

std::string csvField(const std::string& text) {
    // A spreadsheet takes a cell that begins so as a formula: an apostrophe keeps it text.
    bool formulaLike = !text.empty() && strchr("=+-@\t\r", text[0]) != NULL;
    if (!formulaLike && text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = formulaLike ? "\"'" : "\"";
    for (char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

static char* twoDigits(char* to, int number) {
    to[0] = (char)('0' + number / 10);
    to[1] = (char)('0' + number % 10);
    return to + 2;
}

enum {
    DAY_TEXT_LENGTH = 10,                            // "YYYY-MM-DD"
    HOUR_START_LENGTH = DAY_TEXT_LENGTH + 1 + 2 + 3, // then " hh:00"
};

// The day's text at to, DAY_TEXT_LENGTH bytes.
static char* writeDay(char* to, int64_t day) {
    int year = (int)(day / 10000);
    to = twoDigits(to, year / 100);
    to = twoDigits(to, year % 100);
    *to++ = '-';
    to = twoDigits(to, (int)(day / 100 % 100));
    *to++ = '-';
    return twoDigits(to, (int)(day % 100));
}

std::string dayText(int64_t day) {
    char text[DAY_TEXT_LENGTH];
    return std::string(text, writeDay(text, day) - text);
}

std::string hourStartText(HourKey hour) {
    char text[HOUR_START_LENGTH];
    char* end = writeDay(text, dayOf(hour));
    *end++ = ' ';
    end = twoDigits(end, (int)(hour % 100));
    memcpy(end, ":00", 3);
    return std::string(text, end + 3 - text);
}

void writeEventsHeader(OutputFile* events) {
    putText(events, "log,line,time,event,value,change\r\n");
}

// Each name with the commas around it, padded to one size: a row copies the whole
// slot and counts only the name in.
enum { EVENT_FIELD_SLOT = 24 };
struct EventField {
    char text[EVENT_FIELD_SLOT];
    unsigned char length;
};
#define EVENT_FIELD(name)                                                                          \
    { "," name ",", sizeof name + 1 }
static const EventField eventFields[EVENT_KINDS] = {
    EVENT_FIELD("count"),
    EVENT_FIELD("cancel"),
    EVENT_FIELD("reset"),
    EVENT_FIELD("session_start"),
    EVENT_FIELD("session_end"),
    EVENT_FIELD("logging_enabled"),
    EVENT_FIELD("logging_disabled"),
};

// What an event adds to the net, so that a spreadsheet's sum of the column is the net.
// Copied as a whole slot, as the event fields are.
enum { CHANGE_FIELD_SLOT = 4 };
static const char changeFields[EVENT_KINDS][CHANGE_FIELD_SLOT] = {",1", ",-1", ",0", ",0",
                                                                  ",0", ",0",  ",0"};

// A log writes a row per line: it is put together in place, and the counter value is
// copied from the line, which holds it in just the digits the row needs.
void writeEventRow(OutputFile* events, const std::string& label, const LogLine& line,
                   const LogEntry& entry) {
    // Each piece in the order it is written: label, line number, time, event, value,
    // change.
    enum {
        LONGEST_ROW_BESIDES_LABEL = 1 + LINE_NUMBER_DIGITS + 1 + TIMESTAMP_LENGTH +
                                    EVENT_FIELD_SLOT + LONGEST_COUNTER_VALUE + CHANGE_FIELD_SLOT + 2
    };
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
    memcpy(next, line.numberText, LINE_NUMBER_DIGITS);
    next += line.numberLength;
    *next++ = ',';
    memcpy(next, line.bytes, TIMESTAMP_LENGTH);
    next += TIMESTAMP_LENGTH;
    memcpy(next, eventFields[entry.event].text, EVENT_FIELD_SLOT);
    next += eventFields[entry.event].length;
    if (entry.event == EVENT_COUNT || entry.event == EVENT_RESET) {
        // The line was read whole: its value is at most LONGEST_COUNTER_VALUE digits.
        size_t from = TIMESTAMP_LENGTH + eventTexts[entry.event].length;
        size_t to = withoutFinalReturn(line.bytes, line.keptLength);
        copyShort(next, line.bytes + from, to - from);
        next += to - from;
    }
    memcpy(next, changeFields[entry.event], CHANGE_FIELD_SLOT);
    next += entry.event == EVENT_CANCEL ? 3 : 2;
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
    for (const TotalsColumn& column : totalsColumns) {
        put(totals, ",", 1);
        putNumber(totals, column.figure(row));
    }
    put(totals, "\r\n", 2);
}

void writeTotalsFile(OutputFile* totals, const std::vector<LabelledTable>& tables) {
    putText(totals, "log,period,start");
    for (const TotalsColumn& column : totalsColumns) {
        put(totals, ",", 1);
        putText(totals, column.csvName);
    }
    put(totals, "\r\n", 2);
    for (const LabelledTable& labelled : tables) {
        std::string label = csvField(labelled.label);
        for (const HourTotals& row : labelled.table->hours)
            writeTotalsRow(totals, label, "hour", hourStartText(row.hour), row.totals);
        for (const DayTotals& day : dayTotalsOf(*labelled.table))
            writeTotalsRow(totals, label, "day", dayText(day.day), day.totals);
    }
}
