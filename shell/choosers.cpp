// The font and colour choosers, and the drawing objects made from the settings.
#include "shell/choosers.h"

#include <commdlg.h>
#include <string.h>

#include "prefs/preferences.h"
#include "shell/globals.h"

// Kept for the run: the next font dialog opens from what the last one left, and a
// custom colour made in one colour dialog is offered by the other.
LOGFONTA fontDialogLogFont;
COLORREF customColors[16];

// The font dialog reports a point size as a small character height; the display's
// digits are that much taller than the size chosen.
static const int DISPLAY_FONT_OFFSET = 420;

HFONT createDisplayFont() {
    // Underline, strike-out and the character set are fixed: the display shows digits.
    return CreateFontA(preferences.fontHeight, 0, 0, 0, preferences.fontWeight,
                       (DWORD)preferences.fontItalic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       preferences.fontFace);
}

void chooseDisplayFont() {
    strcpy(fontDialogLogFont.lfFaceName, preferences.fontFace);
    CHOOSEFONTA request = {};
    request.lStructSize = sizeof request;
    request.lpLogFont = &fontDialogLogFont;
    request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVECTORFONTS | CF_SCALABLEONLY |
                    CF_NOSTYLESEL | CF_NOSIZESEL;
    if (!ChooseFontA(&request))
        return;
    strcpy(preferences.fontFace, fontDialogLogFont.lfFaceName);
    preferences.fontHeight = fontDialogLogFont.lfHeight - DISPLAY_FONT_OFFSET;
    preferences.fontWeight = fontDialogLogFont.lfWeight;
    preferences.fontItalic = fontDialogLogFont.lfItalic;
}

static void chooseColor(unsigned int* colour) {
    CHOOSECOLORA request = {};
    request.lStructSize = sizeof request;
    request.rgbResult = *colour;
    request.lpCustColors = customColors;
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (ChooseColorA(&request))
        *colour = request.rgbResult;
}

void chooseTextColor() {
    chooseColor(&preferences.textColor);
}

void chooseBackgroundColor() {
    chooseColor(&preferences.backgroundColor);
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
    SetBkColor(dc, preferences.backgroundColor);
    SetTextColor(dc, preferences.textColor);
    return backgroundBrush;
}
