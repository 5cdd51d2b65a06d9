// The font and colour choosers from the menu: a cancel keeps the settings, a choice is
// stored and shown.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

// Settings menu items, counted without the separators.
const int FONT_ITEM = 1;
const int TEXT_COLOR_ITEM = 2;
const int BACKGROUND_COLOR_ITEM = 3;

// The colour dialog's controls.
const int RED_FIELD = 706;
const int GREEN_FIELD = 707;
const int BLUE_FIELD = 708;
const int BASIC_COLORS = 720;
// The font dialog's face, style and size boxes, and the list and edit inside each.
const int FACE_BOX = 1136;
const int STYLE_BOX = 1137;
const int SIZE_BOX = 1138;
const int BOX_LIST = 1000;
const int BOX_EDIT = 1001;

// Read without opening the file, so that the program can always replace it meanwhile.
FILETIME lastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Dates a file back to 2001, so that any rewrite shows.
void backdate(const std::string& path) {
    SYSTEMTIME old = {2001, 1, 1, 1, 0, 0, 0, 0};
    FILETIME time;
    SystemTimeToFileTime(&old, &time);
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                              OPEN_EXISTING, 0, NULL);
    SetFileTime(file, NULL, NULL, &time);
    CloseHandle(file);
}

bool rewrittenSince(const std::string& path, const FILETIME& before) {
    FILETIME now = lastWrite(path);
    return CompareFileTime(&now, &before) != 0;
}

// The colour the colour dialog shows in its red, green and blue fields.
COLORREF shownColour(HWND dialog) {
    auto field = [dialog](int id) { return atoi(windowText(GetDlgItem(dialog, id)).c_str()); };
    return RGB(field(RED_FIELD), field(GREEN_FIELD), field(BLUE_FIELD));
}

// Clicks a cell of the 8 x 6 grid of basic colours and waits for the dialog to show it.
COLORREF chooseBasicColour(HWND dialog, int row, int column) {
    COLORREF before = shownColour(dialog);
    RECT grid;
    GetWindowRect(GetDlgItem(dialog, BASIC_COLORS), &grid);
    int cellWidth = (grid.right - grid.left) / 8;
    int cellHeight = (grid.bottom - grid.top) / 6;
    // Each cell leaves a gap of a few pixels at its right and bottom.
    clickAt({grid.left + column * cellWidth + cellWidth / 3,
             grid.top + row * cellHeight + cellHeight / 3});
    // The dialog fills its three fields one after the other: wait until they settle.
    COLORREF shown = before;
    waitUntil([&] {
        COLORREF now = shownColour(dialog);
        bool settled = now != before && now == shown;
        shown = now;
        if (!settled)
            Sleep(100);
        return settled;
    });
    return shown;
}

void closeWith(HWND dialog, int button) {
    clickOn(GetDlgItem(dialog, button));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(dialog); })) << "the chooser stays open";
}

// The display's part of the client area.
RECT displayArea(Morvick& morvick) {
    return rectIn(morvick.display, morvick.window);
}

} // namespace

TEST(Appearance, CancelledChoosersRewriteTheSameSettings) {
    std::string preferences = quickPreferences({{TEXT_COLOR, "255"}, {BACKGROUND_COLOR, "65280"}});
    prepareDataFolder(preferences);
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    struct Chooser {
        const char* name;
        int item;
        const char* caption;
    } choosers[] = {
        {"Font...", FONT_ITEM, "Font"},
        {"Text Color...", TEXT_COLOR_ITEM, "Color"},
        {"Background Color...", BACKGROUND_COLOR_ITEM, "Color"},
    };
    for (const Chooser& chooser : choosers) {
        SCOPED_TRACE(chooser.name);
        backdate(preferencesPath());
        FILETIME before = lastWrite(preferencesPath());
        ASSERT_TRUE(morvick.chooseMenu(1, chooser.item)) << "the menu did not open";
        HWND dialog = waitForDialog(morvick.processId(), chooser.caption);
        ASSERT_NE(dialog, (HWND)NULL);
        closeWith(dialog, IDCANCEL);
        EXPECT_TRUE(waitUntil([&] { return rewrittenSince(preferencesPath(), before); }));
        EXPECT_EQ(readWholeFile(preferencesPath()), preferences);
        ASSERT_TRUE(morvick.bringToFront());
    }
}

TEST(Appearance, AChosenBackgroundColourIsStoredAndPainted) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    ASSERT_TRUE(morvick.chooseMenu(1, BACKGROUND_COLOR_ITEM)) << "the menu did not open";
    HWND dialog = waitForDialog(morvick.processId(), "Color");
    ASSERT_NE(dialog, (HWND)NULL);
    COLORREF chosen = chooseBasicColour(dialog, 2, 3);
    ASSERT_NE(chosen, RGB(255, 255, 255)) << "the click chose no colour";
    closeWith(dialog, IDOK);

    EXPECT_TRUE(
        waitUntil([&] { return storedPreference(BACKGROUND_COLOR) == std::to_string(chosen); }));
    // Below the menu and left of the buttons, and beside the digits in the display.
    RECT display = displayArea(morvick);
    EXPECT_TRUE(waitUntil([&] { return pixelAt(morvick.window, {10, 30}) == chosen; }));
    EXPECT_EQ(pixelAt(morvick.window, {20, display.top + 20}), chosen);
    EXPECT_EQ(countPixels(morvick.window, display, RGB(255, 255, 255)), 0);
}

TEST(Appearance, AChosenTextColourDrawsTheDigitsOnceTheWindowIsActiveAgain) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    RECT display = displayArea(morvick);
    ASSERT_GT(countPixels(morvick.window, display, RGB(0, 0, 0)), 0) << "no black digits";

    ASSERT_TRUE(morvick.chooseMenu(1, TEXT_COLOR_ITEM)) << "the menu did not open";
    HWND dialog = waitForDialog(morvick.processId(), "Color");
    ASSERT_NE(dialog, (HWND)NULL);
    COLORREF chosen = chooseBasicColour(dialog, 2, 3);
    ASSERT_NE(chosen, RGB(0, 0, 0)) << "the click chose no colour";
    closeWith(dialog, IDOK);
    EXPECT_TRUE(waitUntil([&] { return storedPreference(TEXT_COLOR) == std::to_string(chosen); }));

    OtherWindow other;
    ASSERT_TRUE(other.activate());
    // The program learns of the switch a moment later; a click before that is lost.
    ASSERT_TRUE(waitUntil([&] { return !morvick.active(); }));
    ASSERT_TRUE(morvick.clickToActivate());
    EXPECT_TRUE(waitUntil([&] { return countPixels(morvick.window, display, chosen) > 0; }))
        << "the digits are not drawn in the chosen colour";
    EXPECT_EQ(countPixels(morvick.window, display, RGB(0, 0, 0)), 0);
}

TEST(Appearance, AChosenFontIsStoredWithTheDisplaysHeight) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    ASSERT_TRUE(morvick.chooseMenu(1, FONT_ITEM)) << "the menu did not open";
    HWND dialog = waitForDialog(morvick.processId(), "Font");
    ASSERT_NE(dialog, (HWND)NULL);
    HWND faces = GetDlgItem(GetDlgItem(dialog, FACE_BOX), BOX_LIST);
    HWND face = GetDlgItem(GetDlgItem(dialog, FACE_BOX), BOX_EDIT);

    // A face in the list other than the one selected, clicked as the operator would.
    int count = (int)SendMessageA(faces, LB_GETCOUNT, 0, 0);
    int selected = (int)SendMessageA(faces, LB_GETCURSEL, 0, 0);
    int top = (int)SendMessageA(faces, LB_GETTOPINDEX, 0, 0);
    ASSERT_GE(count, 2) << "the font list offers no other face";
    int wanted = selected == top ? top + 1 : top;
    RECT item = {};
    SendMessageA(faces, LB_GETITEMRECT, wanted, (LPARAM)&item);
    std::string before = windowText(face);
    POINT centre = {(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(faces, &centre);
    clickAt(centre);
    ASSERT_TRUE(waitUntil([&] { return windowText(face) != before; }));
    std::string chosenFace = windowText(face);
    int points = atoi(windowText(GetDlgItem(GetDlgItem(dialog, SIZE_BOX), BOX_EDIT)).c_str());
    std::string style = windowText(GetDlgItem(GetDlgItem(dialog, STYLE_BOX), BOX_EDIT));
    closeWith(dialog, IDOK);

    EXPECT_TRUE(waitUntil([&] { return storedPreference(FONT_FACE) == chosenFace; }));
    // The dialog's height for the size, in pixels, as a character height.
    HDC screen = GetDC(NULL);
    int lfHeight = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(NULL, screen);
    EXPECT_EQ(storedPreference(FONT_HEIGHT), std::to_string(lfHeight - 420));
    EXPECT_EQ(storedPreference(FONT_WEIGHT),
              style.find("Bold") != std::string::npos ? "700" : "400");
}
