// The page's first part: the whole period at a glance, before any single day.
#pragma once

#include <vector>

#include "report/logsummary.h"
#include "report/outputfile.h"
#include "report/period.h"

// "Counting report, 2026-03-02 to 2026-03-31: north, south, east" (plain ASCII page text).
std::string reportTitle(const std::vector<LogSummary>& logs, const PeriodFigures& period);

// The summary, the period's totals, the net per day, an average day, the weekdays,
// the weeks and months, and the gaps in the record. sum is the sum of every log.
void writeOverview(OutputFile* page, const std::vector<LogSummary>& logs, const HourTable& sum,
                   const PeriodFigures& period);
