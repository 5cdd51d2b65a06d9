// The count a restart continues from: what the log's last lines leave, read from its end.
#include <gtest/gtest.h>

#include <string>

#include "log/logtail.h"
#include "tests/support/bytes_file.h"

namespace {

// Feeds made-up log texts to countLeftByLog through a temporary file and compares the count it
// returns. Each case is built from lines with one fixed timestamp, so only the event after it and
// the order of the lines decide the result.
std::string line(const std::string& event) {
    return "2026-03-05 09:00:15" + event + "\n";
}

// EXPECT_NE is used because the ASSERT macros return without a value and do not compile in a
// function returning int.
int countLeftBy(const std::string& bytes) {
    FILE* file = fileWithBytes(bytes);
    EXPECT_NE(file, nullptr);
    int count = countLeftByLog(file);
    std::fclose(file);
    return count;
}

struct TailCase {
    const char* name;
    std::string log;
    int count;
};

const std::string COUNTS =
    line(" - Session Start") + line(" - Count 1") + line(" - Count 2") + line(" - Count 3");
// Lines longer than a block, so that lines straddle the blocks' edges.
const std::string PADDING(40000, 'p');

// This table must stay below COUNTS and PADDING: they are built at start-up in the order they are
// defined, and the cases copy them. Each Cancel takes one from the Count before it, so 3 with two
// Cancels leaves 1, but the result stops at 0. In the unreadable case, substr(1) removes the first
// digit of the year, so that Count 12 is passed over and 3 stands.
const TailCase tailCases[] = {
    {"an empty log", "", 0},
    {"ending in a Count", COUNTS, 3},
    {"ending in a Count without its line feed", COUNTS.substr(0, COUNTS.size() - 1), 3},
    {"ending in two Cancels",
     COUNTS + line(" - Cancel Previous Count") + line(" - Cancel Previous Count"), 1},
    {"ending in a Reset", COUNTS + line(" - Reset Counter to 0"), 0},
    {"a Reset, then counts", COUNTS + line(" - Reset Counter to 0") + line(" - Count 1"), 1},
    {"ending in a session end and start",
     COUNTS + line(" - Session End") + line(" - Session Start") + line(" - Logging is enabled"), 3},
    {"logging was turned off after the last Count: the rest is not in the log",
     COUNTS + line(" - Logging is disabled") + line(" - Logging is enabled") +
         line(" - Session End"),
     0},
    {"no Count at all", line(" - Session Start") + line(" - Session End"), 0},
    {"more Cancels than the Count (a hand-edited log)",
     line(" - Count 1") + line(" - Cancel Previous Count") + line(" - Cancel Previous Count"), 0},
    {"CRLF line ends", "2026-03-05 09:00:15 - Count 7\r\n2026-03-05 09:00:16 - Session End\r\n", 7},
    {"unreadable and overlong lines are passed over",
     COUNTS + "garbage\n" + PADDING + "\n\n" + line(" - Count 12").substr(1) + "\x01\n", 3},
    {"a Count line behind long lines that cross the blocks' edges",
     line(" - Count 9") + PADDING + "\n" + PADDING + "\n" + line(" - Cancel Previous Count") +
         PADDING + "\n",
     8},
    {"the largest count", line(" - Count 2147483647"), 2147483647},
};

class TailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(TailTest, LeavesTheCount) {
    SCOPED_TRACE(GetParam().name);
    EXPECT_EQ(countLeftBy(GetParam().log), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(Logs, TailTest, ::testing::ValuesIn(tailCases),
                         [](const ::testing::TestParamInfo<TailCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index stands in and the readable name goes to the trace.
                             return "case" + std::to_string(info.index);
                         });

} // namespace
