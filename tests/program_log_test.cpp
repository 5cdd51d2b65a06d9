// The program log on disk, under Wine: its path, its lines, and its write failures.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "log/logline.h"
#include "log/programlog.h"
#include "base/apppaths.h"
#include "tests/support/data_folder.h"
#include "tests/support/message_boxes.h"
#include "tests/support/preferences_text.h"
#include "res/messages.h"

static const char LOG_ERROR_CAPTION[] = "An unexpected error has occurred!";
static const char LOG_ERROR_TEXT[] = "Cannot write to program log!";

class ProgramLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        discardWaitingLines();
        removeDataFolder();
        appPaths = {};
        initLogPaths();
    }
    void TearDown() override {
        discardWaitingLines();
        waitingLineLimit = 1000000;
        removeDataFolder();
    }
    std::string logFile() const {
        return dataFolder() + "\\morvicklog.txt";
    }
};

// Counts 1 to last while another program holds the log, answering the boxes.
static void countWhileHeld(const std::string& log, int last) {
    HeldFile held(log);
    ASSERT_TRUE(held.held());
    MessageBoxAnswerer answerer;
    for (int i = 1; i <= last; i++)
        logEvent(" - Count ", std::to_string(i).c_str());
}

static std::string timestampNow() {
    char timestamp[TIMESTAMP_SIZE];
    formatTimestamp(timestamp);
    return timestamp;
}

TEST_F(ProgramLogTest, PathsAreTheDataFolderAndTheFileBehindABackslash) {
    EXPECT_EQ(std::string(appPaths.logFolderPath), dataFolder());
    EXPECT_EQ(std::string(appPaths.logFilePath), dataFolder() + "\\morvicklog.txt");
    EXPECT_TRUE(GetFileAttributesA(appPaths.logFolderPath) & FILE_ATTRIBUTE_DIRECTORY);
}

// The fields of a local time, most significant first, so that they compare in order.
static std::vector<int> fieldsOf(const SYSTEMTIME& time) {
    return {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
}

TEST_F(ProgramLogTest, TimestampIsTheLocalTimeInItsFixedForm) {
    SYSTEMTIME before, after;
    GetLocalTime(&before);
    std::string stamp = timestampNow();
    GetLocalTime(&after);
    std::vector<int> fields(6);
    char end = 0;
    ASSERT_EQ(sscanf(stamp.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &fields[0], &fields[1], &fields[2],
                     &fields[3], &fields[4], &fields[5], &end),
              6)
        << stamp;
    char fixedForm[32];
    snprintf(fixedForm, sizeof fixedForm, "%04d-%02d-%02d %02d:%02d:%02d", fields[0], fields[1],
             fields[2], fields[3], fields[4], fields[5]);
    EXPECT_EQ(stamp, fixedForm);
    EXPECT_LE(fieldsOf(before), fields) << stamp;
    EXPECT_LE(fields, fieldsOf(after)) << stamp;
}

TEST_F(ProgramLogTest, EveryWriterAppendsItsLineWithASingleLineFeed) {
    writeWholeFile(logFile(), "2024-03-05 09:00:02 - Session Start\n");
    std::string stamp = timestampNow();
    logSessionStart();
    logEvent(" - Count ", "12");
    logEvent(" - Cancel Previous Count", "");
    logEvent(" - Reset Counter to ", "0");
    logLoggingEnabled();
    logLoggingDisabled();
    logSessionEnd();
    std::string log = readWholeFile(logFile());
    // The seconds may tick over during the test: compare each line after its stamp.
    const char* expected[] = {
        " - Session Start",      " - Count 12",           " - Cancel Previous Count",
        " - Reset Counter to 0", " - Logging is enabled", " - Logging is disabled",
        " - Session End"};
    size_t at = std::string("2024-03-05 09:00:02 - Session Start\n").size();
    ASSERT_EQ(log.substr(0, at), "2024-03-05 09:00:02 - Session Start\n");
    for (const char* text : expected) {
        SCOPED_TRACE(text);
        size_t end = log.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        std::string line = log.substr(at, end - at);
        EXPECT_EQ(line.substr(0, 11), stamp.substr(0, 11));
        EXPECT_EQ(line.substr(19), text);
        at = end + 1;
    }
    EXPECT_EQ(at, log.size());
    EXPECT_EQ(log.find('\r'), std::string::npos);
}

TEST_F(ProgramLogTest, ALogDeletedWhileRunningIsCreatedAgain) {
    logEvent(" - Count ", "1");
    ASSERT_TRUE(DeleteFileA(logFile().c_str()));
    logEvent(" - Count ", "2");
    std::string log = readWholeFile(logFile());
    EXPECT_EQ(log.substr(19), " - Count 2\n");
}

// Each fault shows the message once per line; the lines wait and go into the log, in
// order, with the first line written after the fault is cleared.
TEST_F(ProgramLogTest, ABlockedFolderShowsTheMessageAndTheLinesWaitForTheNextWrite) {
    removeDataFolder();
    writeWholeFile(dataFolder(), "a file where the folder should be");
    {
        MessageBoxAnswerer answerer;
        EXPECT_FALSE(appendLogLine("2024-03-05 09:00:02 - Session Start"));
        logEvent(" - Count ", "1");
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_EQ(answerer.seen()[0].caption, LOG_ERROR_CAPTION);
        EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
        EXPECT_EQ(waitingLogLines(), 2u);
    }
    removeDataFolder();
    CreateDirectoryA(dataFolder().c_str(), NULL);
    logEvent(" - Count ", "2");
    EXPECT_EQ(waitingLogLines(), 0u);
    std::vector<std::string> lines = linesOf(readWholeFile(logFile()));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "2024-03-05 09:00:02 - Session Start");
    EXPECT_EQ(lines[1].substr(19), " - Count 1");
    EXPECT_EQ(lines[2].substr(19), " - Count 2");
}

// The lines that wait keep the time they were stamped with, however long they wait.
TEST_F(ProgramLogTest, LinesMadeWhileTheLogIsHeldGoInOnceInOrderWithTheirOwnTimes) {
    logEvent(" - Count ", "1");
    std::string heldStamp;
    {
        HeldFile held(logFile());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer;
        heldStamp = timestampNow();
        logEvent(" - Count ", "2");
        logEvent(" - Count ", "3");
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
        EXPECT_EQ(waitingLogLines(), 2u);
        Sleep(1100);
    }
    std::string laterStamp = timestampNow();
    logEvent(" - Count ", "4");
    std::vector<std::string> lines = linesOf(readWholeFile(logFile()));
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(lines[i].substr(19), " - Count " + std::to_string(i + 1));
    EXPECT_GE(lines[1].substr(0, 19), heldStamp);
    EXPECT_LT(lines[2].substr(0, 19), laterStamp) << "a waiting line took the time of its write";
    EXPECT_GE(lines[3].substr(0, 19), laterStamp);
    EXPECT_EQ(waitingLogLines(), 0u);
}

// Without a new line, the retry timer puts the waiting lines in; it runs in whatever
// message loop is running, a box's included.
TEST_F(ProgramLogTest, WaitingLinesGoInByThemselvesWithinSecondsOfTheLogBeingFree) {
    {
        HeldFile held(logFile());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer;
        logEvent(" - Count ", "1");
        EXPECT_EQ(waitingLogLines(), 1u);
    }
    DWORD start = GetTickCount();
    MSG message;
    while (waitingLogLines() > 0 && GetTickCount() - start < 8000) {
        while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(20);
    }
    EXPECT_EQ(waitingLogLines(), 0u);
    std::vector<std::string> lines = linesOf(readWholeFile(logFile()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(19), " - Count 1");
}

// A run that ends with the log still held keeps its lines beside it and says so; the
// next start puts them into the log first.
TEST_F(ProgramLogTest, LinesStillWaitingAtTheEndAreKeptForTheNextStart) {
    std::string unwritten = dataFolder() + "\\morvicklog-unwritten.txt";
    logEvent(" - Count ", "1");
    {
        HeldFile held(logFile());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer;
        logEvent(" - Count ", "2");
        logSessionEnd();
        std::vector<SeenBox> boxes = answerer.seen();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1].caption, LOG_ERROR_CAPTION);
        EXPECT_EQ(boxes[1].text, MESSAGE_LOG_LINES_KEPT);
        std::vector<std::string> kept = linesOf(readWholeFile(unwritten));
        ASSERT_EQ(kept.size(), 2u);
        EXPECT_EQ(kept[0].substr(19), " - Count 2");
        EXPECT_EQ(kept[1].substr(19), " - Session End");
    }
    // The next start.
    appPaths = {};
    initLogPaths();
    EXPECT_EQ(waitingLogLines(), 0u);
    EXPECT_FALSE(fileExists(unwritten));
    logSessionStart();
    std::vector<std::string> lines = linesOf(readWholeFile(logFile()));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(19), " - Count 1");
    EXPECT_EQ(lines[1].substr(19), " - Count 2");
    EXPECT_EQ(lines[2].substr(19), " - Session End");
    EXPECT_EQ(lines[3].substr(19), " - Session Start");
}

// Beyond the limit the oldest waiting lines go to the unwritten file at once; they
// still reach the log first.
TEST_F(ProgramLogTest, BeyondTheLimitTheOldestWaitingLinesGoToTheUnwrittenFile) {
    std::string unwritten = dataFolder() + "\\morvicklog-unwritten.txt";
    waitingLineLimit = 16;
    {
        HeldFile held(logFile());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer;
        for (int i = 1; i <= 40; i++)
            logEvent(" - Count ", std::to_string(i).c_str());
        EXPECT_EQ(waitingLogLines(), 40u);
        std::vector<std::string> kept = linesOf(readWholeFile(unwritten));
        EXPECT_GE(kept.size(), 40u - 16u);
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept[0].substr(19), " - Count 1");
    }
    logEvent(" - Count ", "41");
    EXPECT_FALSE(fileExists(unwritten));
    std::vector<std::string> lines = linesOf(readWholeFile(logFile()));
    ASSERT_EQ(lines.size(), 41u);
    for (int i = 0; i < 41; i++)
        EXPECT_EQ(lines[i].substr(19), " - Count " + std::to_string(i + 1));
}

TEST_F(ProgramLogTest, ADataFolderRemovedWhileRunningIsMadeAgainByTheNextLine) {
    logEvent(" - Count ", "1");
    removeDataFolder();
    MessageBoxAnswerer answerer;
    logEvent(" - Count ", "2");
    EXPECT_TRUE(answerer.seen().empty()) << "the write reported a failure";
    EXPECT_EQ(readWholeFile(logFile()).substr(19), " - Count 2\n");
}

// Deleting the log from the viewer forgets what waits for it too.
TEST_F(ProgramLogTest, DiscardingForgetsWaitingLinesInMemoryAndKeptAside) {
    std::string unwritten = dataFolder() + "\\morvicklog-unwritten.txt";
    waitingLineLimit = 2;
    countWhileHeld(logFile(), 5);
    EXPECT_TRUE(fileExists(unwritten));
    discardWaitingLines();
    EXPECT_EQ(waitingLogLines(), 0u);
    EXPECT_FALSE(fileExists(unwritten));
    logEvent(" - Count ", "6");
    EXPECT_EQ(linesOf(readWholeFile(logFile())).size(), 1u);
}

// The path is left empty when the data folder is unknown or the path would not fit.
TEST_F(ProgramLogTest, AnEmptyPathMakesEveryLineReportIt) {
    appPaths.logFilePath[0] = '\0';
    MessageBoxAnswerer answerer;
    logSessionStart();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
}

// A write that runs out of room leaves no part of its line in the log: the log is cut
// back, the line waits, and once there is room it goes in whole after the lines before
// it. Run by the program_log_full_disk test on a tmpfs of 64 KB.
TEST_F(ProgramLogTest, OnAFullDiskALineIsInTheLogWholeOrNotAtAll) {
    const char* disk = getenv("MORVICK_FULL_DISK");
    if (disk == NULL)
        GTEST_SKIP() << "needs the small disk of the program_log_full_disk test";
    bool held = std::string(disk) == "held";
    std::string folder = held ? dataFolder() : windowsPath(disk);
    strcpy(appPaths.logFolderPath, folder.c_str());
    strcpy(appPaths.logFilePath, (folder + "\\morvicklog.txt").c_str());
    // The log ends a few bytes before the end of its page, so that the next line
    // begins in room the file has and runs out where it has none.
    std::string earlier = std::string(4089, 'x') + "\n";
    writeWholeFile(appPaths.logFilePath, earlier);
    std::string filler = folder + "\\filler";
    {
        MessageBoxAnswerer answerer;
        HeldFile* holder = nullptr;
        if (held) {
            holder = new HeldFile(appPaths.logFilePath);
        } else {
            HANDLE file = CreateFileA(filler.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, NULL);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            std::string page(4096, 'f');
            DWORD written = 0;
            while (WriteFile(file, page.data(), (DWORD)page.size(), &written, NULL) &&
                   written == page.size()) {
            }
            CloseHandle(file);
        }
        logEvent(" - Count ", "1");
        delete holder;
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
    }
    EXPECT_EQ(readWholeFile(appPaths.logFilePath), earlier) << "part of a line stayed";
    EXPECT_EQ(waitingLogLines(), 1u);
    DeleteFileA(filler.c_str());
    logEvent(" - Count ", "2");
    std::string log = readWholeFile(appPaths.logFilePath);
    ASSERT_EQ(log.substr(0, earlier.size()), earlier);
    std::vector<std::string> lines = linesOf(log.substr(earlier.size()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(19), " - Count 1");
    EXPECT_EQ(lines[1].substr(19), " - Count 2");
    DeleteFileA(appPaths.logFilePath);
}

// Someone removed the unwritten file: its lines are gone, and the rest no longer wait
// for it.
TEST_F(ProgramLogTest, AnUnwrittenFileRemovedMeanwhileHoldsUpNoLaterLine) {
    std::string unwritten = dataFolder() + "\\morvicklog-unwritten.txt";
    waitingLineLimit = 2;
    countWhileHeld(logFile(), 5);
    ASSERT_TRUE(DeleteFileA(unwritten.c_str()));
    logEvent(" - Count ", "6");
    EXPECT_EQ(waitingLogLines(), 0u);
    std::vector<std::string> lines = linesOf(readWholeFile(logFile()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(19), " - Count 6");
}
