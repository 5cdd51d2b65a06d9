// The main window's title. Each state worth the operator's eye adds a part after
// "Morvick - "; the title is made whole from all of them each time one changes.
#include "shell/windowtitle.h"

#include "log/programlog.h"
#include "res/messages.h"

enum { TITLE_SIZE = 128 };

static HWND titledWindow;

void initWindowTitle(HWND window) {
    titledWindow = window;
}

// Adds " - " and a part to the title.
static void addPart(char* title, const char* part) {
    lstrcatA(title, " - ");
    lstrcatA(title, part);
}

void updateWindowTitle() {
    char title[TITLE_SIZE] = "Morvick";
    char part[TITLE_SIZE];
    size_t waiting = waitingLogLines();
    if (waiting == 1)
        addPart(title, TITLE_LOG_LINE_WAITING);
    else if (waiting > 1) {
        wsprintfA(part, TITLE_LOG_LINES_WAITING, (unsigned long)waiting);
        addPart(title, part);
    }
    SetWindowTextA(titledWindow, title);
}

void showWaitingLogLines(size_t) {
    updateWindowTitle();
}
