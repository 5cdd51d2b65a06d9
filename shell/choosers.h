// The display font, the text and background colours, and their common dialogs.
#pragma once

#include <windows.h>

HFONT createDisplayFont();
void chooseDisplayFont();
void chooseTextColor();
void chooseBackgroundColor();
void installBackgroundBrush(HWND window, COLORREF colour);
HBRUSH prepareDisplayColors(HDC dc);
