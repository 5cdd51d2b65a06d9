// The chart's scale runs from the lowest stack below zero (an hour can hold more
// cancels than counts) to the highest above it, so every bar fits.
#include "report/daychart.h"

#include <stdio.h>

#include "report/htmltext.h"

// Draws one day's net per hour as stacked SVG bars. writeDayChart first fixes a scale over all the
// hours, then writes the bars hour by hour, then the axes. yOf turns values into heights for both
// bars and axes, so they agree as long as they get the same scale. The text under the axis is
// built on first use and kept for later charts.
const char* const seriesColours[] = {"#1f5fa8", "#e07b00", "#2e8b3a", "#c0392b",
                                     "#7b52ab", "#8c5a2b", "#d0589e", "#5f6b6d"};

const char* seriesColour(size_t index) {
    // The colours repeat after the last one, so index 8 has the colour of index 0.
    return seriesColours[index % (sizeof seriesColours / sizeof seriesColours[0])];
}

static const double CHART_WIDTH = 720, CHART_HEIGHT = 250;
static const double PLOT_LEFT = 50, PLOT_RIGHT = 712, PLOT_TOP = 14, PLOT_BOTTOM = 214;
static const double SLOT_WIDTH = (PLOT_RIGHT - PLOT_LEFT) / HOURS_A_DAY;
static const double BAR_GAP = 3;

struct Scale {
    // These limits keep top - bottom at 1 or more, so yOf never divides by zero, even for a day
    // without any net.
    int64_t top, bottom; // top >= 1, bottom <= 0
};

static Scale scaleOf(const std::vector<DaySeries>& series) {
    Scale scale = {1, 0};
    for (int hour = 0; hour < HOURS_A_DAY; hour++) {
        // Gains and losses are summed apart because they stack in opposite directions: nets of 5,
        // -2 and 3 need room up to 8 and down to -2, not just for their sum of 6.
        int64_t above = 0, below = 0;
        for (const DaySeries& one : series)
            (one.net[hour] > 0 ? above : below) += one.net[hour];
        if (above > scale.top)
            scale.top = above;
        if (below < scale.bottom)
            scale.bottom = below;
    }
    return scale;
}

static double yOf(const Scale& scale, int64_t value) {
    // SVG's y grows downwards, so the top value lands on PLOT_TOP. With a scale of 8 to -2, zero
    // lies at 14 + 8 * 200 / 10 = 174.
    return PLOT_TOP + (double)(scale.top - value) * (PLOT_BOTTOM - PLOT_TOP) /
                          (double)(scale.top - scale.bottom);
}

// Takes four numbers every time; printf ignores those the format does not use, so callers pass 0
// for them. Text beyond 159 characters is cut off.
static void putf(OutputFile* page, const char* format, double a, double b, double c, double d) {
    char text[160];
    int length = snprintf(text, sizeof text, format, a, b, c, d);
    if (length > 0)
        put(page, text, (size_t)length < sizeof text ? (size_t)length : sizeof text - 1);
}

// The hours under every chart are the same: made once.
static const std::string& hourAxisText() {
    static std::string text;
    if (!text.empty())
        return text;
    char piece[160];
    for (int hour = 0; hour < HOURS_A_DAY; hour++) {
        snprintf(
            piece, sizeof piece,
            "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"11\">%02d</text>\n",
            PLOT_LEFT + (hour + 0.5) * SLOT_WIDTH, PLOT_BOTTOM + 16, hour);
        text += piece;
    }
    snprintf(piece, sizeof piece,
             "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\" font-size=\"11\">hour</text>\n",
             (PLOT_LEFT + PLOT_RIGHT) / 2, CHART_HEIGHT - 4);
    text += piece;
    return text;
}

static void writeAxes(OutputFile* page, const Scale& scale) {
    double zero = yOf(scale, 0);
    putf(page, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#444\"/>\n",
         PLOT_LEFT, zero, PLOT_RIGHT, zero);
    putf(page, "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#444\"/>\n",
         PLOT_LEFT, PLOT_TOP, PLOT_LEFT, PLOT_BOTTOM);
    const int64_t marks[] = {scale.top, 0, scale.bottom};
    for (int i = 0; i < 3; i++) {
        // Without negative values the lowest mark is zero itself, which has just been written.
        if (i == 2 && scale.bottom == 0)
            break;
        char label[32];
        snprintf(label, sizeof label, "%lld", (long long)marks[i]);
        putf(page, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\" font-size=\"11\">",
             PLOT_LEFT - 5, yOf(scale, marks[i]) + 4, 0, 0);
        putText(page, label);
        putText(page, "</text>\n");
    }
    putText(page, hourAxisText());
}

static void writeBar(OutputFile* page, const Scale& scale, int hour, const DaySeries& one,
                     int64_t from, int64_t to) {
    // The larger value has the smaller y, so sorting the ends keeps the height positive for bars
    // below zero too.
    double top = yOf(scale, from > to ? from : to);
    double bottom = yOf(scale, from > to ? to : from);
    putf(page, "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"",
         PLOT_LEFT + hour * SLOT_WIDTH + BAR_GAP, top, SLOT_WIDTH - 2 * BAR_GAP, bottom - top);
    putText(page, one.colour);
    char title[64];
    // The text begins by closing the fill attribute left open above. The modulo makes the last
    // hour read 23:00-00:00.
    snprintf(title, sizeof title, "\"><title>%02d:00-%02d:00", hour, (hour + 1) % HOURS_A_DAY);
    putText(page, title);
    if (!one.label.empty()) {
        putText(page, " ");
        putText(page, htmlTextOfUtf8(one.label));
    }
    putText(page, ": ");
    putNumber(page, one.net[hour]);
    putText(page, "</title></rect>\n");
}

void writeDayChart(OutputFile* page, const std::vector<DaySeries>& series) {
    Scale scale = scaleOf(series);
    putf(page,
         "<svg class=\"chart\" viewBox=\"0 0 %.0f %.0f\" width=\"%.0f\" height=\"%.0f\" "
         "role=\"img\">\n",
         CHART_WIDTH, CHART_HEIGHT, CHART_WIDTH, CHART_HEIGHT);
    for (int hour = 0; hour < HOURS_A_DAY; hour++) {
        int64_t above = 0, below = 0;
        for (const DaySeries& one : series) {
            int64_t net = one.net[hour];
            // A net of zero, as when cancels equal counts, would give a bar without height.
            if (!one.hasEvents[hour] || net == 0)
                continue;
            // A reference, so that adding the net below moves the right stack on: nets of 5, -2
            // and 3 are drawn from 0 to 5, 0 to -2 and 5 to 8.
            int64_t& base = net > 0 ? above : below;
            writeBar(page, scale, hour, one, base, base + net);
            base += net;
        }
    }
    // SVG paints in document order, so axes written last lie over the bars.
    writeAxes(page, scale);
    putText(page, "</svg>\n");
}
