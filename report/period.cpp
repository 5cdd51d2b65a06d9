// Days are counted by their serial number, so a day with no events still has a slot.
#include "report/period.h"

#include "report/calendar.h"

// Spreads each log's hourly totals over one slot per calendar day, then picks the hour and the day
// with the highest net. The limits are settled first, since the day list and the tables indexed by
// day take their size from them. The search for the busiest day comes last because netOfDay reads
// the filled slots. With no limits and no hours the result has no days, and firstHour and lastHour
// stay -1.
PeriodFigures periodFiguresOf(const std::vector<LogSummary>& logs, const HourTable& all,
                              int64_t fromDay, int64_t toDay) {
    PeriodFigures period = {};
    period.firstDay = fromDay != 0 ? fromDay : all.hours.empty() ? 0 : dayOf(all.hours[0].hour);
    period.lastDay = toDay != 0 ? toDay : all.hours.empty() ? 0 : dayOf(all.hours.back().hour);
    period.firstHour = period.lastHour = -1;
    // Reached when only toDay is given and no hour exists: the period becomes that single day
    // instead of none.
    if (period.firstDay == 0 && period.lastDay != 0)
        period.firstDay = all.hours.empty() ? period.lastDay : dayOf(all.hours[0].hour);
    if (period.lastDay == 0 && period.firstDay != 0)
        period.lastDay = all.hours.empty() ? period.firstDay : dayOf(all.hours.back().hour);
    if (period.firstDay == 0 || period.lastDay < period.firstDay)
        return period;
    int64_t first = serialOfDay(period.firstDay);
    for (int64_t serial = first; serial <= serialOfDay(period.lastDay); serial++)
        period.days.push_back(dayOfSerial(serial));
    size_t count = period.days.size();
    period.totals.assign(logs.size(), std::vector<EventTotals>(count));
    period.hasEvents.assign(logs.size(), std::vector<bool>(count));
    period.anyEvents.assign(count, false);
    for (size_t log = 0; log < logs.size(); log++) {
        for (const HourTotals& row : logs[log].table.hours) {
            // Serials keep the index right across a month's end: from 20260227, the day 20260302
            // gets index 3, where subtracting the dates would give 75.
            int64_t index = serialOfDay(dayOf(row.hour)) - first;
            if (index < 0 || index >= (int64_t)count)
                continue;
            addTotals(&period.totals[log][index], row.totals);
            period.hasEvents[log][index] = true;
            period.anyEvents[index] = true;
            int hour = (int)(row.hour % 100);
            if (period.firstHour < 0 || hour < period.firstHour)
                period.firstHour = hour;
            if (hour > period.lastHour)
                period.lastHour = hour;
        }
    }
    // Net can be negative, so the first hour is taken whatever its net; after that a tie keeps the
    // earlier hour.
    for (const HourTotals& row : all.hours) {
        if (period.busiestHour == 0 || netOf(row.totals) > period.busiestHourNet) {
            period.busiestHour = row.hour;
            period.busiestHourNet = netOf(row.totals);
        }
    }
    period.busiestDay = count;
    for (size_t day = 0; day < count; day++) {
        // An empty day has net 0 and would otherwise beat a day with more cancels than counts.
        if (!period.anyEvents[day])
            continue;
        int64_t net = 0;
        for (size_t log = 0; log < logs.size(); log++)
            net += netOfDay(period, log, day);
        if (period.busiestDay == count || net > period.busiestDayNet) {
            period.busiestDay = day;
            period.busiestDayNet = net;
        }
    }
    return period;
}

int64_t netOfDay(const PeriodFigures& period, size_t log, size_t day) {
    return netOf(period.totals[log][day]);
}
