// help_pictures FOLDER: starts the real morvick.exe and saves pictures of the startup
// screen, the counting screen and every dialog into FOLDER as BMP files, for the help
// file and the README (tools/help-pictures.sh turns them into PNG files). Exits 1,
// naming the picture, when one could not be taken.
#include <windows.h>

#include <cstdio>
#include <string>

#include "res/resource.h"
#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/preferences_text.h"

namespace {

std::string folder;

bool save(HWND window, const char* name) {
    if (window == NULL) {
        std::fprintf(stderr, "help_pictures: no window for %s\n", name);
        return false;
    }
    // Let the window finish painting after it came up.
    Sleep(700);
    if (!saveScreenshot(window, folder + "\\" + name + ".bmp")) {
        std::fprintf(stderr, "help_pictures: cannot save %s\n", name);
        return false;
    }
    return true;
}

// Opens a dialog through its menu command, pictures it and cancels it.
bool pictureDialog(Morvick& morvick, int command, const char* caption, const char* name) {
    PostMessageA(morvick.window, WM_COMMAND, command, 0);
    HWND dialog = waitForDialog(morvick.processId(), caption);
    bool saved = save(dialog, name);
    if (dialog != NULL) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        waitUntil([&] { return !IsWindow(dialog); });
    }
    return saved && morvick.bringToFront();
}

bool pictureStartupScreen() {
    prepareDataFolder(preferencesWith({}));
    Morvick morvick;
    if (!morvick.start())
        return false;
    bool saved = save(waitForDialog(morvick.processId(), ""), "startup");
    if (!morvick.waitForMainWindow())
        return false;
    morvick.close();
    return saved && morvick.waitForExit() == 0;
}

bool pictureCountingScreenAndDialogs() {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    if (!morvick.launch())
        return false;
    for (int i = 0; i < 27; i++)
        if (!morvick.pressAndWaitForDisplay(VK_UP))
            return false;
    bool saved = save(morvick.window, "counting") &&
                 pictureDialog(morvick, IDM_PREFERENCES, "Preferences", "preferences") &&
                 pictureDialog(morvick, IDM_VIEWLOG, "View Program Log", "logviewer") &&
                 pictureDialog(morvick, IDM_ABOUT, "About this program", "about") &&
                 pictureDialog(morvick, IDM_FONT, "Font", "font") &&
                 pictureDialog(morvick, IDM_TEXTCOLOR, "Color", "colour");
    morvick.close();
    return saved && morvick.waitForExit() == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_pictures FOLDER\n");
        return 2;
    }
    folder = argv[1];
    return pictureStartupScreen() && pictureCountingScreenAndDialogs() ? 0 : 1;
}
