// A bar chart as inline SVG: a slot per hour or day, bars stacked by log, a scale of
// round ticks, and every bar's value printed where it fits. The SVG has a viewBox, so
// it scales to any width.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "report/outputfile.h"

enum { HOURS_A_DAY = 24 };

struct ChartSeries {
    size_t colour;              // the series' colour by index: classes s0 to s7 of the page's style
    std::string label;          // page text; empty for a single log
    std::vector<double> values; // a value a slot
};

// The values' scale: from bottom (<= 0) to top (> 0) in ticks of step.
struct ChartScale {
    double top, bottom, step;
};

// Logging off, in slots: from slot from to slot to (fractions within a slot).
struct ChartSpan {
    double from, to;
};

struct BarChart {
    std::string caption;                 // what the chart shows, for screen readers
    std::vector<std::string> slotLabels; // under the slots; empty ones are not written
    std::vector<ChartSeries> series;
    std::vector<bool> emptySlots; // marked "no events"; empty for none
    std::vector<ChartSpan> loggingOff;
    ChartScale scale;
    bool decimals; // values shown to one decimal
    const char* axisTitle;
};

extern const char* const seriesColours[];
enum { SERIES_COLOURS = 8 };

// Round ticks, three to five of them, that hold every stack of the series' values.
ChartScale scaleOfStacks(const std::vector<ChartSeries>& series, bool wholeNumbers);

// The axes and the slot labels; written once and used by every chart of one layout
// (same slots, same scale) through writeBarChart's axesId.
void writeChartAxes(OutputFile* page, const BarChart& chart);
// axesId names axes written before (with id axesId) inside a <defs>; null writes them
// in the chart itself.
void writeBarChart(OutputFile* page, const BarChart& chart, const char* axesId);
