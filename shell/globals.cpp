// The program's process-wide values: see shell/globals.h.
#include "shell/globals.h"

HINSTANCE appInstance;
HICON appIcon;
RECT workArea;
HWND mainWindowHandle;

HWND counterDisplay;

bool alertShown;

HFONT displayFont;
HBRUSH backgroundBrush;
