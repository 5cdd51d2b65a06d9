// The program's process-wide values: see shell/globals.h.
#include "shell/globals.h"

HINSTANCE appInstance;
HICON appIcon;
HACCEL accelTable;
RECT workArea;
HWND mainWindowHandle;

HWND counterDisplay;
HWND countButton;
HWND cancelButton;
HWND resetButton;
int countButtonX;
int cancelButtonX;
int resetButtonX;

HFONT displayFont;
HBRUSH backgroundBrush;
