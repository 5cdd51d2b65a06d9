// The two spreadsheet files, RFC 4180: comma separated, CRLF row ends, a field
// quoted when it holds a comma, quote or line break, its quotes doubled.
#pragma once

#include <string>
#include <vector>

#include "log/logentry.h"
#include "report/logreader.h"
#include "report/outputfile.h"
#include "report/totals.h"

// A text that begins with "=", "+", "-", "@", a tab or a carriage return is quoted
// with an apostrophe before it, so that no spreadsheet runs it as a formula.
std::string csvField(const std::string& text);

// "YYYY-MM-DD hh:00" and "YYYY-MM-DD", of the hours and days that lines are read
// into: their years have four digits.
std::string hourStartText(HourKey hour);
std::string dayText(int64_t day);

void writeEventsHeader(OutputFile* events);
// label is already a CSV field; the time is the line's own first 19 bytes.
void writeEventRow(OutputFile* events, const std::string& label, const LogLine& line,
                   const LogEntry& entry);

struct LabelledTable {
    std::string label;
    const HourTable* table;
};

// The hour rows, then the day rows, of each table in turn.
void writeTotalsFile(OutputFile* totals, const std::vector<LabelledTable>& tables);
