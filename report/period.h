// The whole period of a report at a glance: every day from its first to its last, the
// totals of each log per day, and the hours of the day that hold events.
#pragma once

#include <stdint.h>

#include <vector>

#include "report/logsummary.h"
#include "report/totals.h"

struct PeriodFigures {
    int64_t firstDay, lastDay; // YYYYMMDD; 0 when there is nothing to report
    std::vector<int64_t> days; // every day from firstDay to lastDay
    // [log][day index]: a day's totals, and whether the log holds an event that day.
    std::vector<std::vector<EventTotals>> totals;
    std::vector<std::vector<bool>> hasEvents;
    std::vector<bool> anyEvents; // [day index]: in any log
    int firstHour, lastHour;     // of the day, the earliest and latest with events; -1 for none
    HourKey busiestHour;         // the calendar hour with the highest net of all logs; 0 for none
    int64_t busiestHourNet;
    size_t busiestDay; // index of the day with the highest net; days.size() for none
    int64_t busiestDayNet;
};

// fromDay and toDay are the command line's limits (0 for none): the period runs from
// them, or else from the first to the last day with events.
PeriodFigures periodFiguresOf(const std::vector<LogSummary>& logs, const HourTable& all,
                              int64_t fromDay, int64_t toDay);

// The same net of one log on each day in the period's slots.
int64_t netOfDay(const PeriodFigures& period, size_t log, size_t day);
