// Hours are found by a look at the last one used, then by a binary search: a log that
// runs forward costs one comparison a line, one whose clock went back still sorts.
#include "report/totals.h"

#include <algorithm>

// Builds hour tables and reduces them to days or to one sum. The work rests on rows sorted by hour
// with no hour twice: findOrAddHour keeps that order as hours are added, dayTotalsOf relies on it
// to group by looking at the last day alone, and sumOfTables restores it by sorting the joined
// rows. Net is worked out when asked for, so addTotals has no stored net to keep in step.
int64_t netOf(const EventTotals& totals) {
    return totals.counts - totals.cancels;
}

static int64_t countsOf(const EventTotals& totals) {
    return totals.counts;
}
static int64_t cancelsOf(const EventTotals& totals) {
    return totals.cancels;
}
static int64_t resetsOf(const EventTotals& totals) {
    return totals.resets;
}
static int64_t sessionsOf(const EventTotals& totals) {
    return totals.sessions;
}
static int64_t unloggedOf(const EventTotals& totals) {
    return totals.unlogged;
}

const TotalsColumn totalsColumns[TOTALS_COLUMNS] = {
    {"counts", "Counts", countsOf},
    {"cancels", "Cancels", cancelsOf},
    {"net", "Net", netOf},
    {"resets", "Resets", resetsOf},
    {"sessions", "Sessions", sessionsOf},
    {"unlogged", "Unlogged", unloggedOf},
};

// A field added to EventTotals has to be added here too, or day rows and sums lose it.
void addTotals(EventTotals* sum, const EventTotals& more) {
    sum->counts += more.counts;
    sum->cancels += more.cancels;
    sum->resets += more.resets;
    sum->sessions += more.sessions;
    sum->unlogged += more.unlogged;
}

EventTotals* findOrAddHour(HourTable* table, HourKey hour) {
    std::vector<HourTotals>& hours = table->hours;
    size_t index;
    if (hours.empty() || hours.back().hour < hour) {
        index = hours.size();
        hours.push_back(HourTotals{hour, {}});
    } else {
        auto found =
            std::lower_bound(hours.begin(), hours.end(), hour,
                             [](const HourTotals& row, HourKey key) { return row.hour < key; });
        // Taken before the insert, which can leave found invalid. With hours 08 and 10, key 09
        // stops at 10, so index 1 is where the new row lands.
        index = found - hours.begin();
        if (found == hours.end() || found->hour != hour)
            hours.insert(found, HourTotals{hour, {}});
    }
    // An insert shifts the later rows, so the old index could point at another hour.
    table->lastUsed = index;
    return &hours[index].totals;
}

std::vector<DayTotals> dayTotalsOf(const HourTable& table) {
    std::vector<DayTotals> days;
    for (const HourTotals& row : table.hours) {
        if (days.empty() || days.back().day != dayOf(row.hour))
            days.push_back(DayTotals{dayOf(row.hour), {}});
        addTotals(&days.back().totals, row.totals);
    }
    return days;
}

HourTable sumOfTables(const std::vector<const HourTable*>& tables) {
    std::vector<HourTotals> all;
    for (const HourTable* table : tables)
        all.insert(all.end(), table->hours.begin(), table->hours.end());
    std::stable_sort(all.begin(), all.end(),
                     [](const HourTotals& a, const HourTotals& b) { return a.hour < b.hour; });
    HourTable sum = {};
    for (const HourTotals& row : all) {
        // Equal hours now stand side by side: 4 counts and 3 counts for 2026030209 become one row
        // of 7.
        if (sum.hours.empty() || sum.hours.back().hour != row.hour)
            sum.hours.push_back(HourTotals{row.hour, {}});
        addTotals(&sum.hours.back().totals, row.totals);
    }
    return sum;
}
