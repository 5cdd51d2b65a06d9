// Means are taken over the days with events: a door that is shut on Sundays is not
// made to look quiet on the others.
#include "report/overview.h"

#include <stdio.h>

#include "report/barchart.h"
#include "report/calendar.h"
#include "report/csvfiles.h"
#include "report/htmltext.h"
#include "report/pageparts.h"

// Writes the part of the page that covers the whole period, from a summary table through charts
// and tables of the net to the list of gaps. writeOverview calls the section writers in page
// order; they share no state and read the same logs and PeriodFigures. Figures per log are indexed
// first by the log's place in logs, then by the day's place in period.days, so both arguments must
// come from the same list of logs in the same order. Totals over all logs get their own row or
// column only when there is more than one log.
std::string reportTitle(const std::vector<LogSummary>& logs, const PeriodFigures& period) {
    std::string title = "Counting report";
    if (period.firstDay != 0) {
        title += ", " + dayText(period.firstDay);
        if (period.lastDay != period.firstDay)
            title += " to " + dayText(period.lastDay);
    }
    title += ": ";
    for (size_t i = 0; i < logs.size(); i++)
        title += (i > 0 ? ", " : "") + htmlTextOfUtf8(logs[i].source.label);
    return title;
}

// The path is added in brackets only when it differs from the label, so that a log labelled by its
// path does not show it twice.
static std::string logDescription(const LogSummary& log) {
    std::string text = htmlTextOfUtf8(log.source.label);
    if (log.source.path != log.source.label)
        text += " (" + htmlTextOfUtf8(log.source.path) + ")";
    return text + ": " + linesText(log.lines) + ", " + groupedNumber(log.unreadableLines) +
           " could not be read";
}

// The end wraps at midnight: hour 23 gives "23:00-00:00".
static std::string hourRangeText(int hour) {
    char text[16];
    snprintf(text, sizeof text, "%02d:00-%02d:00", hour, (hour + 1) % HOURS_A_DAY);
    return text;
}

// Runs of days as "2026-03-07" or "2026-03-07 to 2026-03-08", so that a long break
// takes one line.
static std::string emptyDaysText(const PeriodFigures& period) {
    std::string text;
    size_t count = period.days.size();
    for (size_t day = 0; day < count; day++) {
        if (period.anyEvents[day])
            continue;
        // Extends the run while the next entry has no events either. With events on the first and
        // fourth of five days, the runs are the second to third day and the fifth alone.
        size_t last = day;
        while (last + 1 < count && !period.anyEvents[last + 1])
            last++;
        text += text.empty() ? "" : ", ";
        text += dayText(period.days[day]);
        if (last > day)
            text += " to " + dayText(period.days[last]);
        // Leaves day on the last one of the run, so that the loop's own step goes on right after
        // it.
        day = last;
    }
    return text.empty() ? "none" : text;
}

static void writeRow(OutputFile* page, const char* heading, const std::string& text) {
    putText(page, "<tr><th>");
    putText(page, heading);
    putText(page, "</th><td>");
    putText(page, text);
    putText(page, "</td></tr>\n");
}

static void writeSummary(OutputFile* page, const std::vector<LogSummary>& logs,
                         const HourTable& sum, const PeriodFigures& period) {
    std::string first, last;
    EventTotals total = {};
    uint64_t wentDown = 0, loggingOff = 0;
    for (const LogSummary& log : logs) {
        // A log without events has an empty timestamp, which would sort before every real one and
        // has to be skipped. The timestamps are compared as text, which gives time order as long
        // as they share one fixed-width layout with the largest unit first.
        if (log.firstEvent[0] != '\0' && (first.empty() || first > log.firstEvent))
            first = log.firstEvent;
        if (log.lastEvent[0] != '\0' && (last.empty() || last < log.lastEvent))
            last = log.lastEvent;
        wentDown += log.gaps.wentDown;
        loggingOff += log.gaps.loggingOff;
    }
    // The total comes from the hours of sum, which already holds every log, so the logs' own
    // tables must not be added to it.
    for (const HourTotals& row : sum.hours)
        addTotals(&total, row.totals);
    size_t withEvents = 0;
    for (bool any : period.anyEvents)
        withEvents += any;
    // Written without writeRow, because this cell takes one line per log.
    putText(page, "<table class=\"summary\">\n<tr><th>Logs</th><td>");
    for (size_t i = 0; i < logs.size(); i++) {
        if (i > 0)
            putText(page, "<br>");
        putText(page, logDescription(logs[i]));
    }
    putText(page, "</td></tr>\n");
    // firstDay is 0 when there is no period; the row is then left out, while the rows below show
    // "none" or zero.
    if (period.firstDay != 0)
        writeRow(page, "Period",
                 dayText(period.firstDay) + " to " + dayText(period.lastDay) + ": " +
                     groupedNumber(period.days.size()) +
                     (period.days.size() == 1 ? " day, " : " days, ") + groupedNumber(withEvents) +
                     " with events");
    writeRow(page, "First event", first.empty() ? "none" : first);
    writeRow(page, "Last event", last.empty() ? "none" : last);
    writeRow(page, "Total net", groupedNumber(netOf(total)));
    // busiestDay is an index into period.days; one past the end stands for no busiest day.
    writeRow(page, "Busiest day",
             period.busiestDay < period.days.size()
                 ? dayHeading(period.days[period.busiestDay]) + ": net " +
                       groupedNumber(period.busiestDayNet)
                 : "none");
    // busiestHour is a day and hour in one number, the hour in its last two digits: 2026030714 is
    // 14:00-15:00 on 2026-03-07. 0 stands for none.
    writeRow(page, "Busiest hour",
             period.busiestHour != 0 ? dayText(dayOf(period.busiestHour)) + " " +
                                           hourRangeText((int)(period.busiestHour % 100)) +
                                           ": net " + groupedNumber(period.busiestHourNet)
                                     : "none");
    writeRow(page, "Counts not in the log",
             total.unlogged == 0
                 ? "none found"
                 : "at least " + groupedNumber(total.unlogged) + " (see Gaps in the record)");
    writeRow(page, "Count went down without a Cancel or Reset", groupedNumber(wentDown));
    writeRow(page, "Intervals with logging off", groupedNumber(loggingOff));
    writeRow(page, "Days with no events",
             period.firstDay != 0 ? emptyDaysText(period) : std::string("none"));
    putText(page, "</table>\n");
}

// Adds up each log's days into one row, and those rows into the last. A log's row counts the days
// on which that log has events, so the day counts may differ between rows.
static void writePeriodTotals(OutputFile* page, const std::vector<LogSummary>& logs,
                              const PeriodFigures& period) {
    putText(page, "<h2>Totals of the period</h2>\n<div class=\"wide\"><table class=\"totals\">\n");
    writeTotalsHeader(page, true);
    EventTotals all = {};
    int64_t allDays = 0;
    for (size_t log = 0; log < logs.size(); log++) {
        EventTotals sum = {};
        int64_t days = 0;
        for (size_t day = 0; day < period.days.size(); day++) {
            addTotals(&sum, period.totals[log][day]);
            days += period.hasEvents[log][day];
        }
        addTotals(&all, sum);
        writeTotalsRow(page, htmlTextOfUtf8(logs[log].source.label), sum, days);
    }
    // Counted afresh from anyEvents, because adding the logs' day counts would count a shared day
    // more than once: two logs active on the same 20 days give 20, not 40.
    for (bool any : period.anyEvents)
        allDays += any;
    if (logs.size() > 1)
        writeTotalsRow(page, ALL_LOGS_LABEL, all, allDays);
    putText(page, "</table></div>\n");
}

// Returns one label per day, most of them empty in a longer period, because the chart needs a slot
// for each day but has no width for every text. Up to 16 days each day has its number; up to 62
// the Mondays have month and day, 20260309 giving "03-09"; beyond that the first of each month has
// the month's name.
static std::vector<std::string> daySlotLabels(const PeriodFigures& period) {
    std::vector<std::string> labels;
    size_t count = period.days.size();
    for (int64_t day : period.days) {
        char text[16] = "";
        if (count <= 16)
            snprintf(text, sizeof text, "%d", (int)(day % 100));
        else if (count <= 62 && weekdayOf(day) == 0)
            snprintf(text, sizeof text, "%02d-%02d", (int)(day / 100 % 100), (int)(day % 100));
        else if (count > 62 && day % 100 == 1)
            snprintf(text, sizeof text, "%.3s", monthNames[day / 100 % 100 - 1]);
        labels.push_back(text);
    }
    return labels;
}

static void writeNetPerDay(OutputFile* page, const std::vector<LogSummary>& logs,
                           const PeriodFigures& period) {
    BarChart chart = {};
    chart.caption = "The net per day";
    chart.slotLabels = daySlotLabels(period);
    // The limits 16 and 62 are those of daySlotLabels and must change together with them, or the
    // axis title would describe other labels than the chart has.
    chart.axisTitle = period.days.size() <= 16   ? "day of the month"
                      : period.days.size() <= 62 ? "day (Mondays marked)"
                                                 : "day (months marked)";
    for (size_t log = 0; log < logs.size(); log++) {
        // With a single log the series has no name, since there is nothing to tell it apart from.
        ChartSeries series = {
            log, logs.size() > 1 ? htmlTextOfUtf8(logs[log].source.label) : "", {}};
        for (size_t day = 0; day < period.days.size(); day++)
            series.values.push_back((double)netOfDay(period, log, day));
        chart.series.push_back(series);
    }
    // Marks the days on which no log has events, which the values alone cannot tell from days
    // whose net came to 0.
    for (bool any : period.anyEvents)
        chart.emptySlots.push_back(!any);
    // Taken only after all series are filled in, since it is worked out from their values.
    chart.scale = scaleOfStacks(chart.series, true);
    putText(page, "<h2>Net per day</h2>\n");
    writeLegend(page, logs);
    writeBarChart(page, chart, NULL);
}

static void writeAverageDay(OutputFile* page, const std::vector<LogSummary>& logs,
                            const PeriodFigures& period) {
    size_t withEvents = 0;
    for (bool any : period.anyEvents)
        withEvents += any;
    // Without an hour or a day with events there is nothing to average; the return also keeps
    // withEvents from being a zero divisor below.
    if (period.firstHour < 0 || withEvents == 0)
        return;
    BarChart chart = {};
    chart.caption = "The mean net per hour of the day";
    chart.slotLabels = hourSlotLabels(period.firstHour, period.lastHour);
    chart.axisTitle = "hour";
    chart.decimals = true;
    size_t slots = chart.slotLabels.size();
    std::vector<double> sums(slots);
    for (size_t log = 0; log < logs.size(); log++) {
        ChartSeries series = {log, logs.size() > 1 ? htmlTextOfUtf8(logs[log].source.label) : "",
                              std::vector<double>(slots)};
        for (const HourTotals& row : logs[log].table.hours) {
            // The last two digits of row.hour are the hour of the day. The slots begin at
            // firstHour, so with firstHour 8 a row of 10 o'clock goes to slot 2. Each hour in the
            // logs' tables has to lie from firstHour to lastHour, or the index would leave the
            // vector.
            int hour = (int)(row.hour % 100);
            series.values[hour - period.firstHour] += (double)netOf(row.totals);
        }
        for (size_t slot = 0; slot < slots; slot++) {
            // Every log is divided by the same number of days, those on which any log has events,
            // so that the stacked means add up to the mean of all logs. A net of 90 at one hour
            // over 30 such days gives 3.
            series.values[slot] /= (double)withEvents;
            sums[slot] += series.values[slot];
        }
        chart.series.push_back(series);
    }
    size_t busiest = 0;
    // Only a larger sum takes over, so of equal hours the earliest is named.
    for (size_t slot = 1; slot < slots; slot++)
        busiest = sums[slot] > sums[busiest] ? slot : busiest;
    chart.scale = scaleOfStacks(chart.series, false);
    putText(page, "<h2>An average day</h2>\n<p>The mean net per hour over the " +
                      groupedNumber(withEvents) + (withEvents == 1 ? " day" : " days") +
                      " with events; the busiest hour of the day is <b>" +
                      hourRangeText(period.firstHour + (int)busiest) + "</b>, with a mean net of " +
                      groupedDecimal(sums[busiest]) + ".</p>\n");
    writeLegend(page, logs);
    writeBarChart(page, chart, NULL);
}

// Finishes a heading row that the caller has opened and given its first cells. The rows below need
// their cells in the same order: the logs, then all of them together if there are several.
static void writeLogHeadings(OutputFile* page, const std::vector<LogSummary>& logs) {
    for (const LogSummary& log : logs)
        putCell(page, "th", htmlTextOfUtf8(log.source.label));
    if (logs.size() > 1)
        putText(page, "<th>all</th>");
    putText(page, "</tr>\n");
}

// A dash stands for a mean over no days, which would otherwise divide by zero.
static void putMeanCell(OutputFile* page, int64_t sum, int64_t days) {
    putCell(page, "td", days == 0 ? "-" : groupedDecimal((double)sum / (double)days));
}

static void writeWeekdays(OutputFile* page, const std::vector<LogSummary>& logs,
                          const PeriodFigures& period) {
    std::vector<int64_t> days(7);
    std::vector<std::vector<int64_t>> nets(7, std::vector<int64_t>(logs.size()));
    for (size_t day = 0; day < period.days.size(); day++) {
        // A day without events counts neither in the nets nor in the divisor: if only one of four
        // Sundays has events and its net is 50, the mean is 50, not 12.5.
        if (!period.anyEvents[day])
            continue;
        int weekday = weekdayOf(period.days[day]);
        days[weekday]++;
        for (size_t log = 0; log < logs.size(); log++)
            nets[weekday][log] += netOfDay(period, log, day);
    }
    putText(page, "<h2>Weekdays</h2>\n<p>The mean net of a day with events.</p>\n"
                  "<div class=\"wide\"><table class=\"totals\">\n<tr><th>Weekday</th>"
                  "<th>Days with events</th>");
    writeLogHeadings(page, logs);
    for (int weekday = 0; weekday < 7; weekday++) {
        putText(page, "<tr>");
        putCell(page, "td", weekdayNames[weekday]);
        putNumberCell(page, days[weekday]);
        int64_t all = 0;
        for (size_t log = 0; log < logs.size(); log++) {
            all += nets[weekday][log];
            putMeanCell(page, nets[weekday][log], days[weekday]);
        }
        // The mean of the summed net, over the same days as the cells before it, so it equals the
        // sum of the logs' means apart from rounding.
        if (logs.size() > 1)
            putMeanCell(page, all, days[weekday]);
        putText(page, "</tr>\n");
    }
    putText(page, "</table></div>\n");
}

// Net per ISO week or per month: days that share a key follow one another.
static void writeNetBy(OutputFile* page, const std::vector<LogSummary>& logs,
                       const PeriodFigures& period, bool weeks) {
    putText(page, weeks ? "<h2>Weeks</h2>\n<div class=\"wide\"><table class=\"totals\">\n"
                          "<tr><th>Week</th><th>From</th><th>Days with events</th>"
                        : "<h2>Months</h2>\n<div class=\"wide\"><table class=\"totals\">\n"
                          "<tr><th>Month</th><th>Days with events</th>");
    writeLogHeadings(page, logs);
    size_t count = period.days.size();
    // The loop has no step of its own: the inner loop moves day on to the first day with another
    // key. It always takes at least one day, because key was made from that day.
    for (size_t day = 0; day < count;) {
        // Both keys hold the year in front and two digits behind: 20260315 gives month 202603. A
        // week's year is that of the ISO week, so 2025-12-29 belongs to 2026-W01.
        int64_t key = weeks ? isoWeekOf(period.days[day]) : period.days[day] / 100;
        std::vector<int64_t> nets(logs.size());
        int64_t withEvents = 0;
        size_t first = day;
        for (; day < count && (weeks ? isoWeekOf(period.days[day]) : period.days[day] / 100) == key;
             day++) {
            withEvents += period.anyEvents[day];
            for (size_t log = 0; log < logs.size(); log++)
                nets[log] += netOfDay(period, log, day);
        }
        char name[32];
        if (weeks)
            snprintf(name, sizeof name, "%04d-W%02d", (int)(key / 100), (int)(key % 100));
        else
            snprintf(name, sizeof name, "%s %04d", monthNames[key % 100 - 1], (int)(key / 100));
        putText(page, "<tr>");
        putCell(page, "td", name);
        // The first day of the week that lies in the period, which is not a Monday when the period
        // begins in midweek.
        if (weeks)
            putCell(page, "td", dayText(period.days[first]));
        putNumberCell(page, withEvents);
        int64_t all = 0;
        for (int64_t net : nets) {
            putNumberCell(page, net);
            all += net;
        }
        if (logs.size() > 1)
            putNumberCell(page, all);
        putText(page, "</tr>\n");
    }
    putText(page, "</table></div>\n");
}

static void writeGapsSummary(OutputFile* page, const std::vector<LogSummary>& logs) {
    putText(page, "<h2>Gaps in the record</h2>\n");
    bool any = false;
    // Whether there are gaps is decided by the list of days, not by the counters, here and in the
    // loop that writes the list.
    for (const LogSummary& log : logs)
        any = any || !log.gaps.days.empty();
    if (!any) {
        putText(page, "<p>No gaps found: every count's value follows from the lines before "
                      "it, and logging was never off.</p>\n");
        return;
    }
    putText(page, "<p>A Count's value is the running count: where it jumps, the counts in "
                  "between were shown but not logged. They are in the column Unlogged and "
                  "in morvick-totals.csv, not in the net.</p>\n<ul class=\"gaps\">\n");
    for (const LogSummary& log : logs) {
        if (log.gaps.days.empty())
            continue;
        std::string text = logs.size() > 1 ? htmlTextOfUtf8(log.source.label) + ": " : "";
        // Only the kinds of gap that occurred become parts, so the commas are put in afterwards,
        // when their number is known.
        std::vector<std::string> parts;
        if (log.gaps.unlogged > 0)
            parts.push_back("at least " + groupedNumber(log.gaps.unlogged) +
                            (log.gaps.unlogged == 1 ? " count" : " counts") + " not in the log");
        if (log.gaps.wentDown > 0)
            parts.push_back(groupedNumber(log.gaps.wentDown) +
                            (log.gaps.wentDown == 1 ? " time" : " times") +
                            " the count went down without a Cancel or Reset");
        if (log.gaps.loggingOff > 0)
            parts.push_back(groupedNumber(log.gaps.loggingOff) +
                            (log.gaps.loggingOff == 1 ? " interval" : " intervals") +
                            " with logging off");
        for (size_t i = 0; i < parts.size(); i++)
            text += (i > 0 ? ", " : "") + parts[i];
        putText(page, "<li>" + text + "; on ");
        // The link leads somewhere only if the day's own section has the id "day-" followed by the
        // same dayText.
        for (size_t i = 0; i < log.gaps.days.size(); i++) {
            std::string day = dayText(log.gaps.days[i].day);
            putText(page, (i > 0 ? ", " : "") + std::string("<a href=\"#day-") + day + "\">" + day +
                              "</a>");
        }
        putText(page, "</li>\n");
    }
    putText(page, "</ul>\n");
}

void writeOverview(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable& sum,
                   const PeriodFigures& period) {
    writeSummary(page, logs, sum, period);
    // With no days the summary still tells which logs were read and how many lines; the other
    // sections would have nothing to show.
    if (period.days.empty())
        return;
    writePeriodTotals(page, logs, period);
    writeNetPerDay(page, logs, period);
    writeAverageDay(page, logs, period);
    writeWeekdays(page, logs, period);
    writeNetBy(page, logs, period, true);
    writeNetBy(page, logs, period, false);
    writeGapsSummary(page, logs);
}
