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

// Inline, as dayOf, totalsOfHour and addEvent: called for every line.
inline HourKey hourKeyOf(const LocalTime& time) {
    return (((int64_t)time.year * 100 + time.month) * 100 + time.day) * 100 + time.hour;
}
// The day of an hour, YYYYMMDD.
inline int64_t dayOf(HourKey hour) {
    return hour / 100;
}

int64_t netOf(const EventTotals& totals);

// The figures of a row of totals, in the order of their columns in the CSV and on the
// page, where an overview puts its days with events before the unlogged counts.
enum { TOTALS_COLUMNS = 6, UNLOGGED_COLUMN = 5 };
struct TotalsColumn {
    const char* csvName;
    const char* pageName;
    int64_t (*figure)(const EventTotals& totals);
};
extern const TotalsColumn totalsColumns[TOTALS_COLUMNS];

void addTotals(EventTotals* sum, const EventTotals& more);

// The totals of hour, added to the table if new; valid until another hour is added.
EventTotals* findOrAddHour(HourTable* table, HourKey hour);
inline EventTotals* totalsOfHour(HourTable* table, HourKey hour) {
    if (!table->hours.empty() && table->hours[table->lastUsed].hour == hour)
        return &table->hours[table->lastUsed].totals;
    return findOrAddHour(table, hour);
}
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
