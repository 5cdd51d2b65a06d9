// The main window's title. Each state worth the operator's eye adds a part after
// "Morvick - "; the title is made whole from all of them each time one changes.
#include "shell/windowtitle.h"

#include "log/programlog.h"
#include "prefs/preferences.h"
#include "res/messages.h"
#include "shell/globals.h"

enum { TITLE_SIZE = 128 };

// Drawing a new caption costs more than a count itself; in a burst of counts the title
// follows at most this often, and shows the last change when the burst is over.
static const DWORD TITLE_INTERVAL_MS = 250;

static HWND titledWindow;
static DWORD titleShownAt;
static bool titleShownOnce;
// The one-shot timer of a change not shown yet, or 0.
static UINT_PTR titleTimer;

static void showWaitingChange(size_t count);

void initWindowTitle(HWND window) {
    titledWindow = window;
    showWaitingLogLines = showWaitingChange;
}

// Adds " - " and a part to the title.
static void addPart(char* title, const char* part) {
    lstrcatA(title, " - ");
    lstrcatA(title, part);
}

void updateWindowTitle() {
    char title[TITLE_SIZE] = "Morvick";
    char part[TITLE_SIZE];
    if (alertShown) {
        wsprintfA(part, TITLE_LIMIT_REACHED, preferences.alertAt);
        addPart(title, part);
    }
    size_t waiting = waitingLogLines();
    if (waiting == 1)
        addPart(title, TITLE_LOG_LINE_WAITING);
    else if (waiting > 1) {
        wsprintfA(part, TITLE_LOG_LINES_WAITING, (unsigned long)waiting);
        addPart(title, part);
    }
    SetWindowTextA(titledWindow, title);
    titleShownAt = GetTickCount();
    titleShownOnce = true;
}

static void CALLBACK showLateTitle(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(NULL, titleTimer);
    titleTimer = 0;
    updateWindowTitle();
}

static void showWaitingChange(size_t) {
    if (titleTimer != 0)
        return;
    if (!titleShownOnce || GetTickCount() - titleShownAt >= TITLE_INTERVAL_MS) {
        updateWindowTitle();
        return;
    }
    titleTimer = SetTimer(NULL, 0, TITLE_INTERVAL_MS, showLateTitle);
    // Without a timer the change shows now.
    if (titleTimer == 0)
        updateWindowTitle();
}
