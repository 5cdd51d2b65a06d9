// A user whose profile folder has letters outside the system's code page: the data
// folder is found and made, and both files and the viewer work. Run by the
// cyrillic_profile test in a prefix of its own whose user is "Дмитрий".
#include <gtest/gtest.h>

#include <shlobj.h>
#include <stdio.h>

#include "res/resource.h"
#include "tests/e2e/dialog_helpers.h"
#include "tests/e2e/driver.h"
#include "tests/support/message_boxes.h"

namespace {

// Uses the wide call because an ANSI path cannot carry letters outside the code page. TRUE has the
// system create the application data folder if it is missing.
std::wstring wideDataFolder() {
    wchar_t path[MAX_PATH] = L"";
    SHGetSpecialFolderPathW(NULL, path, CSIDL_APPDATA, TRUE);
    return std::wstring(path) + L"\\morvick";
}

// A file that cannot be opened reads as empty, so a caller can poll for one that does not exist
// yet.
std::string readWide(const std::wstring& path) {
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr)
        return bytes;
    char block[4096];
    for (size_t got; (got = fread(block, 1, sizeof block, file)) > 0;)
        bytes.append(block, got);
    fclose(file);
    return bytes;
}

// Cuts the 19-character timestamp, leaving " - Count 1" for instance. A line too short to have
// text after it is kept whole, so it shows up as a mismatch.
std::vector<std::string> eventsOf(const std::string& log) {
    std::vector<std::string> events;
    for (const std::string& line : linesOf(log))
        events.push_back(line.size() > 19 ? line.substr(19) : line);
    return events;
}

} // namespace

TEST(CyrillicProfile, TheDataFolderIsMadeAndTheLogThePreferencesAndTheViewerWork) {
    if (getenv("MORVICK_CYRILLIC_PROFILE") == NULL)
        GTEST_SKIP() << "needs the prefix of the cyrillic_profile test";
    std::wstring folder = wideDataFolder();
    // The escapes spell the user's name in UTF-16, independent of the source file's encoding.
    ASSERT_NE(folder.find(L"\x0414\x043C\x0438\x0442\x0440\x0438\x0439"), std::wstring::npos)
        << "the prefix's profile folder has no Cyrillic letters";
    Morvick morvick;
    // Started and waited for in two steps, so that the answerer is already watching when a message
    // box appears during startup.
    ASSERT_TRUE(morvick.start());
    MessageBoxAnswerer answerer(morvick.processId());
    ASSERT_TRUE(morvick.waitForMainWindow());
    for (int count = 1; count <= 2; count++)
        ASSERT_TRUE(morvick.pressAndWaitForDisplay(VK_UP));
    std::wstring log = folder + L"\\morvicklog.txt";
    std::vector<std::string> expected = {" - Session Start", " - Count 1", " - Count 2"};
    // The program is still running and may not have written the last count yet, hence the polling.
    EXPECT_TRUE(waitUntil([&] { return eventsOf(readWide(log)) == expected; })) << readWide(log);
    EXPECT_EQ(linesOf(readWide(folder + L"\\morvick.cfg")).size(), (size_t)PREFERENCE_LINES)
        << "no preferences";

    HWND viewer = openWithKey(morvick, VK_F3, "View Program Log");
    ASSERT_NE(viewer, (HWND)NULL);
    std::vector<std::string> entries = listEntries(GetDlgItem(viewer, IDC_LOGLIST));
    // Opening the viewer must leave the log as it was.
    EXPECT_EQ(eventsOf(readWide(log)), expected);
    // Guards the index below.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].substr(19), " - Count 2");
    clickOn(GetDlgItem(viewer, IDOK));
    EXPECT_TRUE(waitForClosed(viewer));

    morvick.close();
    EXPECT_EQ(morvick.waitForExit(), 0u);
    EXPECT_EQ(eventsOf(readWide(log)).back(), " - Session End");
    for (const SeenBox& box : answerer.seen())
        ADD_FAILURE() << "the program reported: " << box.caption << ": " << box.text;
}
