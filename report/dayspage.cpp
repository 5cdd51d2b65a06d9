// Every day chart draws one set of axes, written once and used by reference: a year of
// days then costs its bars and tables, not 365 copies of the same ticks.
#include "report/dayspage.h"

#include <algorithm>

#include "report/barchart.h"
#include "report/calendar.h"
#include "report/csvfiles.h"
#include "report/htmltext.h"
#include "report/pageparts.h"

static const char DAY_AXES_ID[] = "day-axes";

// The hours of one day in a table.
static EventTotals totalsOfDay(const HourTable& table, int64_t day, int firstHour,
                               std::vector<double>* net) {
    EventTotals sum = {};
    auto row =
        std::lower_bound(table.hours.begin(), table.hours.end(), day * 100,
                         [](const HourTotals& hour, HourKey key) { return hour.hour < key; });
    for (; row != table.hours.end() && dayOf(row->hour) == day; ++row) {
        if (net != NULL)
            (*net)[row->hour % 100 - firstHour] = (double)netOf(row->totals);
        addTotals(&sum, row->totals);
    }
    return sum;
}

static Moment startOfDay(int64_t day) {
    return day * 1000000;
}

// Where logging was off on day, in the chart's slots; clipped to the hours shown.
static void addLoggingOff(BarChart* chart, const std::vector<LogSummary>& logs, int64_t day,
                          int firstHour, int lastHour) {
    double slots = lastHour - firstHour + 1;
    for (const LogSummary& log : logs) {
        for (const DayGaps& gaps : log.gaps.days) {
            if (gaps.day > day)
                break;
            for (const GapNote& note : gaps.notes) {
                if (note.kind != GAP_LOGGING_OFF)
                    continue;
                Moment to = note.to == 0 ? log.gaps.trail.lastLineAt : note.to;
                if (to < startOfDay(day) || note.from >= startOfDay(nextDay(day)))
                    continue;
                auto slotOf = [&](Moment at) {
                    if (at < startOfDay(day))
                        return 0.0;
                    if (at >= startOfDay(nextDay(day)))
                        return slots;
                    double hours = (double)(at / 10000 % 100) + (double)(at / 100 % 100) / 60 +
                                   (double)(at % 100) / 3600;
                    double slot = hours - firstHour;
                    return slot < 0 ? 0 : slot > slots ? slots : slot;
                };
                double from = slotOf(note.from), until = slotOf(to);
                if (until > from || (until == from && from > 0 && from < slots))
                    chart->loggingOff.push_back(ChartSpan{from, until});
            }
        }
    }
}

static void writeGapList(OutputFile* page, const std::vector<LogSummary>& logs, int64_t day) {
    bool opened = false;
    for (const LogSummary& log : logs) {
        const DayGaps* gaps = gapsOfDay(log.gaps, day);
        if (gaps == NULL)
            continue;
        if (!opened)
            putText(page, "<ul class=\"gaps\">\n");
        opened = true;
        std::string label = logs.size() > 1 ? htmlTextOfUtf8(log.source.label) : "";
        for (const GapNote& note : gaps->notes)
            putText(page, "<li>" + gapText(note, day, label) + "</li>\n");
        if (gaps->notesLeftOut > 0)
            putText(page, "<li>" + (label.empty() ? "" : label + ": ") + "and " +
                              groupedNumber(gaps->notesLeftOut) + " more</li>\n");
    }
    if (opened)
        putText(page, "</ul>\n");
}

static void writeDay(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
                     const PeriodFigures& period, const BarChart& layout, int64_t day) {
    std::string date = dayText(day);
    putText(page, "<section class=\"day\" id=\"day-" + date + "\">\n");
    putCell(page, "h3", dayHeading(day));
    putText(page, "\n");
    BarChart chart = layout;
    chart.caption = "The net per hour on " + date;
    std::vector<EventTotals> totals;
    for (size_t log = 0; log < logs.size(); log++) {
        ChartSeries series = {log, logs.size() > 1 ? htmlTextOfUtf8(logs[log].source.label) : "",
                              std::vector<double>(layout.slotLabels.size())};
        totals.push_back(totalsOfDay(logs[log].table, day, period.firstHour, &series.values));
        chart.series.push_back(series);
    }
    addLoggingOff(&chart, logs, day, period.firstHour, period.lastHour);
    writeBarChart(page, chart, DAY_AXES_ID);
    writeGapList(page, logs, day);
    putText(page, "<div class=\"wide\"><table class=\"totals\">\n");
    writeTotalsHeader(page, false);
    for (size_t log = 0; log < logs.size(); log++)
        writeTotalsRow(page, htmlTextOfUtf8(logs[log].source.label), totals[log], -1);
    if (all != NULL)
        writeTotalsRow(page, ALL_LOGS_LABEL, totalsOfDay(*all, day, 0, NULL), -1);
    putText(page, "</table></div>\n</section>\n");
}

// The scale of every day: its busiest hour, over every log.
static BarChart dayLayout(const std::vector<LogSummary>& logs, const PeriodFigures& period) {
    BarChart layout = {};
    layout.slotLabels = hourSlotLabels(period.firstHour, period.lastHour);
    layout.axisTitle = "hour";
    // The stacks of every hour of the period in one series per log, as if one day.
    std::vector<HourKey> hours;
    for (const LogSummary& log : logs)
        for (const HourTotals& row : log.table.hours)
            hours.push_back(row.hour);
    std::sort(hours.begin(), hours.end());
    hours.erase(std::unique(hours.begin(), hours.end()), hours.end());
    std::vector<ChartSeries> stacks(logs.size());
    for (size_t log = 0; log < logs.size(); log++) {
        stacks[log].values.assign(hours.size(), 0);
        for (const HourTotals& row : logs[log].table.hours) {
            size_t index = std::lower_bound(hours.begin(), hours.end(), row.hour) - hours.begin();
            stacks[log].values[index] = (double)netOf(row.totals);
        }
    }
    layout.scale = scaleOfStacks(stacks, true);
    return layout;
}

static void writeMonthStart(OutputFile* page, const std::vector<LogSummary>& logs,
                            const PeriodFigures& period, size_t first, bool open) {
    int64_t month = period.days[first] / 100;
    int64_t net = 0, withEvents = 0;
    for (size_t day = first; day < period.days.size() && period.days[day] / 100 == month; day++) {
        withEvents += period.anyEvents[day];
        for (size_t log = 0; log < logs.size(); log++)
            net += netOfDay(period, log, day);
    }
    putText(page, open ? "<details class=\"month\" open>\n<summary>"
                       : "<details class=\"month\">\n<summary>");
    putText(page, std::string(monthNames[month % 100 - 1]) + " " + std::to_string(month / 100) +
                      ": net " + groupedNumber(net) + ", " + groupedNumber(withEvents) +
                      (withEvents == 1 ? " day" : " days") + " with events</summary>\n");
}

void writeDays(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable* all,
               const PeriodFigures& period) {
    if (period.firstHour < 0)
        return;
    BarChart layout = dayLayout(logs, period);
    putText(page, "<h2>Days</h2>\n<p>Every day on one scale, its busiest hour's.</p>\n");
    writeLegend(page, logs);
    putText(page, "<svg class=\"defs\" width=\"0\" height=\"0\" aria-hidden=\"true\"><defs>"
                  "<g id=\"");
    putText(page, DAY_AXES_ID);
    putText(page, "\">\n");
    writeChartAxes(page, layout);
    putText(page, "</g></defs></svg>\n");
    bool byMonth = period.days.size() > 31;
    int64_t lastMonth = period.days.back() / 100;
    int64_t month = 0;
    for (size_t day = 0; day < period.days.size(); day++) {
        if (byMonth && period.days[day] / 100 != month) {
            if (month != 0)
                putText(page, "</details>\n");
            month = period.days[day] / 100;
            writeMonthStart(page, logs, period, day, month == lastMonth);
        }
        if (period.anyEvents[day])
            writeDay(page, logs, all, period, layout, period.days[day]);
    }
    if (byMonth)
        putText(page, "</details>\n");
}
