// The drawing objects of the main window: the display font and the background brush.
#include "shell/drawingobjects.h"

#include "prefs/preferences.h"
#include "shell/globals.h"

HFONT createDisplayFont() {
    // Underline, strike-out and the character set are fixed: the display shows digits.
    return CreateFontA(preferences.fontHeight, 0, 0, 0, preferences.fontWeight,
                       (DWORD)preferences.fontItalic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       preferences.fontFace);
}

COLORREF currentBackgroundColor() {
    return alertShown ? preferences.alertColor : preferences.backgroundColor;
}

void installBackgroundBrush(HWND window, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    SetClassLongPtrA(window, GCLP_HBRBACKGROUND, (LONG_PTR)brush);
    // Before the first brush the class holds a system colour, which is no object.
    if (backgroundBrush != NULL)
        DeleteObject(backgroundBrush);
    backgroundBrush = brush;
}

HBRUSH prepareDisplayColors(HDC dc) {
    SetBkColor(dc, currentBackgroundColor());
    SetTextColor(dc, preferences.textColor);
    return backgroundBrush;
}
