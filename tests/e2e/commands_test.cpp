// The menu's commands and their keys reach their dialogs, and the dialogs close with
// OK alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e/driver.h"
#include "tests/e2e/help_viewer.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

struct Command {
    const char* name;
    std::function<void(Morvick&)> give;
};

Command key(const char* name, WORD key) {
    return {name, [key](Morvick&) { pressKey(key); }};
}

Command menu(const char* name, int menu, int item) {
    return {name, [menu, item](Morvick& morvick) { ASSERT_TRUE(morvick.chooseMenu(menu, item)); }};
}

// Esc leaves the dialog open; a click on OK closes it. Preferences' OK may first say
// that it cut a position to its limit (the default buttons' top is above the limit
// under Xvfb's screen); that box is answered.
void expectClosesWithOkOnly(HWND dialog) {
    pressKey(VK_ESCAPE);
    settle();
    EXPECT_TRUE(IsWindowVisible(dialog)) << "Esc closed the dialog";
    DWORD processId = 0;
    GetWindowThreadProcessId(dialog, &processId);
    MessageBoxAnswerer answerer(processId);
    clickOn(GetDlgItem(dialog, IDOK));
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(dialog); })) << "OK did not close the dialog";
}

// The message boxes the program shows after a command: the expected number of them,
// then any more that follow within a second; or those within two seconds if none is.
std::vector<SeenBox> boxesAfter(Morvick& morvick, const Command& command, size_t expected) {
    MessageBoxAnswerer answerer(morvick.processId());
    command.give(morvick);
    if (expected > 0)
        waitUntil([&] { return answerer.seen().size() >= expected; });
    Sleep(expected > 0 ? 1000 : 2000);
    return answerer.seen();
}

// The help file that the build puts beside the program, moved out of the way for a case
// and put back however the case ends.
class HelpFileAside {
  public:
    explicit HelpFileAside(const std::string& path) : path_(path), aside_(path + ".aside") {
        moved_ = MoveFileExA(path_.c_str(), aside_.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }
    ~HelpFileAside() {
        if (moved_)
            MoveFileExA(aside_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }

  private:
    std::string path_;
    std::string aside_;
    bool moved_ = false;
};

} // namespace

TEST(Commands, MenuItemsAndKeysOpenTheirDialogs) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    struct Case {
        Command command;
        const char* caption;
    } cases[] = {
        {key("F3", VK_F3), "View Program Log"},
        {menu("Settings > View Program Log", 1, 0), "View Program Log"},
        {key("F2", VK_F2), "Preferences"},
        {menu("Settings > Preferences...", 1, 4), "Preferences"},
        {menu("Help > About...", 2, 1), "About this program"},
        {{"Help > About... from a click on Help",
          [](Morvick& morvick) {
              ASSERT_NE(morvick.clickMenuTitle(2), (HWND)NULL) << "the Help menu did not open";
              // An open menu with no item selected: the first Down selects the first item.
              pressKey(VK_DOWN);
              pressKey(VK_DOWN);
              pressKey(VK_RETURN);
          }},
         "About this program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.name);
        c.command.give(morvick);
        HWND dialog = waitForDialog(morvick.processId(), c.caption);
        ASSERT_NE(dialog, (HWND)NULL) << "no dialog " << c.caption;
        expectClosesWithOkOnly(dialog);
        ASSERT_TRUE(morvick.bringToFront());
    }
    // Every dialog was closed, so the counting keys reach the main window again.
    ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    EXPECT_EQ(morvick.displayText(), "1");
}

TEST(Commands, TheWebPageButtonFailsCleanlyAndTheAboutBoxStaysOpen) {
    prepareDataFolder(quickPreferences());
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    ASSERT_TRUE(morvick.chooseMenu(2, 1)) << "the menu did not open";
    HWND about = waitForDialog(morvick.processId(), "About this program");
    ASSERT_NE(about, (HWND)NULL);
    Command visit = {"Visit", [about](Morvick&) { clickOn(GetDlgItem(about, IDC_WEBPAGE)); }};
    // Wine hands the address to its browser launcher, which finds no browser here and
    // reports nothing; where the shell fails, the program says so.
    for (const SeenBox& box : boxesAfter(morvick, visit, 0)) {
        EXPECT_EQ(box.caption, "Unable to connect to website!");
        EXPECT_EQ(box.text, "Are you online now?");
    }
    EXPECT_TRUE(IsWindowVisible(about));
    expectClosesWithOkOnly(about);
}

TEST(Commands, HelpNeedsItsFileBesideTheProgram) {
    prepareDataFolder(quickPreferences());
    std::string helpFile = programFolder() + "\\morvickhelp.chm";
    HelpFileAside aside(helpFile);
    ASSERT_FALSE(fileExists(helpFile));
    // A help file planted in the folder the program was started from is never opened.
    char here[MAX_PATH];
    GetCurrentDirectoryA(sizeof here, here);
    ASSERT_NE(std::string(here), programFolder());
    ScratchFile planted(std::string(here) + "\\morvickhelp.chm", "ITSF");
    Morvick morvick;
    morvick.currentFolder = here;
    ASSERT_TRUE(morvick.launch());
    for (const Command& command : {key("F1", VK_F1), menu("Help > Contents", 2, 0)}) {
        SCOPED_TRACE(command.name);
        std::vector<SeenBox> seen = boxesAfter(morvick, command, 1);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, "Error!");
        EXPECT_EQ(seen[0].text, "Unable to open the program's help file");
        ASSERT_TRUE(morvick.bringToFront());
    }

    // Any file of that name will do: the shell opens it, and no error shows.
    ScratchFile help(helpFile, "ITSF");
    for (const Command& command : {key("F1", VK_F1), menu("Help > Contents", 2, 0)}) {
        SCOPED_TRACE(command.name + std::string(" with the help file"));
        EXPECT_TRUE(boxesAfter(morvick, command, 0).empty());
        ASSERT_TRUE(morvick.bringToFront());
    }
}

TEST(Commands, F1AndHelpContentsOpenTheHelpFileInTheHelpViewer) {
    ASSERT_TRUE(fileExists(programFolder() + "\\morvickhelp.chm")) << "the build puts it there";
    prepareDataFolder(quickPreferences());
    closeHelpViewers();
    Morvick morvick;
    ASSERT_TRUE(morvick.launch());
    for (const Command& command : {key("F1", VK_F1), menu("Help > Contents", 2, 0)}) {
        SCOPED_TRACE(command.name);
        // The viewer draws no page under Wine (it has no HTML engine there); its window,
        // titled as the help file, shows that the file was found and opened.
        MessageBoxAnswerer answerer(morvick.processId());
        command.give(morvick);
        EXPECT_TRUE(waitUntil([] { return helpViewers().size() == 1; }))
            << "no help viewer titled " << MORVICK_HELP_TITLE;
        Sleep(1000);
        EXPECT_TRUE(answerer.seen().empty()) << answerer.seen()[0].text;
        closeHelpViewers();
        EXPECT_TRUE(helpViewers().empty()) << "the help viewer did not close";
        ASSERT_TRUE(morvick.bringToFront());
    }
    EXPECT_TRUE(morvick.running());
}
