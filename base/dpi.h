// The screen's scale: the layout's fixed pixel sizes are for 96 DPI (100%) and grow
// with the DPI of the screen the main window is on.
#pragma once

enum {
    BASE_DPI = 96, // the DPI the fixed sizes are drawn for
};

// The DPI of the main window's screen: BASE_DPI until the window shell reads it at the
// main window's creation, and again whenever the window moves to a screen of another
// scale.
extern int windowDpi;

// A size of pixels at BASE_DPI at another DPI, rounded to the nearest pixel (halves
// away from zero, as MulDiv rounds). At BASE_DPI every size stays as it is.
int scaleToDpi(int pixels, int dpi);
