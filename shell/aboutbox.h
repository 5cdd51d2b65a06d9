// The About box and its button to the product's web page.
#pragma once

#include <windows.h>

// Also spelled in the About box template, in its note and its button.
#define PRODUCT_WEB_PAGE "https://www.morvick.org/"

INT_PTR CALLBACK aboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void openWebPage(HWND window);
