// Finding and closing the help viewer's windows.
#include "tests/e2e/help_viewer.h"

#include "tests/e2e/driver.h"

// Walks the top-level windows that carry the help title, keeps the visible ones, and closes them
// by posted WM_CLOSE, polling with fresh walks until none is left.
std::vector<HWND> helpViewers() {
    std::vector<HWND> found;
    for (HWND window = FindWindowExA(NULL, NULL, NULL, MORVICK_HELP_TITLE); window != NULL;
         window = FindWindowExA(NULL, window, NULL, MORVICK_HELP_TITLE))
        if (IsWindowVisible(window))
            found.push_back(window);
    return found;
}

void closeHelpViewers() {
    for (HWND viewer : helpViewers())
        PostMessageA(viewer, WM_CLOSE, 0, 0);
    waitUntil([] { return helpViewers().empty(); });
}
