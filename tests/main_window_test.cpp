// The main window in this process: its drawing objects through the appearance
// commands, nested ones included, and what a failed save inside one leaves.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/apppaths.h"
#include "prefs/preferences.h"
#include "res/resource.h"
#include "shell/globals.h"
#include "shell/mainwindow.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"
#include "tests/support/preferences_text.h"

// No startup screen and no sounds: the window is made at once and quietly.
static const std::string NO_SPLASH_FILE = quickPreferences(
    {{COUNT_SOUND_ENABLED, "0"}, {CANCEL_SOUND_ENABLED, "0"}, {RESET_SOUND_ENABLED, "0"}});

// Runs steps from a thread of its own against this process's dialogs: each step waits
// for a dialog with its caption, then acts on it.
struct DialogStep {
    std::string caption;
    std::function<void(HWND)> act;
    bool closesTheDialog = true;
};

class DialogScript {
  public:
    explicit DialogScript(std::vector<DialogStep> steps)
        : steps_(std::move(steps)), thread_([this] { run(); }) {}
    ~DialogScript() {
        thread_.join();
    }
    int stepsDone() const {
        return done_;
    }

  private:
    void run() {
        for (const DialogStep& step : steps_) {
            HWND dialog = NULL;
            for (int tries = 0; tries < 500 && dialog == NULL; tries++) {
                std::vector<HWND> found = dialogsOf(GetCurrentProcessId(), step.caption);
                if (found.empty())
                    Sleep(20);
                else
                    dialog = found[0];
            }
            if (dialog == NULL)
                return;
            step.act(dialog);
            // Let the dialog go before looking for the next one of the same caption.
            for (int tries = 0;
                 step.closesTheDialog && tries < 500 && IsWindow(dialog) && IsWindowVisible(dialog);
                 tries++)
                Sleep(10);
            done_++;
        }
    }
    std::vector<DialogStep> steps_;
    std::atomic<int> done_{0};
    std::thread thread_;
};

static void press(HWND dialog, int button) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

static DialogStep cancel(const char* caption) {
    return {caption, [](HWND dialog) { press(dialog, IDCANCEL); }};
}

static void pumpMessages() {
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

static bool isLive(HGDIOBJ object, DWORD type) {
    return object != NULL && GetObjectType(object) == type;
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        removeDataFolder();
        CreateDirectoryA(dataFolder().c_str(), NULL);
        writeWholeFile(dataFolder() + "\\morvick.cfg", NO_SPLASH_FILE);
        preferences = {};
        appPaths = {};
        appInstance = GetModuleHandleA(NULL);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
        ASSERT_TRUE(registerMainWindowClass());
        mainWindowHandle =
            CreateWindowExA(0, MAIN_WINDOW_CLASS, "Morvick",
                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                            workArea.right, workArea.bottom, NULL, NULL, appInstance, NULL);
        ASSERT_NE(mainWindowHandle, nullptr);
        ShowWindow(mainWindowHandle, SW_SHOW);
        pumpMessages();
    }
    void TearDown() override {
        if (IsWindow(mainWindowHandle))
            DestroyWindow(mainWindowHandle);
        pumpMessages();
        UnregisterClassA(MAIN_WINDOW_CLASS, appInstance);
        removeDataFolder();
    }
    void command(int id) {
        SendMessageA(mainWindowHandle, WM_COMMAND, id, 0);
        pumpMessages();
    }
    std::string preferencesFile() {
        return readWholeFile(dataFolder() + "\\morvick.cfg");
    }
};

TEST_F(MainWindowTest, CreationMakesOneFontAndOneBrushOfTheBackgroundColour) {
    EXPECT_TRUE(isLive(displayFont, OBJ_FONT));
    ASSERT_TRUE(isLive(backgroundBrush, OBJ_BRUSH));
    LOGBRUSH brush;
    GetObjectA(backgroundBrush, sizeof brush, &brush);
    EXPECT_EQ(brush.lbColor, 0xFFFFFFu);
    EXPECT_EQ(GetClassLongPtrA(mainWindowHandle, GCLP_HBRBACKGROUND), (LONG_PTR)backgroundBrush);
    EXPECT_EQ((HFONT)SendMessageA(counterDisplay, WM_GETFONT, 0, 0), displayFont);
}

TEST_F(MainWindowTest, CancelledChoosersReplaceTheObjectsAndRewriteTheSameFile) {
    struct Row {
        int command;
        const char* caption;
    };
    const Row rows[] = {{IDM_FONT, "Font"}, {IDM_TEXTCOLOR, "Color"}, {IDM_BKCOLOR, "Color"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        HFONT oldFont = displayFont;
        HBRUSH oldBrush = backgroundBrush;
        DeleteFileA((dataFolder() + "\\morvick.cfg").c_str());
        {
            DialogScript script({cancel(row.caption)});
            command(row.command);
            EXPECT_EQ(script.stepsDone(), 1);
        }
        EXPECT_EQ(preferencesFile(), NO_SPLASH_FILE);
        EXPECT_TRUE(isLive(displayFont, OBJ_FONT));
        EXPECT_TRUE(isLive(backgroundBrush, OBJ_BRUSH));
        // The brush is re-made at every activation change, the font only by its command.
        EXPECT_FALSE(isLive(oldBrush, OBJ_BRUSH));
        if (row.command == IDM_FONT)
            EXPECT_FALSE(isLive(oldFont, OBJ_FONT));
        else
            EXPECT_EQ(displayFont, oldFont);
    }
}

TEST_F(MainWindowTest, ACommandNestedInAnOpenChooserStillLeavesOneFontAndOneBrush) {
    HFONT oldFont = displayFont;
    HBRUSH oldBrush = backgroundBrush;
    {
        // The font dialog has no owner, so the main window takes a command meanwhile.
        DialogScript script(
            {{"Font", [](HWND) { PostMessageA(mainWindowHandle, WM_COMMAND, IDM_BKCOLOR, 0); }},
             cancel("Color"),
             cancel("Font")});
        command(IDM_FONT);
        EXPECT_EQ(script.stepsDone(), 3);
    }
    EXPECT_FALSE(isLive(oldFont, OBJ_FONT));
    EXPECT_FALSE(isLive(oldBrush, OBJ_BRUSH));
    EXPECT_TRUE(isLive(displayFont, OBJ_FONT));
    EXPECT_TRUE(isLive(backgroundBrush, OBJ_BRUSH));
    EXPECT_EQ(GetClassLongPtrA(mainWindowHandle, GCLP_HBRBACKGROUND), (LONG_PTR)backgroundBrush);
}

TEST_F(MainWindowTest, AFontChosenWhenTheFileCannotBeWrittenStaysForTheRun) {
    MessageBoxAnswerer answerer;
    {
        HeldFile held(dataFolder() + "\\morvick.cfg");
        ASSERT_TRUE(held.held());
        DialogScript script({{"Font", [](HWND dialog) { press(dialog, IDOK); }}});
        command(IDM_FONT);
        EXPECT_EQ(script.stepsDone(), 1);
    }
    // The dialog reports a size as a small negative height; the display is 420 taller.
    EXPECT_LT(preferences.fontHeight, -420);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, "Cannot write to user preferences file!");
    EXPECT_EQ(preferencesFile(), NO_SPLASH_FILE);
}

TEST_F(MainWindowTest, DestructionEndsTheSessionAndDeletesBothObjects) {
    HFONT font = displayFont;
    HBRUSH brush = backgroundBrush;
    DestroyWindow(mainWindowHandle);
    EXPECT_FALSE(isLive(font, OBJ_FONT));
    EXPECT_FALSE(isLive(brush, OBJ_BRUSH));
    std::string log = readWholeFile(dataFolder() + "\\morvicklog.txt");
    ASSERT_GE(log.size(), 15u);
    EXPECT_EQ(log.substr(log.size() - 15), " - Session End\n");
    MSG message;
    EXPECT_TRUE(PeekMessageA(&message, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Wine sends no WM_DPICHANGED (it has one scale for every screen), so the message is
// sent here as Windows sends it when the window is moved to a screen of 200%: the new
// DPI and the rectangle Windows suggests on that screen.
TEST_F(MainWindowTest, AChangeOfScaleTakesTheScreensWorkAreaAndLaysTheButtonsOutAgain) {
    const std::string file = preferencesFile();
    RECT screen;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &screen, 0);
    RECT suggested = {screen.left + 10, screen.top + 10, screen.left + 400, screen.top + 300};
    SendMessageA(mainWindowHandle, WM_DPICHANGED, MAKEWPARAM(192, 192), (LPARAM)&suggested);
    pumpMessages();

    RECT window;
    GetWindowRect(mainWindowHandle, &window);
    EXPECT_EQ(window.left, screen.left);
    EXPECT_EQ(window.top, screen.top);
    EXPECT_EQ(window.right, screen.right) << "not the work area's width";
    EXPECT_EQ(window.bottom, screen.bottom) << "not the work area's height";
    const int ids[] = {IDC_COUNT, IDC_CANCEL, IDC_RESET};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE("button " + std::to_string(i));
        HWND button = GetDlgItem(mainWindowHandle, ids[i]);
        RECT rect;
        GetWindowRect(button, &rect);
        MapWindowPoints(NULL, mainWindowHandle, (POINT*)&rect, 2);
        EXPECT_EQ(rect.left, 510 + 180 * i) << "the file's position, with the step scaled";
        EXPECT_EQ(rect.top, 10);
        EXPECT_EQ(rect.right - rect.left, 160);
        EXPECT_EQ(rect.bottom - rect.top, 80);
    }
    EXPECT_EQ(preferencesFile(), file) << "the file keeps its pixels";

    // And back to 100%: the buttons as they were.
    SendMessageA(mainWindowHandle, WM_DPICHANGED, MAKEWPARAM(96, 96), (LPARAM)&suggested);
    RECT count;
    GetWindowRect(GetDlgItem(mainWindowHandle, IDC_COUNT), &count);
    EXPECT_EQ(count.right - count.left, 80);
    EXPECT_EQ(count.bottom - count.top, 40);
}
