// What a log shows it does not hold: counts the counter showed that were never logged,
// a count that went down without a Cancel or Reset, and intervals with logging off.
// Memory grows with the days that hold such a gap, never with the lines.
#pragma once

#include <stdint.h>

#include <vector>

#include "log/logentry.h"

// A moment as YYYYMMDDhhmmss.
typedef int64_t Moment;

enum GapKind { GAP_UNLOGGED, GAP_WENT_DOWN, GAP_LOGGING_OFF };

struct GapNote {
    GapKind kind;
    Moment from, to;         // to is 0 for logging off that lasts to the log's end
    int64_t expected, value; // the counter value that was due, and the one logged
};

// A day's notes in the order found; past MAX_NOTES_A_DAY only the number of more.
enum { MAX_NOTES_A_DAY = 40 };
struct DayGaps {
    int64_t day; // YYYYMMDD of the line that reveals the gap, or where logging went off
    std::vector<GapNote> notes;
    uint64_t notesLeftOut;
};

// The running counter as the log's lines tell it, within the current session.
struct CounterTrail {
    bool valueKnown; // false before a session's first Count or Reset
    int64_t value;
    Moment valueSetAt;
    bool loggingOff;
    Moment loggingOffSince;
    Moment lastLineAt; // where a session without a Session End was last seen
};

struct GapRecord {
    CounterTrail trail;
    std::vector<DayGaps> days;               // oldest first when the lines are
    uint64_t unlogged, wentDown, loggingOff; // how many of each, within the period
    int64_t fromDay, toDay;                  // the period's days; 0 for no limit
};

// Follows one line of the log, whether or not its day is in the period; returns the
// counts it reveals as unlogged (0 outside the period), to be added to its hour.
int64_t followOtherEvent(GapRecord* record, Moment at, LogEvent event, int value);
// Inline: called for every line, and most are a Count one above the last.
inline int64_t followEvent(GapRecord* record, Moment at, LogEvent event, int value) {
    CounterTrail* trail = &record->trail;
    if (event == EVENT_COUNT && trail->valueKnown && value == trail->value + 1) {
        trail->value = value;
        trail->valueSetAt = trail->lastLineAt = at;
        return 0;
    }
    return followOtherEvent(record, at, event, value);
}
// At the log's end: logging still off is listed as lasting to the end.
void endOfLog(GapRecord* record);

// The notes of day, or null.
const DayGaps* gapsOfDay(const GapRecord& record, int64_t day);
