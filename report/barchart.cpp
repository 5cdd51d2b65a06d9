// Sizes are in the viewBox's units. Labels are placed for the page's narrow-screen
// text size (the larger one), so that they fit at any width: a value that is too wide
// for its slot stands on end, one too long for its bar goes above it.
#include "report/barchart.h"

#include <math.h>
#include <stdio.h>

#include "report/htmltext.h"

// Writes stacked bar charts as inline SVG. scaleOfStacks picks an axis range that holds the
// tallest stacks, and writeBarChart then uses the range stored in the chart to write the shaded
// marks, the axes and one group of bars for each series. Positive values pile up from zero and
// negative ones pile down. The plot rectangle, slotWidth and yOf place everything, so marks, ticks
// and bars line up only while they share them.
const char* const seriesColours[SERIES_COLOURS] = {"#1f5fa8", "#e07b00", "#2e8b3a", "#c0392b",
                                                   "#7b52ab", "#8c5a2b", "#d0589e", "#5f6b6d"};

// The plot is 648 by 190 units; the margins hold the tick labels at the left, and the slot labels
// and axis title in the 38 units below.
static const double CHART_WIDTH = 720, CHART_HEIGHT = 250;
static const double PLOT_LEFT = 64, PLOT_RIGHT = 712, PLOT_TOP = 22, PLOT_BOTTOM = 212;
// The value labels' size on a narrow screen (see the page's style), and a digit's width.
static const double LABEL_SIZE = 18, LABEL_CHAR = 0.6 * LABEL_SIZE;

static double slotWidth(const BarChart& chart) {
    return (PLOT_RIGHT - PLOT_LEFT) / (double)chart.slotLabels.size();
}

// SVG's y grows downward, so scale.top lands on PLOT_TOP: on a scale of 0 to 10, the value 5 gives
// 22 + 5 * 190 / 10 = 117. The scale must span more than nothing, or this divides by zero.
static double yOf(const ChartScale& scale, double value) {
    return PLOT_TOP + (scale.top - value) * (PLOT_BOTTOM - PLOT_TOP) / (scale.top - scale.bottom);
}

// The format may use at most four conversions, all for doubles; output past 199 characters is cut.
static void putf(OutputFile* page, const char* format, double a, double b = 0, double c = 0,
                 double d = 0) {
    char text[200];
    int length = snprintf(text, sizeof text, format, a, b, c, d);
    if (length <= 0)
        return;
    // Whole numbers lose their ".0": a year of charts is mostly coordinates.
    size_t kept = 0, end = (size_t)length < sizeof text ? (size_t)length : sizeof text - 1;
    for (size_t i = 0; i < end; i++) {
        // "12.0" becomes "12", but "12.05" stays, because a digit follows the zero.
        if (text[i] == '.' && i + 1 < end && text[i + 1] == '0' &&
            (i + 2 == end || text[i + 2] < '0' || text[i + 2] > '9')) {
            i++;
            continue;
        }
        text[kept++] = text[i];
    }
    put(page, text, kept);
}

// The first series sets the number of slots, so the others need at least as many values. Both ends
// start at 0, which keeps the zero line in range.
ChartScale scaleOfStacks(const std::vector<ChartSeries>& series, bool wholeNumbers) {
    double top = 0, bottom = 0;
    size_t slots = series.empty() ? 0 : series[0].values.size();
    for (size_t slot = 0; slot < slots; slot++) {
        double above = 0, below = 0;
        for (const ChartSeries& one : series)
            (one.values[slot] > 0 ? above : below) += one.values[slot];
        top = above > top ? above : top;
        bottom = below < bottom ? below : bottom;
    }
    // Steps of 1, 2, 2.5 and 5 times a power of ten; the first that needs at most four
    // intervals, and at least two, so that there are three to five ticks.
    static const double steps[] = {1, 2, 2.5, 5};
    // For a top of 37 and a bottom of -12 in whole numbers, step 10 needs 4 + 2 intervals, too
    // many; step 20 needs 2 + 1, giving a scale from -20 to 40.
    for (double power = wholeNumbers ? 1 : 0.1;; power *= 10) {
        for (double step : steps) {
            double size = step * power;
            // Steps of 2.5 would put ticks on fractions; 25 and above are whole.
            if (wholeNumbers && size < 10 && step == 2.5)
                continue;
            // The small allowance stops a rounding error from adding an interval: 0.1 + 0.2
            // divided by 0.1 comes out just above 3 and must still count as 3.
            double up = ceil(top / size - 1e-9), down = ceil(-bottom / size - 1e-9);
            if (up + down <= 4) {
                // With every value zero, up becomes 2, so the scale still has a height for yOf to
                // divide by.
                if (up + down < 2)
                    up = 2 - down;
                return ChartScale{up * size, -down * size, size};
            }
        }
    }
}

static std::string valueText(const BarChart& chart, double value) {
    return chart.decimals ? groupedDecimal(value) : groupedNumber((int64_t)llround(value));
}

// Axes referred to by id instead of drawn again fit a chart only if its scale, slot labels, axis
// title and number format are the same.
void writeChartAxes(OutputFile* page, const BarChart& chart) {
    const ChartScale& scale = chart.scale;
    // Half a step of slack keeps the top tick when repeated adding drifts past it, and is too
    // little to let in another.
    for (double tick = scale.bottom; tick <= scale.top + scale.step / 2; tick += scale.step) {
        double y = yOf(scale, tick);
        putf(page, "<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"#ddd\"/>",
             PLOT_LEFT, y, PLOT_RIGHT, y);
        putf(page, "<text x=\"%.0f\" y=\"%.1f\" class=\"tick\" text-anchor=\"end\">", PLOT_LEFT - 4,
             y + 4);
        putText(page, valueText(chart, tick));
        putText(page, "</text>\n");
    }
    double zero = yOf(scale, 0);
    putf(page, "<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"#444\"/>\n",
         PLOT_LEFT, zero, PLOT_RIGHT, zero);
    double width = slotWidth(chart);
    for (size_t slot = 0; slot < chart.slotLabels.size(); slot++) {
        if (chart.slotLabels[slot].empty())
            continue;
        putf(page, "<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">",
             PLOT_LEFT + (slot + 0.5) * width, PLOT_BOTTOM + 17);
        putText(page, chart.slotLabels[slot]);
        putText(page, "</text>");
    }
    putf(page, "\n<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">",
         (PLOT_LEFT + PLOT_RIGHT) / 2, CHART_HEIGHT - 2);
    putText(page, chart.axisTitle);
    putText(page, "</text>\n");
}

static void writeMarks(OutputFile* page, const BarChart& chart) {
    double width = slotWidth(chart);
    for (const ChartSpan& span : chart.loggingOff) {
        // Spans are measured in slots: with 12 slots of 54 units, 1 to 3 covers x from 118 to 226.
        double from = PLOT_LEFT + span.from * width, to = PLOT_LEFT + span.to * width;
        // At least one unit wide, so that a very short span still shows.
        putf(page, "<rect x=\"%.1f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\" class=\"off\">",
             from, PLOT_TOP, to - from > 1 ? to - from : 1, PLOT_BOTTOM - PLOT_TOP);
        putText(page, "<title>logging off</title></rect>\n");
        if (to - from >= 8 * LABEL_CHAR)
            putf(page, "<text x=\"%.1f\" y=\"%.0f\" class=\"offtext\">logging off</text>\n",
                 (from + to) / 2, PLOT_TOP + 14);
    }
    for (size_t slot = 0; slot < chart.emptySlots.size(); slot++) {
        if (!chart.emptySlots[slot])
            continue;
        double x = PLOT_LEFT + slot * width;
        putf(page, "<rect x=\"%.1f\" y=\"%.0f\" width=\"%.1f\" height=\"%.0f\" class=\"none\">", x,
             PLOT_TOP, width, PLOT_BOTTOM - PLOT_TOP);
        putText(page, "<title>no events</title></rect>\n");
        // The text is turned about its own starting point, hence the repeated coordinates, and
        // reads upward from the plot's foot.
        if (width >= 14)
            putf(page,
                 "<text transform=\"rotate(-90 %.1f %.0f)\" x=\"%.1f\" y=\"%.0f\" "
                 "class=\"nonetext\">no events</text>\n",
                 x + width / 2, PLOT_BOTTOM - 6, x + width / 2, PLOT_BOTTOM - 6);
    }
}

// A bar and its value: inside it in white where it fits, else above a stack's top.
static void writeBar(OutputFile* page, const BarChart& chart, size_t slot, const ChartSeries& one,
                     double from, double to, bool outermost) {
    const ChartScale& scale = chart.scale;
    double width = slotWidth(chart);
    // Bars in slots narrower than 8 units touch, as gaps would use up what little width they have.
    double gap = width >= 8 ? width * 0.12 : 0;
    double top = yOf(scale, from > to ? from : to), bottom = yOf(scale, from > to ? to : from);
    double centre = PLOT_LEFT + (slot + 0.5) * width;
    // The difference keeps its sign, so a negative bar is labelled with its minus.
    std::string text = valueText(chart, to - from);
    double length = text.size() * LABEL_CHAR;
    // In a slot of 54 units, four characters (43.2) lie flat, while five (54) exceed the 50
    // allowed and stand on end.
    bool upright = length <= width - 4;
    bool standing = !upright && LABEL_SIZE <= width;
    double height = bottom - top;
    bool inside = (upright && height >= LABEL_SIZE + 4) || (standing && height >= length + 8);
    // Above an inner bar the label would run into the next one of the stack, so only the outermost
    // positive bar may have it there.
    bool above = !inside && outermost && to > 0 && (upright || standing);
    // A path is shorter than a rect's four attributes.
    height = height > 0.5 ? height : 0.5;
    // The outline starts at the lower left corner, goes up, across and down, and z closes it.
    putf(page, "<path d=\"M%.1f %.1fv%.1fh%.1f", PLOT_LEFT + slot * width + gap, top + height,
         -height, width - 2 * gap);
    putf(page, "v%.1fz\"", height);
    // A value with no room is still given as the bar's tooltip, after the series label if there is
    // one.
    if (!inside && !above) {
        putText(page, "><title>");
        if (!one.label.empty())
            putText(page, one.label + ": ");
        putText(page, text + "</title></path>\n");
        return;
    }
    putText(page, "/>");
    if (upright && inside)
        putf(page, "<text x=\"%.1f\" y=\"%.1f\" class=\"in\">", centre, (top + bottom) / 2 + 6);
    else if (upright)
        putf(page, "<text x=\"%.1f\" y=\"%.1f\" class=\"on\">", centre, top - 4);
    else if (inside)
        putf(page,
             "<text transform=\"rotate(-90 %.1f %.1f)\" x=\"%.1f\" y=\"%.1f\" class=\"in up\">",
             centre + 5, top + 4, centre + 5, top + 4);
    else
        putf(page,
             "<text transform=\"rotate(-90 %.1f %.1f)\" x=\"%.1f\" y=\"%.1f\" class=\"on up\">",
             centre + 5, top - 4, centre + 5, top - 4);
    putText(page, text + "</text>\n");
}

void writeBarChart(OutputFile* page, const BarChart& chart, const char* axesId) {
    putf(page, "<svg class=\"chart\" viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"",
         CHART_WIDTH, CHART_HEIGHT);
    putText(page, chart.caption);
    putf(page, "\" data-top=\"%g\" data-bottom=\"%g\" data-plot=\"%.0f\">\n", chart.scale.top,
         chart.scale.bottom, PLOT_BOTTOM - PLOT_TOP);
    // SVG paints in document order, so the marks must come first to lie beneath the axes and bars.
    writeMarks(page, chart);
    if (axesId != NULL) {
        putText(page, "<use href=\"#");
        putText(page, axesId);
        putText(page, "\"/>\n");
    } else {
        writeChartAxes(page, chart);
    }
    size_t slots = chart.slotLabels.size();
    // Where each slot's next bar starts, zero at first, kept apart for the two signs.
    std::vector<double> above(slots), below(slots);
    for (size_t i = 0; i < chart.series.size(); i++) {
        const ChartSeries& one = chart.series[i];
        putf(page, "<g class=\"s%.0f\">\n", (double)(one.colour % SERIES_COLOURS));
        for (size_t slot = 0; slot < slots; slot++) {
            double value = one.values[slot];
            // Without this, writeBar's minimum height would draw a sliver for a zero.
            if (value == 0)
                continue;
            // A reference, so that adding the value below moves the right stack: 5, -2 and 3 give
            // bars from 0 to 5, 0 to -2 and 5 to 8.
            double& base = value > 0 ? above[slot] : below[slot];
            bool outermost = true;
            // A bar is outermost when no later series has a value of the same sign in this slot.
            for (size_t j = i + 1; j < chart.series.size() && outermost; j++)
                outermost = !(value > 0 ? chart.series[j].values[slot] > 0
                                        : chart.series[j].values[slot] < 0);
            writeBar(page, chart, slot, one, base, base + value, outermost);
            base += value;
        }
        putText(page, "</g>\n");
    }
    putText(page, "</svg>\n");
}
