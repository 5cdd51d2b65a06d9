// Pieces the page's sections share: cells, totals rows, the legend, day and time texts.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "report/barchart.h"
#include "report/gaps.h"
#include "report/logsummary.h"
#include "report/outputfile.h"
#include "report/totals.h"

void putCell(OutputFile* page, const char* tag, const std::string& text);
// A number with thousands separators in a <td>.
void putNumberCell(OutputFile* page, int64_t number);

// The columns of a log's totals on the page; with days, a column of days with events.
void writeTotalsHeader(OutputFile* page, bool withDays);
void writeTotalsRow(OutputFile* page, const std::string& label, const EventTotals& row,
                    int64_t daysWithEvents);

// The colour of each log; nothing for a single log.
void writeLegend(OutputFile* page, const std::vector<LogSummary>& logs);

// "Monday 2026-03-02".
std::string dayHeading(int64_t day);
// "hh:mm" of a moment on day, else "YYYY-MM-DD hh:mm".
std::string momentText(Moment at, int64_t day);
// One gap as a sentence, listed under day; label is page text, empty for a single log.
std::string gapText(const GapNote& note, int64_t day, const std::string& label);

// "08".."17" for the hours firstHour to lastHour.
std::vector<std::string> hourSlotLabels(int firstHour, int lastHour);
