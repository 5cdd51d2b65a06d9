// The program's process-wide values, set at start-up and at main-window creation.
// appInstance is also declared by sound/playcue.h, as what start-up supplies to it.
#pragma once

#include <windows.h>

// Set at start-up
extern HINSTANCE appInstance; // the program's module: every resource is loaded from it
extern HICON appIcon;         // the class icon, also shown by the splash and About box
extern RECT workArea;         // the desktop work area; its right and bottom are the main
                              // window's size, read once and again at a change of scale
extern HWND mainWindowHandle; // null until the main window's creation has returned

// Made at main-window creation
extern HWND counterDisplay; // the read-only edit that shows the count

// The one live font of the counter display and the one background brush
extern HFONT displayFont;
extern HBRUSH backgroundBrush;
