// The startup screen, the About box and help.
#pragma once

#include <windows.h>

// Also spelled in the About box template, in its note and its button.
#define PRODUCT_WEB_PAGE "https://www.morvick.org/"

INT_PTR CALLBACK splashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void openWebPage(HWND window);
void openHelpFile(HWND window);
