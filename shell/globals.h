// The program's process-wide values, set at start-up and at main-window creation.
#pragma once

#include <windows.h>

// Set at start-up
extern HINSTANCE appInstance; // the program's module: every resource is loaded from it
extern HICON appIcon;         // the class icon, also shown by the splash and About box
extern HACCEL accelTable;     // the program's keys; only the message loop uses it
extern RECT workArea;         // the desktop work area, read once
extern HWND mainWindowHandle; // null until the main window's creation has returned

// The main window's controls and layout
enum { BUTTON_WIDTH = 80, BUTTON_HEIGHT = 40, BUTTON_STEP = 90 };
extern HWND counterDisplay;
extern HWND countButton;
extern HWND cancelButton;
extern HWND resetButton;
extern int countButtonX;
extern int cancelButtonX;
extern int resetButtonX;

// The one live font of the counter display and the one background brush
extern HFONT displayFont;
extern HBRUSH backgroundBrush;
