// Totals per hour of the lines' own local time, and the days and sums made of them.
#pragma once

#include <stdint.h>

#include <vector>

#include "log/logentry.h"

struct EventTotals {
    int64_t counts, cancels, resets, sessions;
    int64_t unlogged; // counts the counter showed that are not in the log
};

// An hour as a number that sorts like time: YYYYMMDDhh.
typedef int64_t HourKey;

struct HourTotals {
    HourKey hour;
    EventTotals totals;
};

// Every hour that holds an event, oldest first. Memory grows only with those hours.
struct HourTable {
    std::vector<HourTotals> hours;
    size_t lastUsed; // lines mostly follow on in the same hour
};

HourKey hourKeyOf(const LocalTime& time);
// The day of an hour, YYYYMMDD.
int64_t dayOf(HourKey hour);

int64_t netOf(const EventTotals& totals);
void addTotals(EventTotals* sum, const EventTotals& more);

// The totals of hour, added to the table if new; valid until another hour is added.
EventTotals* totalsOfHour(HourTable* table, HourKey hour);
// Inline: called for every line.
inline void addEvent(EventTotals* totals, LogEvent event) {
    if (event == EVENT_COUNT)
        totals->counts++;
    else if (event == EVENT_CANCEL)
        totals->cancels++;
    else if (event == EVENT_RESET)
        totals->resets++;
    else if (event == EVENT_SESSION_START)
        totals->sessions++;
}

// The days that hold an event, oldest first, each the sum of its hours.
struct DayTotals {
    int64_t day;
    EventTotals totals;
};
std::vector<DayTotals> dayTotalsOf(const HourTable& table);

// The sum of several tables, hour by hour.
HourTable sumOfTables(const std::vector<const HourTable*>& tables);
