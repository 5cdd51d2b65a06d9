// morvick-report on small logs: the rows of its two spreadsheet files, its page, its
// exit codes, and that a failed run leaves no file behind.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/calendar.h"
#include "report/htmltext.h"
#include "report/report.h"
#include "report/system.h"

namespace fs = std::filesystem;

// Calls the report command inside the test process on logs written to a fresh temporary folder,
// then compares what it leaves: the two CSV files byte for byte, the page by pieces of its text,
// plus the exit code and both output streams. The fixture carries the state: SetUp makes the
// folder, writeLog fills it, run stores the captured streams in printed and complaint, and
// outputFile and outputNames look at the result. A later run in one test overwrites those two
// strings and works on the same output folder, which several tests use to check how a new report
// replaces an earlier one. The tests at the end call the calendar and number helpers directly and
// touch no files.
static const char EVENTS_HEADER[] = "log,line,time,event,value,change\r\n";
// The column order matters beyond this text: expectChangeSumsToNet picks period as field 1 and net
// as field 5, counted from 0, so a column added before net needs a change there too.
static const char TOTALS_HEADER[] =
    "log,period,start,counts,cancels,net,resets,sessions,unlogged\r\n";

// GoogleTest builds a new fixture object for each test, so no test sees another's folder, report
// or captured text.
class ReportTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/morvick-report-test-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        // Only the path is set here. The folder itself is left for the command to make, so a test
        // can tell a run that wrote nothing from one that did.
        output = (folder / "out").string();
    }
    // The output folder lies inside this one, so removing the tree also clears reports, lock files
    // and anything a test planted among them.
    void TearDown() override {
        fs::remove_all(folder);
    }

    // Writing a name a second time replaces the file, which the table tests rely on when they
    // reuse one name per case. The stream is a temporary that closes at the end of its statement,
    // so the bytes are on file before the path is returned. Binary mode keeps CR LF, NUL and stray
    // bytes as given.
    std::string writeLog(const std::string& name, const std::string& bytes) {
        fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    int run(std::vector<std::string> arguments) {
        // The pointers pushed here point into the strings of the by-value parameter, which
        // outlives the call below. The first entry stands for the program name, as it would in
        // main.
        std::vector<const char*> argv = {"morvick-report"};
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        // GoogleTest allows one capture of a stream at a time, so both captures are ended below
        // before anything can return; otherwise the next run would abort the test program.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int exitCode = runReportCommand((int)argv.size(), argv.data());
        printed = testing::internal::GetCapturedStdout();
        complaint = testing::internal::GetCapturedStderr();
        return exitCode;
    }

    // A missing file comes back as an empty string and not as a failure. Comparisons that expect
    // at least the header still catch it.
    std::string outputFile(const char* name) {
        std::ifstream file(fs::path(output) / name, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    // A folder that does not exist gives an empty list, the same as an empty folder. The names are
    // sorted because directory iteration has no set order, so the expected lists in the tests must
    // be in alphabetical order.
    std::vector<std::string> outputNames() {
        std::vector<std::string> names;
        if (fs::exists(output))
            for (const auto& entry : fs::directory_iterator(output))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    // Where the helpers look for the report. It is kept as a string because it goes straight onto
    // the command line and into expected messages.
    std::string output;
    // Standard output and standard error of the latest run. Many assertions stream complaint so
    // that a failing run explains itself.
    std::string printed, complaint;
};

// Ends every row, the last included, with CR LF, so the result can be appended to a header as it
// stands. An empty list gives an empty string. The pointers are read before the call returns, so
// c_str() of a temporary in the same expression is fine.
static std::string rows(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

// One log and what must follow the two header lines when it is read under the label door.
struct LogCase {
    const char* name;
    std::string log;
    std::string events; // the rows after the header
    std::string totals;
};

// A readable line at, and across, the edge of the reader's 262,144-byte blocks, its
// start moved over the edge a byte at a time near either end; an unreadable line of
// x's before it puts it there.
static std::vector<LogCase> blockEdgeCases() {
    // Must equal the block size of the reader for these cases to test anything: with another value
    // the lines would fall in the middle of a block and the cases would still pass.
    const size_t BLOCK_EDGE = 262144;
    struct Line {
        const char* text;
        const char* row;
        const char* totals; // with the cancel that follows
    };
    // The totals are counts, cancels, net, resets, sessions and unlogged. A Count followed by the
    // cancel nets 0; a Reset followed by it nets -1, since a reset itself changes the net by 0.
    // The first Count of a log has nothing to be compared with, so even 2147483647 adds nothing to
    // unlogged.
    const Line lines[] = {
        {"2024-03-05 09:00:16 - Count 2147483647", "count,2147483647,1", "1,1,0,0,0,0"},
        {"2024-03-05 09:00:16 - Reset Counter to 0", "reset,0,0", "0,1,-1,1,0,0"},
    };
    std::vector<LogCase> cases;
    for (const Line& line : lines) {
        for (const char* end : {"\n", "\r\n"}) {
            std::string text = std::string(line.text) + end;
            // The number of bytes of the line that lie before the edge. At 0 the line starts
            // exactly on it, at text.size() its line feed is the last byte of the block, and one
            // more puts the first byte of the cancel line before the edge as well.
            for (size_t before = 0; before <= text.size() + 1; before++) {
                // Keeps 0 to 3 and the last five values. The Count line with a line feed has 39
                // bytes, so it runs with 0 to 3 and 36 to 40: nine starts for each line and
                // ending, 36 cases in total.
                if (before > 3 && before + 3 < text.size())
                    continue;
                std::string log = std::string(BLOCK_EDGE - before - 1, 'x') + "\n" + text +
                                  "2024-03-05 09:00:17 - Cancel Previous Count\n";
                std::string counts = line.totals;
                cases.push_back(
                    LogCase{"a line at the block edge", log,
                            rows({("door,2,2024-03-05 09:00:16," + std::string(line.row)).c_str(),
                                  "door,3,2024-03-05 09:00:17,cancel,,-1"}),
                            rows({("door,hour,2024-03-05 09:00," + counts).c_str(),
                                  ("door,day,2024-03-05," + counts).c_str()})});
            }
        }
    }
    return cases;
}

TEST_F(ReportTest, RowsOfOneLogFollowItsLines) {
    // Net is counts minus cancels, and a reset shows in its own column without touching net: the
    // first case has 2 counts, 1 cancel and 1 reset, so net is 1. An hour holding only a session
    // end still gets a row of zeros. Unreadable lines keep their place in the line numbers, and
    // when Count 3 follows Count 1 across them, the one value between goes to unlogged.
    std::vector<LogCase> cases = {
        {"each event",
         "2024-03-05 09:00:02 - Session Start\n"
         "2024-03-05 09:00:15 - Count 1\n"
         "2024-03-05 09:00:16 - Count 2\n"
         "2024-03-05 09:00:21 - Cancel Previous Count\n"
         "2024-03-05 09:01:40 - Reset Counter to 0\n"
         "2024-03-05 09:02:03 - Logging is enabled\n"
         "2024-03-05 09:02:04 - Logging is disabled\n"
         "2024-03-05 17:30:00 - Session End\n",
         rows({"door,1,2024-03-05 09:00:02,session_start,,0",
               "door,2,2024-03-05 09:00:15,count,1,1", "door,3,2024-03-05 09:00:16,count,2,1",
               "door,4,2024-03-05 09:00:21,cancel,,-1", "door,5,2024-03-05 09:01:40,reset,0,0",
               "door,6,2024-03-05 09:02:03,logging_enabled,,0",
               "door,7,2024-03-05 09:02:04,logging_disabled,,0",
               "door,8,2024-03-05 17:30:00,session_end,,0"}),
         rows({"door,hour,2024-03-05 09:00,2,1,1,1,1,0", "door,hour,2024-03-05 17:00,0,0,0,0,0,0",
               "door,day,2024-03-05,2,1,1,1,1,0"})},
        {"CRLF lines",
         "2024-03-05 09:00:15 - Count 1\r\n2024-03-05 09:00:16 - Reset Counter to 0\r\n",
         rows({"door,1,2024-03-05 09:00:15,count,1,1", "door,2,2024-03-05 09:00:16,reset,0,0"}),
         rows({"door,hour,2024-03-05 09:00,1,0,1,1,0,0", "door,day,2024-03-05,1,0,1,1,0,0"})},
        {"unreadable lines count in no total",
         "2024-03-05 09:00:15 - Count 1\n"
         "2024-03-05 09:00:16 - Count 2 by hand\n"
         "2024-03-05 09:00:17 - Count 32024-03-06 10:00:00 - Session Start\n"
         "\x01\xff\xfegarbage\n"
         "\n"
         "2024-03-05 09:00:1\n"
         "2024-03-05 09:00:20 - Count 3\n",
         rows({"door,1,2024-03-05 09:00:15,count,1,1", "door,7,2024-03-05 09:00:20,count,3,1"}),
         // The count of the line typed over is missing from what could be read.
         rows({"door,hour,2024-03-05 09:00,2,0,2,0,0,1", "door,day,2024-03-05,2,0,2,0,0,1"})},
        {"a last line without a line feed is read",
         "2024-03-05 09:00:15 - Count 1\n2024-03-05 09:10:00 - Session End",
         rows(
             {"door,1,2024-03-05 09:00:15,count,1,1", "door,2,2024-03-05 09:10:00,session_end,,0"}),
         rows({"door,hour,2024-03-05 09:00,1,0,1,0,0,0", "door,day,2024-03-05,1,0,1,0,0,0"})},
        {"counting across midnight",
         "2024-12-31 23:59:59 - Count 1\n2025-01-01 00:00:00 - Count 2\n",
         rows({"door,1,2024-12-31 23:59:59,count,1,1", "door,2,2025-01-01 00:00:00,count,2,1"}),
         rows({"door,hour,2024-12-31 23:00,1,0,1,0,0,0", "door,hour,2025-01-01 00:00,1,0,1,0,0,0",
               "door,day,2024-12-31,1,0,1,0,0,0", "door,day,2025-01-01,1,0,1,0,0,0"})},
        {"a day with no events has no rows, several sessions a day and a start without end",
         "2024-03-05 08:00:00 - Session Start\n2024-03-05 08:00:05 - Count 1\n"
         "2024-03-05 12:00:00 - Session End\n2024-03-05 13:00:00 - Session Start\n"
         "2024-03-05 13:00:01 - Count 1\n2024-03-07 08:00:00 - Session Start\n",
         rows({"door,1,2024-03-05 08:00:00,session_start,,0",
               "door,2,2024-03-05 08:00:05,count,1,1", "door,3,2024-03-05 12:00:00,session_end,,0",
               "door,4,2024-03-05 13:00:00,session_start,,0",
               "door,5,2024-03-05 13:00:01,count,1,1",
               "door,6,2024-03-07 08:00:00,session_start,,0"}),
         rows({"door,hour,2024-03-05 08:00,1,0,1,0,1,0", "door,hour,2024-03-05 12:00,0,0,0,0,0,0",
               "door,hour,2024-03-05 13:00,1,0,1,0,1,0", "door,hour,2024-03-07 08:00,0,0,0,0,1,0",
               "door,day,2024-03-05,2,0,2,0,2,0", "door,day,2024-03-07,0,0,0,0,1,0"})},
        {"the hour repeated when clocks go back is one hour",
         "2024-10-27 02:10:00 - Count 1\n2024-10-27 02:50:00 - Count 2\n"
         "2024-10-27 02:05:00 - Count 3\n2024-10-27 03:10:00 - Count 4\n",
         rows({"door,1,2024-10-27 02:10:00,count,1,1", "door,2,2024-10-27 02:50:00,count,2,1",
               "door,3,2024-10-27 02:05:00,count,3,1", "door,4,2024-10-27 03:10:00,count,4,1"}),
         rows({"door,hour,2024-10-27 02:00,3,0,3,0,0,0", "door,hour,2024-10-27 03:00,1,0,1,0,0,0",
               "door,day,2024-10-27,4,0,4,0,0,0"})},
        {"hours come out oldest first when the lines do not",
         "2024-03-05 10:00:00 - Count 1\n2024-03-05 09:00:00 - Count 2\n"
         "2024-03-04 11:00:00 - Count 3\n2024-03-05 10:30:00 - Count 4\n",
         rows({"door,1,2024-03-05 10:00:00,count,1,1", "door,2,2024-03-05 09:00:00,count,2,1",
               "door,3,2024-03-04 11:00:00,count,3,1", "door,4,2024-03-05 10:30:00,count,4,1"}),
         rows({"door,hour,2024-03-04 11:00,1,0,1,0,0,0", "door,hour,2024-03-05 09:00,1,0,1,0,0,0",
               "door,hour,2024-03-05 10:00,2,0,2,0,0,0", "door,day,2024-03-04,1,0,1,0,0,0",
               "door,day,2024-03-05,3,0,3,0,0,0"})},
        {"a cancel in the next hour makes that hour's net negative",
         "2024-03-05 09:59:59 - Count 1\n2024-03-05 10:00:01 - Cancel Previous Count\n",
         rows({"door,1,2024-03-05 09:59:59,count,1,1", "door,2,2024-03-05 10:00:01,cancel,,-1"}),
         rows({"door,hour,2024-03-05 09:00,1,0,1,0,0,0", "door,hour,2024-03-05 10:00,0,1,-1,0,0,0",
               "door,day,2024-03-05,1,1,0,0,0,0"})},
        {"an unreadable line of another hour adds no hour",
         "2024-03-05 09:00:15 - Count 1\n"
         "2024-03-05 10:00:16 - Count 2 by hand\n"
         "2024-03-05 09:00:20 - Count 2\n"
         "2024-03-05 10:00:30 - Count 3\n"
         "2024-03-05 11:00:00 - Count\n",
         rows({"door,1,2024-03-05 09:00:15,count,1,1", "door,3,2024-03-05 09:00:20,count,2,1",
               "door,4,2024-03-05 10:00:30,count,3,1"}),
         rows({"door,hour,2024-03-05 09:00,2,0,2,0,0,0", "door,hour,2024-03-05 10:00,1,0,1,0,0,0",
               "door,day,2024-03-05,3,0,3,0,0,0"})},
        {"a byte order mark at the start is skipped, elsewhere it is part of the line",
         "\xEF\xBB\xBF"
         "2024-03-05 09:00:15 - Count 1\n\xEF\xBB\xBF"
         "2024-03-05 09:00:16 - Count 2\n",
         rows({"door,1,2024-03-05 09:00:15,count,1,1"}),
         rows({"door,hour,2024-03-05 09:00,1,0,1,0,0,0", "door,day,2024-03-05,1,0,1,0,0,0"})},
        {"a byte order mark alone", "\xEF\xBB\xBF", "", ""},
        {"an empty log", "", "", ""},
    };
    for (const LogCase& edge : blockEdgeCases())
        cases.push_back(edge);
    for (const LogCase& row : cases) {
        // The generated cases share one name, so the index is added to tell them apart. It works
        // because row is a reference into the vector and not a copy.
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(&row - cases.data()));
        std::string log = writeLog("morvicklog.txt", row.log);
        // The output folder is the same for every case, so from the second case on each run also
        // has to replace the files of the one before.
        ASSERT_EQ(run({"-o", output, "door=" + log}), 0) << complaint;
        EXPECT_EQ(outputFile("morvick-events.csv"), EVENTS_HEADER + row.events);
        EXPECT_EQ(outputFile("morvick-totals.csv"), TOTALS_HEADER + row.totals);
    }
}

// The sum of the events file's last column, change, is the net of the day rows.
static void expectChangeSumsToNet(const std::string& events, const std::string& totals) {
    // Ties the two CSV files together. It suits a report on a single log: with several, the day
    // rows labelled all would add the same net a second time.
    int64_t change = 0, net = 0;
    std::istringstream eventRows(events), totalRows(totals);
    std::string row;
    // Drops the header, whose last field is no number.
    std::getline(eventRows, row);
    // getline leaves the CR at the end of the row, and stoll stops at it: a cancel row ending in
    // ",-1\r" adds -1. With no rows after the header the sum stays 0.
    while (std::getline(eventRows, row))
        change += std::stoll(row.substr(row.rfind(',') + 1));
    std::getline(totalRows, row);
    while (std::getline(totalRows, row)) {
        std::vector<std::string> fields;
        // Splits at every comma and knows nothing of quoted fields, so labels passed to this check
        // must hold no comma. "door,day,2026-03-02,2,0,2,0,1,69" gives "day" as field 1 and a net
        // of 2 as field 5.
        std::istringstream line(row);
        for (std::string field; std::getline(line, field, ',');)
            fields.push_back(field);
        // The hour rows hold the same events once more, so adding them would double the net.
        if (fields[1] == "day")
            net += std::stoll(fields[5]);
    }
    EXPECT_EQ(change, net);
}

// A log, the options it is run with, and what the totals file and the page must then say about
// lost counts and empty days.
struct GapCase {
    const char* name;
    std::string log;
    // Placed between the output folder and the log on the command line; empty means the whole log
    // is reported.
    std::vector<std::string> options;
    std::string totals; // the rows after the header
    // Pieces of HTML that must each occur somewhere in the page; their order and number are not
    // checked.
    std::vector<std::string> onThePage;
};

TEST_F(ReportTest, GapsInTheRecordAndThePeriodsEdges) {
    // After Count 97 the next value due is 98, but 167 comes: the values 98 to 166 are missing,
    // which makes 69. They are booked to hour 16, where the jump is seen, and not to the hours in
    // which logging was off.
    const std::string afternoon = "2026-03-02 09:00:00 - Session Start\n"
                                  "2026-03-02 13:05:00 - Count 97\n"
                                  "2026-03-02 13:06:00 - Logging is disabled\n"
                                  "2026-03-02 16:30:00 - Logging is enabled\n"
                                  "2026-03-02 16:31:00 - Count 167\n"
                                  "2026-03-02 17:00:00 - Session End\n";
    // Count 6 comes where 3 was due, so 3, 4 and 5 are missing. The jump spans midnight, which
    // lets the cases with --from check that events before the period still set the value that is
    // due.
    const std::string threeDays = "2026-03-04 10:00:00 - Session Start\n"
                                  "2026-03-04 10:00:01 - Count 1\n"
                                  "2026-03-04 10:00:02 - Count 2\n"
                                  "2026-03-05 11:00:00 - Count 6\n"
                                  "2026-03-06 12:00:00 - Count 7\n";
    // A cancel lowers the value due: after Count 5 and a cancel, 5 is due again, so Count 3 is a
    // step down and adds nothing to unlogged. A session start forgets the value due, so Count 40
    // right after one is no gap, and Count 41 then continues from it. A limit given alone takes
    // its other end from the log, while --from after the last event gives a period of that single
    // day.
    const GapCase cases[] = {
        {"logging off for an afternoon, and the jump it leaves",
         afternoon,
         {},
         rows({"door,hour,2026-03-02 09:00,0,0,0,0,1,0", "door,hour,2026-03-02 13:00,1,0,1,0,0,0",
               "door,hour,2026-03-02 16:00,1,0,1,0,0,69", "door,hour,2026-03-02 17:00,0,0,0,0,0,0",
               "door,day,2026-03-02,2,0,2,0,1,69"}),
         {"<li>at least 69 counts between 13:05 and 16:31 are not in the log (Count 167 where 98 "
          "was due)</li>",
          "<li>logging was off from 13:06 to 16:30</li>", "<title>logging off</title>",
          "<tr><th>Counts not in the log</th><td>at least 69 (see Gaps in the record)</td></tr>",
          "<tr><th>Intervals with logging off</th><td>1</td></tr>"}},
        {"a jump inside one hour",
         "2026-03-02 09:10:00 - Count 5\n2026-03-02 09:20:00 - Count 9\n",
         {},
         rows({"door,hour,2026-03-02 09:00,2,0,2,0,0,3", "door,day,2026-03-02,2,0,2,0,0,3"}),
         {"<li>at least 3 counts between 09:10 and 09:20 are not in the log (Count 9 where 6 was "
          "due)</li>"}},
        {"a value that goes down without a Cancel",
         "2026-03-02 09:10:00 - Count 5\n2026-03-02 09:15:00 - Cancel Previous Count\n"
         "2026-03-02 09:20:00 - Count 3\n",
         {},
         rows({"door,hour,2026-03-02 09:00,2,1,1,0,0,0", "door,day,2026-03-02,2,1,1,0,0,0"}),
         {"<li>at 09:20 the count went down without a Cancel or Reset (Count 3 where 5 was "
          "due)</li>",
          "<tr><th>Count went down without a Cancel or Reset</th><td>1</td></tr>",
          "<tr><th>Counts not in the log</th><td>none found</td></tr>"}},
        {"a Reset and a session start leave no false gap",
         "2026-03-02 09:00:00 - Count 5\n2026-03-02 09:01:00 - Reset Counter to 0\n"
         "2026-03-02 09:02:00 - Count 1\n2026-03-02 09:03:00 - Session End\n"
         "2026-03-02 10:00:00 - Session Start\n2026-03-02 10:00:05 - Count 40\n"
         "2026-03-02 10:00:06 - Count 41\n",
         {},
         rows({"door,hour,2026-03-02 09:00,2,0,2,1,0,0", "door,hour,2026-03-02 10:00,2,0,2,0,1,0",
               "door,day,2026-03-02,4,0,4,1,1,0"}),
         {"<p>No gaps found:", "<tr><th>Days with no events</th><td>none</td></tr>"}},
        {"a missing day in the middle of the period",
         "2026-03-02 09:00:00 - Count 1\n2026-03-04 09:00:00 - Count 2\n",
         {},
         rows({"door,hour,2026-03-02 09:00,1,0,1,0,0,0", "door,hour,2026-03-04 09:00,1,0,1,0,0,0",
               "door,day,2026-03-02,1,0,1,0,0,0", "door,day,2026-03-04,1,0,1,0,0,0"}),
         {"<tr><th>Days with no events</th><td>2026-03-03</td></tr>", "<title>no events</title>",
          "<tr><th>Period</th><td>2026-03-02 to 2026-03-04: 3 days, 2 with events</td></tr>"}},
        {"--from and --to on one day: the jump from the day before is still seen",
         threeDays,
         {"--from", "2026-03-05", "--to", "2026-03-05"},
         rows({"door,hour,2026-03-05 11:00,1,0,1,0,0,3", "door,day,2026-03-05,1,0,1,0,0,3"}),
         {"<h1>Counting report, 2026-03-05: door</h1>",
          "<li>at least 3 counts between 2026-03-04 10:00 and 11:00 are not in the log (Count 6 "
          "where 3 was due)</li>"}},
        {"--from alone runs to the last day",
         threeDays,
         {"--from", "2026-03-05"},
         rows({"door,hour,2026-03-05 11:00,1,0,1,0,0,3", "door,hour,2026-03-06 12:00,1,0,1,0,0,0",
               "door,day,2026-03-05,1,0,1,0,0,3", "door,day,2026-03-06,1,0,1,0,0,0"}),
         {"<h1>Counting report, 2026-03-05 to 2026-03-06: door</h1>"}},
        {"--to alone runs from the first day; days of the limits without events are in the "
         "period",
         threeDays,
         {"--to", "2026-03-08"},
         rows({"door,hour,2026-03-04 10:00,2,0,2,0,1,0", "door,hour,2026-03-05 11:00,1,0,1,0,0,3",
               "door,hour,2026-03-06 12:00,1,0,1,0,0,0", "door,day,2026-03-04,2,0,2,0,1,0",
               "door,day,2026-03-05,1,0,1,0,0,3", "door,day,2026-03-06,1,0,1,0,0,0"}),
         {"<h1>Counting report, 2026-03-04 to 2026-03-08: door</h1>",
          "<tr><th>Days with no events</th><td>2026-03-07 to 2026-03-08</td></tr>"}},
        {"a period with no events in it",
         threeDays,
         {"--from", "2026-04-01"},
         "",
         {"<h1>Counting report, 2026-04-01: door</h1>",
          "<tr><th>Days with no events</th><td>2026-04-01</td></tr>"}},
    };
    for (const GapCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> arguments = {"-o", output};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.push_back("door=" + writeLog("morvicklog.txt", row.log));
        ASSERT_EQ(run(arguments), 0) << complaint;
        EXPECT_EQ(outputFile("morvick-totals.csv"), TOTALS_HEADER + row.totals);
        std::string page = outputFile("morvick-report.html");
        // Uses EXPECT, so one run names every missing piece and still goes on to the sum check.
        for (const std::string& text : row.onThePage)
            EXPECT_NE(page.find(text), std::string::npos) << text;
        // Holds with --from and --to as well, which shows that both files are cut to the same
        // days. The period without events compares 0 with 0.
        expectChangeSumsToNet(outputFile("morvick-events.csv"), outputFile("morvick-totals.csv"));
    }
}

TEST_F(ReportTest, FromAndToLimitTheEventsFileToTheirDays) {
    // The events stand on both sides of each midnight: 23:59:59 on the 4th falls outside a period
    // that begins on the 5th, and 00:00:00 on the 6th falls inside one that ends on the 6th, since
    // both limits are inclusive.
    std::string log = writeLog("morvicklog.txt", "2026-03-04 23:59:59 - Count 1\n"
                                                 "2026-03-05 00:00:00 - Count 2\n"
                                                 "2026-03-05 10:00:00 - Count by hand\n"
                                                 "2026-03-06 00:00:00 - Cancel Previous Count\n"
                                                 "2026-03-07 00:00:00 - Count 2\n");
    ASSERT_EQ(run({"-o", output, "--from", "2026-03-05", "--to", "2026-03-06", "door=" + log}), 0);
    // The line numbers are those of the whole log and do not start again at the period's first
    // event, so 2 and 4 are right here.
    EXPECT_EQ(outputFile("morvick-events.csv"),
              EVENTS_HEADER + rows({"door,2,2026-03-05 00:00:00,count,2,1",
                                    "door,4,2026-03-06 00:00:00,cancel,,-1"}));
    EXPECT_NE(outputFile("morvick-report.html").find("2026-03-05 10:00:00 - Count by hand"),
              std::string::npos)
        << "an unreadable line that starts with an hour of the period is listed";
    // The same log with a later start: the unreadable line now begins with an hour before the
    // period, so the page must leave it out.
    ASSERT_EQ(run({"-o", output, "--from", "2026-03-07", "door=" + log}), 0);
    EXPECT_EQ(outputFile("morvick-report.html").find("2026-03-05 10:00:00 - Count by hand"),
              std::string::npos);
}

TEST_F(ReportTest, SeveralLogsKeepTheirLabelsAndAreSummedAsAll) {
    std::string north = writeLog("north.txt", "2024-03-05 09:00:15 - Count 1\n"
                                              "2024-03-05 10:00:15 - Count 2\n");
    std::string south = writeLog("south.txt", "2024-03-05 09:30:00 - Count 1\n"
                                              "2024-03-05 09:31:00 - Cancel Previous Count\n"
                                              "2024-03-06 08:00:00 - Count 1\n");
    // The labels hold a comma, spaces and double quotes to exercise CSV quoting.
    ASSERT_EQ(run({"-o", output, "north, main door=" + north, "say \"south\"=" + south}), 0);
    // A field with a comma or a quote is enclosed in quotes, and a quote inside it is doubled.
    // Line numbers start again at 1 for each log.
    EXPECT_EQ(outputFile("morvick-events.csv"),
              EVENTS_HEADER + rows({"\"north, main door\",1,2024-03-05 09:00:15,count,1,1",
                                    "\"north, main door\",2,2024-03-05 10:00:15,count,2,1",
                                    "\"say \"\"south\"\"\",1,2024-03-05 09:30:00,count,1,1",
                                    "\"say \"\"south\"\"\",2,2024-03-05 09:31:00,cancel,,-1",
                                    "\"say \"\"south\"\"\",3,2024-03-06 08:00:00,count,1,1"}));
    // The logs come in command line order, each with its hour rows before its day rows, and the
    // sums labelled all come last. For the hour 09:00, one count in each log and one cancel in the
    // second give 2 counts, 1 cancel and net 1.
    EXPECT_EQ(
        outputFile("morvick-totals.csv"),
        TOTALS_HEADER +
            rows({"\"north, main door\",hour,2024-03-05 09:00,1,0,1,0,0,0",
                  "\"north, main door\",hour,2024-03-05 10:00,1,0,1,0,0,0",
                  "\"north, main door\",day,2024-03-05,2,0,2,0,0,0",
                  "\"say \"\"south\"\"\",hour,2024-03-05 09:00,1,1,0,0,0,0",
                  "\"say \"\"south\"\"\",hour,2024-03-06 08:00,1,0,1,0,0,0",
                  "\"say \"\"south\"\"\",day,2024-03-05,1,1,0,0,0,0",
                  "\"say \"\"south\"\"\",day,2024-03-06,1,0,1,0,0,0",
                  "all,hour,2024-03-05 09:00,2,1,1,0,0,0", "all,hour,2024-03-05 10:00,1,0,1,0,0,0",
                  "all,hour,2024-03-06 08:00,1,0,1,0,0,0", "all,day,2024-03-05,3,1,2,0,0,0",
                  "all,day,2024-03-06,1,0,1,0,0,0"}));
}

// A label never holds "=", which ends it on the command line.
TEST_F(ReportTest, ALabelASpreadsheetWouldTakeAsAFormulaIsWrittenAsText) {
    // One label as typed, as its exact CSV bytes, and as the text of its page cell.
    struct Label {
        const char* given;
        const char* cell;
        const char* onPage;
    };
    // A first character that could start a formula gets an apostrophe before it, and the cell is
    // quoted. The page needs no apostrophe, but shows the tab and the carriage return as visible
    // symbols. The last row has its minus inside the label, so it must stay untouched.
    const Label labels[] = {
        {"+1", "\"'+1\"", "+1"},
        {"-1", "\"'-1\"", "-1"},
        {"@door", "\"'@door\"", "@door"},
        {"\tx", "\"'\tx\"", "&#x2409;x"},
        {"\rx", "\"'\rx\"", "&#x240D;x"},
        {"-\"a\"", "\"'-\"\"a\"\"\"", "-&quot;a&quot;"},
        {"a-b", "a-b", "a-b"},
    };
    // The "--" ends the options; without it, a label such as -1 would be read as one.
    std::vector<std::string> arguments = {"-o", output, "--"};
    std::string log = writeLog("door.txt", "2024-03-05 09:00:15 - Count 1\n");
    for (const Label& label : labels)
        arguments.push_back(std::string(label.given) + "=" + log);
    ASSERT_EQ(run(arguments), 0) << complaint;
    std::string events = outputFile("morvick-events.csv");
    std::string totals = outputFile("morvick-totals.csv");
    std::string page = outputFile("morvick-report.html");
    for (const Label& label : labels) {
        SCOPED_TRACE(label.given);
        std::string cell = label.cell;
        // The leading line feed ties the cell to the start of a row, so a match inside a longer
        // cell does not count, and the closing CR LF ties the end.
        EXPECT_NE(events.find("\n" + cell + ",1,2024-03-05 09:00:15,count,1,1\r\n"),
                  std::string::npos);
        EXPECT_NE(totals.find("\n" + cell + ",day,2024-03-05,1,0,1,0,0,0\r\n"), std::string::npos);
        EXPECT_NE(page.find("<td>" + std::string(label.onPage) + "</td>"), std::string::npos);
    }
}

TEST_F(ReportTest, LabelsBeyondAsciiAreUtf8InTheCsvFilesAndCharactersOnThePage) {
    std::string log = writeLog("door.txt", "2024-03-05 09:00:15 - Count 1\n");
    // The second label is no UTF-8: its byte is read as Windows-1252 on the page.
    ASSERT_EQ(run({"-o", output, "\xE5\x8C\x97 \xF0\x9F\x9A\xAA=" + log, "caf\xE9=" + log}), 0);
    // The UTF-8 byte order mark, expected here because a label goes beyond ASCII. The tests with
    // plain labels compare from the first byte and so require that it is absent.
    const char MARK[] = "\xEF\xBB\xBF";
    // Both labels keep their bytes in the CSV file, including the single byte that is not valid
    // UTF-8; only the page converts it.
    EXPECT_EQ(outputFile("morvick-events.csv"),
              MARK + std::string(EVENTS_HEADER) +
                  rows({"\xE5\x8C\x97 \xF0\x9F\x9A\xAA,1,2024-03-05 09:00:15,count,1,1",
                        "caf\xE9,1,2024-03-05 09:00:15,count,1,1"}));
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the mark and the header.
    EXPECT_EQ(outputFile("morvick-totals.csv").rfind(MARK + std::string(TOTALS_HEADER), 0), 0u);
    std::string page = outputFile("morvick-report.html");
    // The page writes these characters as numeric references, so it stays plain ASCII whatever the
    // label holds.
    EXPECT_NE(page.find("<td>&#x5317; &#x1F6AA;</td>"), std::string::npos);
    EXPECT_NE(page.find("<td>caf&#xE9;</td>"), std::string::npos);
}

TEST_F(ReportTest, ALogWithoutANameIsLabelledByItsPathAsGiven) {
    writeLog("door.txt", "2024-03-05 09:00:15 - Count 1\n");
    // The working directory belongs to the whole process, so it is saved here and put back before
    // the first assertion. A failed ASSERT returns at once and would otherwise leave later tests
    // in a folder that TearDown removes.
    fs::path here = fs::current_path();
    fs::current_path(folder);
    // With neither a label nor -o, the label must be the relative path exactly as typed.
    int exitCode = run({"door.txt"});
    fs::current_path(here);
    ASSERT_EQ(exitCode, 0) << complaint;
    // Points the helper at the temporary folder, which was the working directory during the run
    // and is where the report was written.
    output = folder.string();
    EXPECT_EQ(outputFile("morvick-events.csv"),
              EVENTS_HEADER + rows({"door.txt,1,2024-03-05 09:00:15,count,1,1"}));
}

TEST_F(ReportTest, ALineOfAnyLengthIsReadInBlocksAndListedByItsStart) {
    // Longer than one 262,144-byte block, so the line cannot be held in a single read.
    std::string longLine(300000, 'x');
    std::string log = writeLog("morvicklog.txt", "2024-03-05 09:00:15 - Count 1\n" + longLine +
                                                     "\n2024-03-05 09:00:16 - Count 2\n");
    ASSERT_EQ(run({"-o", output, "door=" + log}), 0);
    EXPECT_EQ(outputFile("morvick-events.csv"),
              EVENTS_HEADER + rows({"door,1,2024-03-05 09:00:15,count,1,1",
                                    "door,3,2024-03-05 09:00:16,count,2,1"}));
    std::string page = outputFile("morvick-report.html");
    // The page quotes the first 80 bytes, then an ellipsis and the full length, so one huge line
    // cannot swell the page.
    EXPECT_NE(page.find("<td>door</td><td>2</td><td><code>" + std::string(80, 'x') +
                        "</code> &#x2026; (300000 bytes)</td>"),
              std::string::npos);
    EXPECT_NE(printed.find("1 line could not be read"), std::string::npos) << printed;
}

TEST_F(ReportTest, PageHoldsTheSummaryABarPerHourAndTheUnreadableLinesEscaped) {
    // The fourth line mixes HTML characters, a control byte, a byte above ASCII and a CR LF
    // ending. The last event is on the next day, so the page has two days to draw.
    std::string log = writeLog("morvicklog.txt", "2024-03-05 09:00:15 - Count 1\n"
                                                 "2024-03-05 09:00:16 - Count 2\n"
                                                 "2024-03-05 17:10:00 - Count 3\n"
                                                 "<b>&\"\x01\xe9 by hand\r\n"
                                                 "2024-03-06 00:10:00 - Count 1\n");
    ASSERT_EQ(run({"-o", output, "<door>=" + log}), 0);
    std::string page = outputFile("morvick-report.html");
    // The four readable counts give a net of 4, three of them on the 5th and two of those in the
    // hour 09:00. In the last row the control byte appears as a symbol, the high byte as a
    // reference, and the CR of the line ending not at all.
    const char* expected[] = {
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">",
        "<title>Counting report, 2024-03-05 to 2024-03-06: &lt;door&gt;</title>",
        "<h1>Counting report, 2024-03-05 to 2024-03-06: &lt;door&gt;</h1>",
        "<tr><th>First event</th><td>2024-03-05 09:00:15</td></tr>",
        "<tr><th>Last event</th><td>2024-03-06 00:10:00</td></tr>",
        "<tr><th>Total net</th><td>4</td></tr>",
        "<tr><th>Busiest day</th><td>Tuesday 2024-03-05: net 3</td></tr>",
        "<tr><th>Busiest hour</th><td>2024-03-05 09:00-10:00: net 2</td></tr>",
        "<h3>Tuesday 2024-03-05</h3>",
        "<h3>Wednesday 2024-03-06</h3>",
        "viewBox=\"0 0 720 250\"",
        ("<tr><td>&lt;door&gt;</td><td>3</td><td>0</td><td>3</td><td>0</td><td>0</td><td>0</td>"
         "</tr>"),
        ("<tr><td>&lt;door&gt;</td><td>4</td><td><code>&lt;b&gt;&amp;&quot;&#x2401;&#xE9; by "
         "hand</code></td></tr>"),
    };
    for (const char* text : expected)
        EXPECT_NE(page.find(text), std::string::npos) << text;
    // Stricter than looking for links: even an XML namespace address in the drawing would fail it.
    EXPECT_EQ(page.find("http"), std::string::npos) << "nothing fetched from anywhere";
    EXPECT_EQ(page.find("<script"), std::string::npos);
    // The loop variable is unsigned on purpose: where char is signed, a byte of 0x80 or more would
    // be negative and pass the comparison.
    for (unsigned char c : page)
        ASSERT_LT(c, 0x80) << "the page is plain ASCII";
}

TEST_F(ReportTest, WrongCommandLinesExitWithTwoAndWriteNothing) {
    // A readable log, so that in the cases naming it the command line alone can be the reason for
    // the refusal.
    std::string log = writeLog("morvicklog.txt", "2024-03-05 09:00:15 - Count 1\n");
    // Among the less obvious ones: an empty label, an empty path, two logs with one label, a log
    // labelled all when the sums need that name, an option given twice, and --from directly before
    // the log, which then takes the path as its day.
    const std::vector<std::string> cases[] = {
        {},
        {"--bogus", log},
        {"-o"},
        {"-o", output},
        {"-o", output, "-o", output, log},
        {"-o", output, "=" + log},
        {"-o", output, "door=", log},
        {"-o", output, "a=" + log, "a=" + log},
        {"-o", output, "all=" + log, "b=" + log},
        {"-o", output, "--from", "2024-02-30", log},
        {"-o", output, "--to", "2024-13-01", log},
        {"-o", output, "--from", "24-03-05", log},
        {"-o", output, "--from", "2024-03-05x", log},
        {"-o", output, "--from", log},
        {"-o", output, log, "--to"},
        {"-o", output, "--from", "2024-03-06", "--to", "2024-03-05", log},
        {"-o", output, "--from", "2024-03-05", "--from", "2024-03-05", log},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // Exit code 2 is for a wrong command line; a run that fails on its files gives 1.
        EXPECT_EQ(run(arguments), 2);
        EXPECT_NE(complaint, "");
        EXPECT_TRUE(outputNames().empty());
    }
    run({"--bogus"});
    // The first line feed is also the last character, so the message is one line. The same
    // arguments in the loop above have already shown that it is not empty.
    EXPECT_EQ(complaint.find('\n'), complaint.size() - 1) << "one line: " << complaint;
    // With no arguments at all, the complaint must include how to call the command.
    run({});
    EXPECT_NE(
        complaint.find("Usage: morvick-report [-o DIR] [--from DAY] [--to DAY] LOG [LOG ...]"),
        std::string::npos);
}

TEST_F(ReportTest, HelpSaysHowToRunIt) {
    // Help that was asked for is a success and goes to standard output, whereas the usage text
    // after a wrong command line goes to standard error.
    for (const char* asked : {"--help", "-h", "/?"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(run({asked}), 0);
        for (const char* text : {"-o DIR", "NAME=PATH", "morvick-events.csv", "morvick-totals.csv",
                                 "morvick-report.html", "%APPDATA%\\morvick\\report\\",
                                 "--from DAY", "change", "unlogged", "hour rows, then day rows"})
            EXPECT_NE(printed.find(text), std::string::npos) << text;
    }
}

TEST_F(ReportTest, ALogThatCannotBeReadExitsWithOneNamingItAndLeavesNoFile) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    // A folder can be opened like a file, but reading it fails, so this reaches the read error and
    // not the open error.
    fs::create_directory(folder / "a-folder");
    struct Row {
        std::string log;
        const char* reason;
    };
    const Row cases[] = {
        {(folder / "missing.txt").string(), "No such file or directory"},
        {(folder / "a-folder").string(), "Is a directory"}, // opens, then fails to read
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.log);
        // The readable log comes first, so the failure is met after a log that could be reported.
        // The run must still leave nothing behind.
        EXPECT_EQ(run({"-o", output, "good=" + good, "bad=" + row.log}), 1);
        // Compares the whole of standard error, so a second message or a missing path fails too.
        // The reasons are the system's own error texts.
        EXPECT_EQ(complaint, "morvick-report: cannot read " + row.log + ": " + row.reason + "\n");
        EXPECT_TRUE(outputNames().empty()) << "no file, no temporary one";
    }
}

TEST_F(ReportTest, AFailedRunLeavesTheEarlierReportWholeAndNoTemporaryFile) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    ASSERT_EQ(run({"-o", output, good}), 0);
    std::string events = outputFile("morvick-events.csv");
    fs::create_directory(folder / "a-folder");
    // Again a good log before the bad one, now with an earlier report in place that must survive.
    EXPECT_EQ(run({"-o", output, good, (folder / "a-folder").string()}), 1);
    // The exact list also rules out temporary files and a lock file.
    EXPECT_EQ(outputNames(), (std::vector<std::string>{"morvick-events.csv", "morvick-report.html",
                                                       "morvick-totals.csv"}));
    EXPECT_EQ(outputFile("morvick-events.csv"), events);
}

TEST_F(ReportTest, AnOutputFolderThatCannotBeWrittenExitsWithOneNamingIt) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    std::string plainFile = writeLog("not-a-folder", "");
    // Three ways to fail: the path is a plain file, it lies below a plain file, or its parent is
    // missing. The last shows that the command makes one missing folder but not a chain of them.
    const std::string folders[] = {plainFile, plainFile + "/below", (folder / "no/such").string()};
    for (const std::string& where : folders) {
        SCOPED_TRACE(where);
        EXPECT_EQ(run({"-o", where, good}), 1);
        // Checks just the start of the message, since the reason after it differs between the
        // three cases.
        EXPECT_EQ(
            complaint.rfind("morvick-report: cannot write the report into " + where + ": ", 0), 0u)
            << complaint;
    }
    // The plain file standing in the way must not have been written to.
    EXPECT_EQ(fs::file_size(plainFile), 0u);
}

TEST_F(ReportTest, AMissingOutputFolderIsMade) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    ASSERT_EQ(run({"-o", output, good}), 0);
    EXPECT_EQ(outputNames(), (std::vector<std::string>{"morvick-events.csv", "morvick-report.html",
                                                       "morvick-totals.csv"}));
    // Standard output has to name the page, so the user knows what to open.
    EXPECT_NE(printed.find("morvick-report.html"), std::string::npos);
}

TEST_F(ReportTest, ARunIntoAFolderAnotherRunHoldsExitsWithOneAndLeavesItsReport) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    ASSERT_EQ(run({"-o", output, good}), 0);
    std::string events = outputFile("morvick-events.csv");
    // Has a different day from the first log, so a report written in spite of the lock would show
    // up as changed bytes.
    std::string other = writeLog("other.txt", "2024-03-06 10:00:00 - Count 1\n");
    FileLock held = {};
    std::string reason;
    // The name must be the one the command locks, or the two would never meet. Holder and command
    // share this process, so the lock has to conflict between two separate opens of the file and
    // not just between processes.
    ASSERT_EQ(lockFile(&held, output + "/morvick-report.lock", &reason), LOCK_TAKEN) << reason;
    EXPECT_EQ(run({"-o", output, other}), 1);
    EXPECT_EQ(complaint, "morvick-report: another report is being written into " + output + "\n");
    EXPECT_EQ(outputFile("morvick-events.csv"), events);
    // Once the lock is released, the same command line succeeds, which shows that the lock alone
    // caused the refusal. The list below also requires that no lock file stays behind.
    unlockFile(&held);
    EXPECT_EQ(run({"-o", output, other}), 0) << complaint;
    EXPECT_EQ(outputNames(), (std::vector<std::string>{"morvick-events.csv", "morvick-report.html",
                                                       "morvick-totals.csv"}));
}

TEST_F(ReportTest, AFileThatCannotBeReplacedLeavesTheEarlierSetWholeAndNamesIt) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    ASSERT_EQ(run({"-o", output, good}), 0);
    std::string before[3];
    // In an order of its own, unlike the sorted list from outputNames; it serves to pair each file
    // with its entry in before.
    const char* const names[] = {"morvick-events.csv", "morvick-totals.csv", "morvick-report.html"};
    for (int i = 0; i < 3; i++)
        before[i] = outputFile(names[i]);
    // A folder that is not empty, where this run would move the earlier totals aside.
    fs::path blocker =
        fs::path(output) / ("morvick-totals.csv." + std::to_string(getpid()) + ".old");
    // The command runs in this process, so getpid gives the number it will use in its own names.
    // The folder inside keeps a plain remove from clearing the obstacle away.
    fs::create_directories(blocker / "inside");
    std::string other = writeLog("other.txt", "2024-03-06 10:00:00 - Count 1\n");
    EXPECT_EQ(run({"-o", output, other}), 1);
    EXPECT_EQ(complaint.rfind(
                  "morvick-report: cannot put " + output + "/morvick-totals.csv in place: ", 0),
              0u)
        << complaint;
    // The failure is at the totals file, yet the events file and the page must hold their old
    // bytes too: the three are replaced together or not at all.
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(outputFile(names[i]), before[i]) << names[i];
    // Removed before listing, since the obstacle stands in the output folder and would appear
    // among the names.
    fs::remove_all(blocker);
    EXPECT_EQ(outputNames(), (std::vector<std::string>{"morvick-events.csv", "morvick-report.html",
                                                       "morvick-totals.csv"}));
}

TEST_F(ReportTest, ARunRemovesWhatAKilledRunLeftAndKeepsOtherFiles) {
    std::string good = writeLog("good.txt", "2024-03-05 09:00:15 - Count 1\n");
    ASSERT_EQ(run({"-o", output, good}), 0);
    fs::path out = output;
    // Killed after moving the page aside and before putting the new one in place.
    fs::rename(out / "morvick-report.html", out / "morvick-report.html.4242.old");
    // The first three have a report name, a number and .tmp or .old, and must go.
    // "morvick-totals.csv.mine" and "notes.tmp" lack that form and must stay. The lock file exists
    // but nobody holds it, so it must not stop the run.
    for (const char* name : {"morvick-events.csv.4242.tmp", "morvick-report.rows.4242.tmp",
                             "morvick-totals.csv.4242.old", "morvick-totals.csv.mine", "notes.tmp",
                             "morvick-report.lock"})
        std::ofstream(out / name) << "left";
    std::string other = writeLog("other.txt", "2024-03-06 10:00:00 - Count 1\n");
    ASSERT_EQ(run({"-o", output, other}), 0) << complaint;
    EXPECT_EQ(outputNames(), (std::vector<std::string>{"morvick-events.csv", "morvick-report.html",
                                                       "morvick-totals.csv",
                                                       "morvick-totals.csv.mine", "notes.tmp"}));
    // The date of the second log proves that the page is the new one and not the old page moved
    // back.
    EXPECT_NE(outputFile("morvick-report.html").find("2024-03-06"), std::string::npos);
}

TEST(ReportCalendar, WeekdaysAndIsoWeeksAtTheYearsEdges) {
    // Days are written as the number yyyymmdd, weekdays count from Monday as 0, and an ISO week is
    // its year times 100 plus the week.
    struct Row {
        int64_t day;
        int weekday;
        int64_t isoWeek;
    };
    // An ISO week belongs to the year that holds its Thursday: Sunday 2021-01-03 is still in week
    // 53 of 2020, while Monday 2024-12-30 is already in week 1 of 2025.
    const Row cases[] = {
        {20260302, 0, 202610}, {20210103, 6, 202053}, {20241230, 0, 202501},
        {20000229, 1, 200009}, {20261231, 3, 202653}, {19700101, 3, 197001},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(weekdayOf(row.day), row.weekday);
        EXPECT_EQ(isoWeekOf(row.day), row.isoWeek);
        // Steps back one day by serial number and forward again by nextDay, which must agree
        // across edges: 19700101 goes through 19691231, and 20000229 needs nextDay to know the
        // leap day.
        EXPECT_EQ(nextDay(dayOfSerial(serialOfDay(row.day) - 1)), row.day);
    }
}

TEST(ReportNumbers, ThousandsAreSeparated) {
    EXPECT_EQ(groupedNumber(0), "0");
    EXPECT_EQ(groupedNumber(999), "999");
    EXPECT_EQ(groupedNumber(1235), "1,235");
    // The minus sign is not counted as a digit when the groups of three are formed.
    EXPECT_EQ(groupedNumber(-1234567), "-1,234,567");
    EXPECT_EQ(groupedDecimal(1234.56), "1,234.6");
    // A value that rounds to zero must lose its minus sign.
    EXPECT_EQ(groupedDecimal(-0.04), "0.0");
    // Halves round away from zero. 2.25 is exact in binary, so this is a true tie, which printf
    // with its usual rounding to even would turn into -2.2.
    EXPECT_EQ(groupedDecimal(-2.25), "-2.3");
}
