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

static const char LOG_ERROR_CAPTION[] = "An unexpected error has occurred!";
static const char LOG_ERROR_TEXT[] = "Cannot write to program log!";

class ProgramLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        removeDataFolder();
        appPaths = {};
        initLogPaths();
    }
    void TearDown() override {
        removeDataFolder();
    }
    std::string logFile() const {
        return dataFolder() + "\\morvicklog.txt";
    }
};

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

// Each fault shows the message once per line, drops that line, and the next line
// after the fault is cleared is written.
TEST_F(ProgramLogTest, ABlockedFolderShowsTheMessageAndLaterLinesAreWrittenAgain) {
    removeDataFolder();
    writeWholeFile(dataFolder(), "a file where the folder should be");
    {
        MessageBoxAnswerer answerer;
        EXPECT_FALSE(appendLogLine("2024-03-05 09:00:02 - Session Start"));
        logEvent(" - Count ", "1");
        ASSERT_EQ(answerer.seen().size(), 2u);
        EXPECT_EQ(answerer.seen()[0].caption, LOG_ERROR_CAPTION);
        EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
    }
    removeDataFolder();
    CreateDirectoryA(dataFolder().c_str(), NULL);
    logEvent(" - Count ", "2");
    EXPECT_EQ(readWholeFile(logFile()).substr(19), " - Count 2\n");
}

TEST_F(ProgramLogTest, ALogHeldOpenByAnotherProgramShowsTheMessage) {
    logEvent(" - Count ", "1");
    {
        HeldFile held(logFile());
        ASSERT_TRUE(held.held());
        MessageBoxAnswerer answerer;
        logEvent(" - Count ", "2");
        ASSERT_EQ(answerer.seen().size(), 1u);
        EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
    }
    logEvent(" - Count ", "3");
    std::string log = readWholeFile(logFile());
    EXPECT_NE(log.find(" - Count 1\n"), std::string::npos);
    EXPECT_EQ(log.find(" - Count 2\n"), std::string::npos);
    EXPECT_NE(log.find(" - Count 3\n"), std::string::npos);
}

// The path is left empty when the data folder is unknown or the path would not fit.
TEST_F(ProgramLogTest, AnEmptyPathMakesEveryLineReportIt) {
    appPaths.logFilePath[0] = '\0';
    MessageBoxAnswerer answerer;
    logSessionStart();
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen()[0].text, LOG_ERROR_TEXT);
}
