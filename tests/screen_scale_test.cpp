// The layout's sizes at a screen's DPI, and the defaults a first start writes there.
#include <gtest/gtest.h>

#include <cstring>

#include "base/dpi.h"
#include "prefs/preferences.h"

TEST(ScaleToDpi, RoundsToTheNearestPixelAndKeepsEverySizeAt96) {
    const struct {
        // Halves round away from zero in both directions: 90 at 120 DPI is 90 * 120 / 96 = 112.5
        // and gives 113, while -45 at 144 DPI is -67.5 and gives -68. Below 96 DPI a single pixel
        // must survive: 1 at 72 DPI is 0.75 and gives 1.
        int pixels, dpi, scaled;
    } rows[] = {
        {80, 96, 80},   {40, 96, 40},     {90, 96, 90},    {270, 96, 270},
        {-1, 96, -1},   {80, 120, 100},   {90, 120, 113},  {45, 120, 56},
        {80, 144, 120}, {45, 144, 68},    {560, 144, 840}, {-45, 144, -68},
        {80, 192, 160}, {500, 192, 1000}, {1, 72, 1},      {0, 192, 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(scaleToDpi(row.pixels, row.dpi), row.scaled)
            << row.pixels << " at " << row.dpi << " DPI";
    }
}

TEST(ScalePixelSizes, ScalesThePositionsAndTheFontHeightOnly) {
    Preferences prefs;
    setDefaultPreferences(&prefs);
    Preferences expected = prefs;
    scalePixelSizes(&prefs, 192);
    expected.buttonsLeft = 1020;
    expected.buttonsTop = 20;
    expected.counterTop = 100;
    expected.fontHeight = 1000;
    // Comparing the whole struct also catches a change to any field not listed above, such as one
    // that isn't a pixel size.
    EXPECT_EQ(memcmp(&prefs, &expected, sizeof prefs), 0);

    Preferences same;
    setDefaultPreferences(&same);
    Preferences defaults = same;
    scalePixelSizes(&same, BASE_DPI);
    EXPECT_EQ(memcmp(&same, &defaults, sizeof same), 0) << "changed at 96 DPI";
}
