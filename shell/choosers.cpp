// The font and colour choosers. They have no owner window, so the main window stays
// usable while one is open.
#include "shell/choosers.h"

#include <string.h>

#include "base/systemfunctions.h"
#include "dialogs/countingdialog.h"
#include "prefs/preferences.h"

// Kept for the run: the next font dialog opens from what the last one left, and a
// custom colour made in one colour dialog is offered by the other.
static LOGFONTA fontDialogLogFont;
static COLORREF customColors[16];

// The font dialog reports a point size as a small character height; the display's
// digits are that much taller than the size chosen.
static const int DISPLAY_FONT_OFFSET = 420;

void chooseDisplayFont() {
    strcpy(fontDialogLogFont.lfFaceName, preferences.fontFace);
    CHOOSEFONTA request = {};
    request.lStructSize = sizeof request;
    request.lpLogFont = &fontDialogLogFont;
    request.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_NOVECTORFONTS | CF_SCALABLEONLY |
                    CF_NOSTYLESEL | CF_NOSIZESEL;
    if (!callChooseFontA(&request))
        return;
    strcpy(preferences.fontFace, fontDialogLogFont.lfFaceName);
    preferences.fontHeight = fontDialogLogFont.lfHeight - DISPLAY_FONT_OFFSET;
    preferences.fontWeight = fontDialogLogFont.lfWeight;
    preferences.fontItalic = fontDialogLogFont.lfItalic;
}

void chooseColor(HWND owner, unsigned int* colour) {
    CHOOSECOLORA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.rgbResult = *colour;
    request.lpCustColors = customColors;
    request.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (callChooseColorA(&request))
        *colour = request.rgbResult;
}

void chooseTextColor() {
    chooseColor(NULL, &preferences.textColor);
}

void chooseBackgroundColor() {
    chooseColor(NULL, &preferences.backgroundColor);
}
