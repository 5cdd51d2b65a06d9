// The rows of morvick-events.csv and morvick-totals.csv.
#include "report/csvfiles.h"

#include <string.h>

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

static char* twoDigits(char* to, int number) {
    to[0] = (char)('0' + number / 10);
    to[1] = (char)('0' + number % 10);
    return to + 2;
}

// The day's text at to: "YYYY-MM-DD", ten bytes.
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
    char text[10];
    return std::string(text, writeDay(text, day) - text);
}

std::string hourStartText(HourKey hour) {
    char text[16];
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
// slot, which compiles to a few moves instead of a call, and counts only the name in.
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
static const char changeFields[EVENT_KINDS][4] = {",1", ",-1", ",0", ",0", ",0", ",0", ",0"};
enum { LONGEST_CHANGE_FIELD = 3 };

// A log writes a row per line: it is put together in place, and the counter value is
// copied from the line, which holds it in just the digits the row needs. The digits are
// copied in blocks of a fixed size, slack included, and only they are counted in.
void writeEventRow(OutputFile* events, const std::string& label, const LogLine& line,
                   const LogEntry& entry) {
    enum {
        LONGEST_ROW_BESIDES_LABEL = LINE_NUMBER_ROOM + 1 + TIMESTAMP_LENGTH + EVENT_FIELD_SLOT +
                                    READABLE_SLACK + LONGEST_CHANGE_FIELD + 2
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
    memcpy(next, line.numberText, LINE_NUMBER_ROOM);
    next += line.numberLength;
    *next++ = ',';
    memcpy(next, line.bytes, TIMESTAMP_LENGTH);
    next += TIMESTAMP_LENGTH;
    memcpy(next, eventFields[entry.event].text, EVENT_FIELD_SLOT);
    next += eventFields[entry.event].length;
    if (entry.event == EVENT_COUNT || entry.event == EVENT_RESET) {
        size_t from = TIMESTAMP_LENGTH + eventTexts[entry.event].length;
        size_t to = withoutFinalReturn(line.bytes, line.keptLength);
        // At most 10 digits, and the line is followed by slack.
        memcpy(next, line.bytes + from, READABLE_SLACK);
        next += to - from;
    }
    memcpy(next, changeFields[entry.event], 4);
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
    const int64_t figures[] = {row.counts, row.cancels,  netOf(row),
                               row.resets, row.sessions, row.unlogged};
    for (int64_t figure : figures) {
        put(totals, ",", 1);
        putNumber(totals, figure);
    }
    put(totals, "\r\n", 2);
}

void writeTotalsFile(OutputFile* totals, const std::vector<LabelledTable>& tables) {
    putText(totals, "log,period,start,counts,cancels,net,resets,sessions,unlogged\r\n");
    for (const LabelledTable& labelled : tables) {
        std::string label = csvField(labelled.label);
        for (const HourTotals& row : labelled.table->hours)
            writeTotalsRow(totals, label, "hour", hourStartText(row.hour), row.totals);
        for (const DayTotals& day : dayTotalsOf(*labelled.table))
            writeTotalsRow(totals, label, "day", dayText(day.day), day.totals);
    }
}
