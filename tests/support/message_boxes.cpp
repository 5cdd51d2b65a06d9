#include "tests/support/message_boxes.h"

std::string windowText(HWND window) {
    char text[1024] = "";
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                        NULL);
    return text;
}

// A message box is a dialog with the box's text (0xFFFF) and icon (Wine's 1088,
// Windows' 20) controls; none of the program's own dialogs has such an icon.
static bool isMessageBox(HWND window) {
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    return strcmp(className, "#32770") == 0 && GetDlgItem(window, 0xFFFF) != NULL &&
           (GetDlgItem(window, 1088) != NULL || GetDlgItem(window, 20) != NULL);
}

struct DialogSearch {
    DWORD processId;
    bool messageBoxesOnly;
    const std::string* caption;
    std::vector<HWND> found;
};

static BOOL CALLBACK collectDialog(HWND window, LPARAM lParam) {
    DialogSearch* search = (DialogSearch*)lParam;
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (owner != search->processId || !IsWindowVisible(window) || strcmp(className, "#32770"))
        return TRUE;
    if (search->messageBoxesOnly ? isMessageBox(window) : windowText(window) == *search->caption)
        search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> messageBoxesOf(DWORD processId) {
    DialogSearch search = {processId, true, nullptr, {}};
    EnumWindows(collectDialog, (LPARAM)&search);
    return search.found;
}

std::vector<HWND> dialogsOf(DWORD processId, const std::string& caption) {
    DialogSearch search = {processId, false, &caption, {}};
    EnumWindows(collectDialog, (LPARAM)&search);
    return search.found;
}

MessageBoxAnswerer::MessageBoxAnswerer(DWORD processId, int button)
    : processId_(processId), button_(button), thread_([this] { watch(); }) {}

MessageBoxAnswerer::~MessageBoxAnswerer() {
    stop_ = true;
    thread_.join();
}

std::vector<SeenBox> MessageBoxAnswerer::seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void MessageBoxAnswerer::watch() {
    std::vector<HWND> answered;
    while (!stop_) {
        for (HWND box : messageBoxesOf(processId_)) {
            bool known = false;
            for (HWND old : answered)
                known = known || old == box;
            if (known)
                continue;
            SeenBox seen = {windowText(box), windowText(GetDlgItem(box, 0xFFFF))};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(seen);
            }
            answered.push_back(box);
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button_, BN_CLICKED), 0);
        }
        Sleep(20);
    }
}
