// A portable copy: with portable.txt beside morvick.exe its files live in its own
// folder and nothing is written to %APPDATA%; without it, the data folder as ever.
#include <gtest/gtest.h>

#include "tests/e2e/driver.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"

namespace {

struct PortableCase {
    const char* name;
    bool marker; // portable.txt beside the copy
};

void PrintTo(const PortableCase& c, std::ostream* out) {
    *out << c.name;
}

// A copy of the program in a folder of its own, removed with everything in it.
class ProgramCopy {
  public:
    explicit ProgramCopy(bool marker) {
        CreateDirectoryA(folder.c_str(), NULL);
        CopyFileA(programPath().c_str(), path.c_str(), FALSE);
        if (marker)
            writeWholeFile(folder + "\\portable.txt", "Keeps its files in this folder.\r\n");
    }
    ~ProgramCopy() {
        for (const char* name : {"morvick.exe", "portable.txt", "morvick.cfg", "morvicklog.txt"})
            DeleteFileA((folder + "\\" + name).c_str());
        for (const char* name : {"morvick.cfg.new", "morvicklog.txt"})
            RemoveDirectoryA((folder + "\\" + name).c_str());
        RemoveDirectoryA(folder.c_str());
    }
    const std::string folder = programFolder() + "\\portable-copy";
    const std::string path = folder + "\\morvick.exe";
};

class PortableCopy : public testing::TestWithParam<PortableCase> {};

// A first start: the defaults and the session's lines are written where the copy says.
TEST_P(PortableCopy, AFirstStartWritesItsFilesWhereTheMarkerSays) {
    removeDataFolder();
    ProgramCopy copy(GetParam().marker);
    ASSERT_TRUE(fileExists(copy.path));
    Program program(copy.path);
    ASSERT_TRUE(program.start());
    HWND window = program.waitForWindow("Morvick");
    ASSERT_NE(window, (HWND)NULL);
    ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
    program.stop(window);
    ASSERT_FALSE(program.running());

    const std::string home = GetParam().marker ? copy.folder : dataFolder();
    const std::string other = GetParam().marker ? dataFolder() : copy.folder;
    EXPECT_NE(readWholeFile(home + "\\morvick.cfg"), "");
    std::string log = readWholeFile(home + "\\morvicklog.txt");
    EXPECT_NE(log.find(" - Session Start\n"), std::string::npos) << log;
    EXPECT_NE(log.find(" - Session End\n"), std::string::npos) << log;
    EXPECT_FALSE(fileExists(other + "\\morvick.cfg"));
    EXPECT_FALSE(fileExists(other + "\\morvicklog.txt"));
    if (GetParam().marker) {
        EXPECT_FALSE(fileExists(dataFolder())) << "%APPDATA%\\morvick was made";
    }
    removeDataFolder();
}

const PortableCase kCases[] = {
    {"WithPortableTxt", true},
    {"WithoutPortableTxt", false},
};

INSTANTIATE_TEST_SUITE_P(Copies, PortableCopy, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PortableCase>& info) {
                             return std::string(info.param.name);
                         });

// Where the copy cannot write (here folders stand where its files go), the first writes
// show the write errors as ever, and nothing moves to %APPDATA% behind the operator's back.
TEST(PortableCopyBlocked, AFirstStartShowsTheWriteErrorsAndWritesNothingElsewhere) {
    removeDataFolder();
    ProgramCopy copy(true);
    ASSERT_TRUE(CreateDirectoryA((copy.folder + "\\morvick.cfg.new").c_str(), NULL));
    ASSERT_TRUE(CreateDirectoryA((copy.folder + "\\morvicklog.txt").c_str(), NULL));
    Program program(copy.path);
    ASSERT_TRUE(program.start());
    std::vector<SeenBox> seen;
    {
        MessageBoxAnswerer answerer(program.processId());
        HWND window = program.waitForWindow("Morvick");
        ASSERT_NE(window, (HWND)NULL);
        ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(window) != FALSE; }));
        program.stop(window);
        seen = answerer.seen();
    }
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, "An unexpected error has occurred!");
    EXPECT_EQ(seen[0].text, "Cannot write to user preferences file!");
    EXPECT_EQ(seen[1].text, "Cannot write to program log!");
    EXPECT_FALSE(fileExists(dataFolder())) << "%APPDATA%\\morvick was made";
}

} // namespace
