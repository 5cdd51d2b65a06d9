// A Count's value is the running count: what the lines before it make of the counter
// (its previous value, one less a Cancel, 0 after a Reset) says what it should be. The
// first Count of a session only sets the value: a session may go on from an earlier one.
#include "report/gaps.h"

#include <algorithm>

static int64_t dayOfMoment(Moment at) {
    return at / 1000000;
}

static bool inPeriod(const GapRecord& record, int64_t day) {
    return (record.fromDay == 0 || day >= record.fromDay) &&
           (record.toDay == 0 || day <= record.toDay);
}

static DayGaps* daySlot(GapRecord* record, int64_t day) {
    std::vector<DayGaps>& days = record->days;
    if (!days.empty() && days.back().day == day)
        return &days.back();
    auto found = std::lower_bound(days.begin(), days.end(), day,
                                  [](const DayGaps& gaps, int64_t key) { return gaps.day < key; });
    if (found != days.end() && found->day == day)
        return &*found;
    return &*days.insert(found, DayGaps{day, {}, 0});
}

static void addNote(GapRecord* record, int64_t day, const GapNote& note) {
    DayGaps* gaps = daySlot(record, day);
    if (gaps->notes.size() < MAX_NOTES_A_DAY)
        gaps->notes.push_back(note);
    else
        gaps->notesLeftOut++;
}

// Logging off is listed on the first day of the period that it covers.
static void closeLoggingOff(GapRecord* record, Moment until) {
    CounterTrail* trail = &record->trail;
    if (!trail->loggingOff)
        return;
    trail->loggingOff = false;
    int64_t first = dayOfMoment(trail->loggingOffSince);
    int64_t last = until == 0 ? first : dayOfMoment(until);
    if (record->toDay != 0 && first > record->toDay)
        return;
    if (until != 0 && record->fromDay != 0 && last < record->fromDay)
        return;
    if (record->fromDay != 0 && first < record->fromDay)
        first = record->fromDay;
    record->loggingOff++;
    addNote(record, first, GapNote{GAP_LOGGING_OFF, trail->loggingOffSince, until, 0, 0});
}

static int64_t followCount(GapRecord* record, Moment at, int value) {
    CounterTrail* trail = &record->trail;
    int64_t unlogged = 0;
    if (trail->valueKnown && inPeriod(*record, dayOfMoment(at))) {
        int64_t expected = trail->value + 1;
        if (value != expected) {
            GapKind kind = value > expected ? GAP_UNLOGGED : GAP_WENT_DOWN;
            addNote(record, dayOfMoment(at), GapNote{kind, trail->valueSetAt, at, expected, value});
            if (kind == GAP_UNLOGGED) {
                unlogged = value - expected;
                record->unlogged += unlogged;
            } else {
                record->wentDown++;
            }
        }
    }
    trail->valueKnown = true;
    trail->value = value;
    trail->valueSetAt = at;
    return unlogged;
}

int64_t followOtherEvent(GapRecord* record, Moment at, LogEvent event, int value) {
    CounterTrail* trail = &record->trail;
    Moment lastLineAt = trail->lastLineAt;
    trail->lastLineAt = at;
    switch (event) {
    case EVENT_COUNT:
        return followCount(record, at, value);
    case EVENT_CANCEL:
        // The program cancels nothing at 0.
        if (trail->valueKnown && trail->value > 0) {
            trail->value--;
            trail->valueSetAt = at;
        }
        return 0;
    case EVENT_RESET:
        trail->valueKnown = true;
        trail->value = 0;
        trail->valueSetAt = at;
        return 0;
    case EVENT_SESSION_START:
        closeLoggingOff(record, lastLineAt);
        trail->valueKnown = false;
        return 0;
    case EVENT_SESSION_END:
        closeLoggingOff(record, at);
        trail->valueKnown = false;
        return 0;
    case EVENT_LOGGING_ENABLED:
        closeLoggingOff(record, at);
        return 0;
    case EVENT_LOGGING_DISABLED:
        if (!trail->loggingOff) {
            trail->loggingOff = true;
            trail->loggingOffSince = at;
        }
        return 0;
    case EVENT_KINDS:
        break;
    }
    return 0;
}

void endOfLog(GapRecord* record) {
    closeLoggingOff(record, 0);
}

const DayGaps* gapsOfDay(const GapRecord& record, int64_t day) {
    auto found = std::lower_bound(record.days.begin(), record.days.end(), day,
                                  [](const DayGaps& gaps, int64_t key) { return gaps.day < key; });
    return found != record.days.end() && found->day == day ? &*found : NULL;
}
