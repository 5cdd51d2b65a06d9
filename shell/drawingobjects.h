// The display font and the background brush, made from the settings.
#pragma once

#include <windows.h>

HFONT createDisplayFont();
// The colour behind the digits and of the window: the alert colour while the alert is
// shown, else the chosen background.
COLORREF currentBackgroundColor();
// Makes a brush of colour the window class's background and deletes the one before.
void installBackgroundBrush(HWND window, COLORREF colour);
// Sets the display's colours on dc and returns the brush to paint its background with.
HBRUSH prepareDisplayColors(HDC dc);
