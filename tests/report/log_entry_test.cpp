// Reading a log line back: every line the program writes, and the near misses that
// hand edits, joined or cut lines and stray bytes make.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "log/logentry.h"

TEST(LogEntryTest, ReadsEveryEventTheProgramWrites) {
    struct Row {
        const char* line;
        LogEvent event;
        int value;
    };
    const Row rows[] = {
        {"2024-03-05 09:00:02 - Session Start", EVENT_SESSION_START, 0},
        {"2024-03-05 09:00:15 - Count 1", EVENT_COUNT, 1},
        {"2024-03-05 09:00:16 - Count 2147483647", EVENT_COUNT, 2147483647},
        {"2024-03-05 09:00:21 - Cancel Previous Count", EVENT_CANCEL, 0},
        {"2024-03-05 09:01:40 - Reset Counter to 0", EVENT_RESET, 0},
        {"2024-03-05 09:02:03 - Logging is enabled", EVENT_LOGGING_ENABLED, 0},
        {"2024-03-05 09:02:04 - Logging is disabled", EVENT_LOGGING_DISABLED, 0},
        {"2024-03-05 17:30:00 - Session End", EVENT_SESSION_END, 0},
        {"2024-03-05 17:30:00 - Session End\r", EVENT_SESSION_END, 0},
        {"2024-03-05 09:00:15 - Count 12\r", EVENT_COUNT, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        LogEntry entry;
        ASSERT_TRUE(parseLogLine(row.line, strlen(row.line), &entry));
        EXPECT_EQ(entry.event, row.event);
        EXPECT_EQ(entry.value, row.value);
    }
}

TEST(LogEntryTest, TakesTheTimeFromTheLinesOwnText) {
    const char line[] = "2024-02-29 23:59:58 - Count 7";
    LogEntry entry;
    ASSERT_TRUE(parseLogLine(line, strlen(line), &entry));
    EXPECT_EQ(entry.time.year, 2024);
    EXPECT_EQ(entry.time.month, 2);
    EXPECT_EQ(entry.time.day, 29);
    EXPECT_EQ(entry.time.hour, 23);
    EXPECT_EQ(entry.time.minute, 59);
    EXPECT_EQ(entry.time.second, 58);
}

TEST(LogEntryTest, AReaderOfManyLinesReadsEachAsParsedAlone) {
    // Lines of one hour after another, lines of the hour spoilt after their hour, and
    // hours that are no real date and hour.
    const std::string lines[] = {
        "2024-02-29 23:00:01 - Session Start",
        "2024-02-29 23:59:58 - Count 7",
        "2024-02-29 23:30:00 - Reset Counter to 0\r",
        "2024-02-29 23:60:00 - Count 8",
        "2024-02-29 23:10:00 - Count 08",
        "2024-02-29 23:10",
        "2024-02-29 2",
        "2024-02-29 23:10:00 - Count 9",
        "2023-02-29 10:00:00 - Count 1",
        "2023-02-29 10:00:01 - Count 2",
        "2024-04-31 10:00:00 - Count 1",
        "2024-13-01 10:00:00 - Count 1",
        "2024-01-01 24:00:00 - Count 1",
        "0999-01-01 10:00:00 - Count 1",
        "2024-01-01T10:00:00 - Count 1",
        "2024/01/01 10:00:00 - Count 1",
        "",
        "2024-03-01 00:00:00 - Count 10",
        "2024-02-29 23:10:00 - Count 11",
    };
    LogLineReader reader = {};
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        LogEntry read, whole;
        bool readable = readLogLine(&reader, line.data(), line.size(), &read);
        ASSERT_EQ(readable, parseLogLine(line.data(), line.size(), &whole));
        if (!readable)
            continue;
        EXPECT_EQ(memcmp(&read.time, &whole.time, sizeof whole.time), 0);
        EXPECT_EQ(read.event, whole.event);
        EXPECT_EQ(read.value, whole.value);
    }
}

TEST(LogEntryTest, RefusesWhatTheProgramNeverWrites) {
    const std::string rows[] = {
        "",
        "\r",
        "2024-03-05 09:00:1",                                         // cut in the timestamp
        "2024-03-05 09:00:15",                                        // timestamp alone
        "2024-03-05 09:00:15 - Count ",                               // cut before the number
        "2024-03-05 09:00:15 - Cancel Previous Coun",                 // cut in the text
        "2024-03-05 09:00:15 - Count 12024-03-05 09:00:16 - Count 2", // joined
        "2024-03-05 09:00:21 - Cancel Previous Count2024-03-05 09:00:22 - Count 1",
        "2024-03-05 09:00:15 - Count 1\r\r",      // two carriage returns
        "2024-03-05 09:00:15 - Count 1 ",         // a space after
        " 2024-03-05 09:00:15 - Count 1",         // a space before
        "2024-03-05 09:00:15 - count 1",          // another case
        "2024-03-05 09:00:15 -  Count 1",         // another spacing
        "2024-03-05 09:00:15 - Count 01",         // a leading zero
        "2024-03-05 09:00:15 - Count +1",         // a sign
        "2024-03-05 09:00:15 - Count -1",         // below zero
        "2024-03-05 09:00:15 - Count 0",          // a count never leaves 0
        "2024-03-05 09:00:15 - Count 2147483648", // beyond the counter
        "2024-03-05 09:00:15 - Count 99999999999",
        "2024-03-05 09:00:15 - Reset Counter to 5", // a reset always reaches 0
        "2024-03-05 09:00:15 - Session Start 1",    // a number where none belongs
        "2024-03-05 09:00:15 - Cancel Previous Count 1",
        "2024-03-05 09:00:15 - Logging is",
        "2024-03-05 09:00:15 - Something else",
        "2024-02-30 09:00:15 - Count 1", // no such day
        "2023-02-29 09:00:15 - Count 1", // not a leap year
        "2100-02-29 09:00:15 - Count 1",
        "2024-13-05 09:00:15 - Count 1",
        "2024-00-05 09:00:15 - Count 1",
        "2024-03-00 09:00:15 - Count 1",
        "2024-03-05 24:00:15 - Count 1",
        "2024-03-05 09:60:15 - Count 1",
        "2024-03-05 09:00:60 - Count 1",
        "0999-03-05 09:00:15 - Count 1", // the program writes "999"
        "999-03-05 09:00:15 - Count 1",
        "2024/03/05 09:00:15 - Count 1",
        "2024-03-05T09:00:15 - Count 1",
        "2024-3-05 09:00:15 - Count 1",
        "2024-03-05 9:00:15 - Count 1",
        "2024-03-05 09:0a:15 - Count 1",
        std::string("2024-03-05 09:00:15 - Count 1\0", 30),      // a NUL after
        std::string("2024-03-05 09:00:15 - Count \xff", 29),     // a stray byte
        std::string("2024-03-05 09:00:15 - Count 1", 28) + "\n", // a line feed inside
    };
    for (const std::string& line : rows) {
        SCOPED_TRACE(line);
        LogEntry entry;
        EXPECT_FALSE(parseLogLine(line.data(), line.size(), &entry));
    }
}

TEST(LogEntryTest, ReadsNoByteBeyondTheGivenLength) {
    // A valid line followed in memory by more text: only the given length counts.
    const char bytes[] = "2024-03-05 09:00:15 - Count 123";
    LogEntry entry;
    ASSERT_TRUE(parseLogLine(bytes, strlen(bytes) - 2, &entry));
    EXPECT_EQ(entry.value, 1);
}
