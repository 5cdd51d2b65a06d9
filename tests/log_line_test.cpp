// The text of a log line: its timestamp and how the parts are joined.
#include <gtest/gtest.h>

#include "log/logline.h"

// Formats fixed times and text parts into local character arrays and compares the results, so the
// outcome depends on neither a clock nor a log file. The rows include years of three and five
// digits, and the joined lines include one with an empty suffix.
TEST(LogLineTest, TimestampPadsEveryPartToTwoDigitsAndKeepsTheYearWhole) {
    struct Row {
        LocalTime time;
        const char* expected;
    };
    const Row rows[] = {
        {{2024, 3, 5, 9, 0, 2}, "2024-03-05 09:00:02"},
        {{2024, 12, 31, 23, 59, 59}, "2024-12-31 23:59:59"},
        {{2025, 1, 1, 0, 0, 0}, "2025-01-01 00:00:00"},
        {{999, 7, 7, 7, 7, 7}, "999-07-07 07:07:07"},
        {{12345, 10, 10, 10, 10, 10}, "12345-10-10 10:10:10"},
    };
    for (const Row& row : rows) {
        char timestamp[TIMESTAMP_SIZE];
        formatTimestampText(timestamp, row.time);
        EXPECT_STREQ(timestamp, row.expected);
    }
}

TEST(LogLineTest, LineIsTimestampTextAndSuffixWithNothingBetween) {
    char line[LOG_LINE_SIZE];
    composeLogLine(line, "2024-03-05 09:00:15", " - Count ", "12");
    EXPECT_STREQ(line, "2024-03-05 09:00:15 - Count 12");
    composeLogLine(line, "2024-03-05 09:00:21", " - Cancel Previous Count", "");
    EXPECT_STREQ(line, "2024-03-05 09:00:21 - Cancel Previous Count");
}

TEST(LogLineTest, OverlongPartsAreCutToTheLineNotOverrun) {
    std::string longText(400, 'x');
    char line[LOG_LINE_SIZE + 1];
    // The spare element just past the line is a guard: the cut text may fill LOG_LINE_SIZE - 1
    // characters and its NUL, and writing one byte more would replace the 'z'.
    line[LOG_LINE_SIZE] = 'z';
    composeLogLine(line, "2024-03-05 09:00:15", longText.c_str(), "1");
    EXPECT_EQ(strlen(line), (size_t)LOG_LINE_SIZE - 1);
    EXPECT_EQ(line[LOG_LINE_SIZE], 'z');
}
