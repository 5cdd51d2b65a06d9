// One run: check every log can be read, hold the output folder, write the three files
// under temporary names of the run's own while the logs stream through, then put them
// in place together. Any failure removes what was written and leaves the earlier
// report as it was, so a report is there whole or not at all.
#include "report/report.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "report/commandline.h"
#include "report/csvfiles.h"
#include "report/htmlpage.h"
#include "report/htmltext.h"
#include "report/logreader.h"
#include "report/logsummary.h"
#include "report/outputfile.h"
#include "report/outputset.h"
#include "report/system.h"

enum { EVENTS_FILE, TOTALS_FILE, PAGE_FILE, UNREADABLE_ROWS, OUTPUT_FILES };

// The unreadable rows wait in a file of their own until the page has its days.
static const char* const outputNames[OUTPUT_FILES] = {"morvick-events.csv", "morvick-totals.csv",
                                                      "morvick-report.html", "morvick-report.rows"};

struct Reading {
    LogSummary* log;
    OutputFile* events;
    OutputFile* unreadableRows;
    std::string csvLabel;
    std::string pageLabel;
    LogLineReader reader;
    int64_t fromDay, toDay; // 0 for no limit
};

static bool dayInPeriod(const Reading& reading, int64_t day) {
    return (reading.fromDay == 0 || day >= reading.fromDay) &&
           (reading.toDay == 0 || day <= reading.toDay);
}

// Lines mostly come in time order: the first comparison is usually the only one.
static void noteTime(LogSummary* log, Moment time, const char* timestamp) {
    if (log->lastEvent[0] == '\0') {
        log->firstEventTime = log->lastEventTime = time;
        memcpy(log->firstEvent, timestamp, TIMESTAMP_LENGTH);
        memcpy(log->lastEvent, timestamp, TIMESTAMP_LENGTH);
    } else if (time > log->lastEventTime) {
        log->lastEventTime = time;
        memcpy(log->lastEvent, timestamp, TIMESTAMP_LENGTH);
    } else if (time < log->firstEventTime) {
        log->firstEventTime = time;
        memcpy(log->firstEvent, timestamp, TIMESTAMP_LENGTH);
    }
}

static_assert((int)KEPT_LINE_BYTES > (int)LONGEST_LOG_LINE,
              "a line the program writes is kept whole");

// An unreadable line that still begins with a real date belongs to that day.
static bool undatedOrInPeriod(const Reading& reading) {
    return !reading.reader.lineInHour ||
           dayInPeriod(reading, dayOf(hourKeyOf(reading.reader.hour)));
}

static void takeLine(const LogLine& line, void* context) {
    Reading* reading = (Reading*)context;
    LogSummary* log = reading->log;
    log->lines++;
    LogEntry entry;
    // A line cut to its kept bytes is longer than any the program writes; the reader
    // still reads its hour.
    bool readable = readLogLine(&reading->reader, line.bytes, line.keptLength, &entry) &&
                    line.length == line.keptLength;
    if (readable) {
        // The counter's trail runs through days outside the period too: a gap's size
        // depends on the lines before it.
        HourKey hour = hourKeyOf(entry.time);
        Moment at = hour * 10000 + entry.time.minute * 100 + entry.time.second;
        int64_t unlogged = followEvent(&log->gaps, at, entry.event, entry.value);
        if (!dayInPeriod(*reading, dayOf(hour)))
            return;
        // Only a readable line puts its hour in the table: every hour there is written.
        EventTotals* totals = totalsOfHour(&log->table, hour);
        addEvent(totals, entry.event);
        totals->unlogged += unlogged;
        noteTime(log, at, line.bytes);
        writeEventRow(reading->events, reading->csvLabel, line, entry);
    } else {
        if (!undatedOrInPeriod(*reading))
            return;
        log->unreadableLines++;
        writeUnreadableRow(reading->unreadableRows, reading->pageLabel, line);
    }
}

static int failure(const std::string& message) {
    printMessage(stderr, "morvick-report: " + message + "\n");
    return EXIT_CANNOT_READ_OR_WRITE;
}

static std::string folderName(const std::string& folder) {
    return folder.empty() ? "the current folder" : folder;
}

static void discardAll(OutputFile* outputs) {
    for (int i = 0; i < OUTPUT_FILES; i++)
        discardOutput(&outputs[i]);
}

// Every log is tried before anything is written, so that a wrong path costs nothing.
static bool checkLogs(const ReportRequest& request, std::string* problem) {
    for (const LogSource& source : request.logs) {
        FILE* file = openFile(source.path, "rb");
        if (file == NULL) {
            *problem = "cannot read " + source.path + ": " + strerror(errno);
            return false;
        }
        fclose(file);
    }
    return true;
}

static bool readLog(LogSummary* log, OutputFile* outputs, std::string* problem) {
    FILE* file = openFile(log->source.path, "rb");
    bool read = false;
    if (file != NULL) {
        Reading reading = {log,
                           &outputs[EVENTS_FILE],
                           &outputs[UNREADABLE_ROWS],
                           csvField(log->source.label),
                           htmlTextOfUtf8(log->source.label),
                           LogLineReader(),
                           log->gaps.fromDay,
                           log->gaps.toDay};
        read = readLogLines(file, takeLine, &reading);
        endOfLog(&log->gaps);
        int error = errno;
        fclose(file);
        errno = error;
    }
    if (!read)
        *problem = "cannot read " + log->source.path + ": " + strerror(errno);
    return read;
}

static const char UTF8_MARK[] = "\xEF\xBB\xBF";

static bool anyLabelBeyondAscii(const std::vector<LogSummary>& logs) {
    for (const LogSummary& log : logs)
        for (char c : log.source.label)
            if ((unsigned char)c >= 0x80)
                return true;
    return false;
}

static bool writeOutputs(const ReportRequest& request, std::vector<LogSummary>* logs,
                         OutputFile* outputs, std::string* problem) {
    std::string where = folderName(request.outputFolder);
    for (int i = 0; i < OUTPUT_FILES; i++) {
        std::string path = pathInFolder(request.outputFolder, outputNames[i]);
        if (!openOutput(&outputs[i], path, temporaryPath(path))) {
            *problem = "cannot write the report into " + where + ": " + strerror(errno);
            return false;
        }
    }
    // Labels are UTF-8: a spreadsheet reads a CSV file as UTF-8 only after this mark.
    if (anyLabelBeyondAscii(*logs)) {
        putText(&outputs[EVENTS_FILE], UTF8_MARK);
        putText(&outputs[TOTALS_FILE], UTF8_MARK);
    }
    writeEventsHeader(&outputs[EVENTS_FILE]);
    for (LogSummary& log : *logs) {
        if (!readLog(&log, outputs, problem))
            return false;
    }
    std::vector<LabelledTable> tables;
    std::vector<const HourTable*> each;
    for (const LogSummary& log : *logs) {
        tables.push_back(LabelledTable{log.source.label, &log.table});
        each.push_back(&log.table);
    }
    HourTable all = sumOfTables(each);
    if (logs->size() > 1)
        tables.push_back(LabelledTable{ALL_LOGS_LABEL, &all});
    writeTotalsFile(&outputs[TOTALS_FILE], tables);
    bool written =
        closeOutput(&outputs[UNREADABLE_ROWS]) &&
        writePage(&outputs[PAGE_FILE], *logs, logs->size() > 1 ? &all : NULL, request.fromDay,
                  request.toDay, outputs[UNREADABLE_ROWS].tempPath.c_str());
    for (int i = 0; i < UNREADABLE_ROWS && written; i++)
        written = closeOutput(&outputs[i]);
    if (!written) {
        *problem = "cannot write the report into " + where + ": " + strerror(errno);
        return false;
    }
    return putInPlace(outputs, UNREADABLE_ROWS, problem);
}

static int writeReport(const ReportRequest& request) {
    std::string problem;
    if (!checkLogs(request, &problem))
        return failure(problem);
    if (!request.outputFolder.empty() && !makeFolder(request.outputFolder))
        return failure("cannot write the report into " + request.outputFolder + ": " +
                       strerror(errno));
    std::string where = folderName(request.outputFolder);
    FileLock lock = {};
    std::string reason;
    LockResult locked = holdOutputFolder(&lock, request.outputFolder, &reason);
    if (locked == LOCK_HELD_ELSEWHERE)
        return failure("another report is being written into " + where);
    if (locked == LOCK_FAILED)
        return failure("cannot write the report into " + where + ": " + reason);
    removeLeftovers(request.outputFolder, outputNames, OUTPUT_FILES);
    std::vector<LogSummary> logs(request.logs.size());
    uint64_t unreadable = 0;
    for (size_t i = 0; i < logs.size(); i++) {
        logs[i].source = request.logs[i];
        logs[i].gaps.fromDay = request.fromDay;
        logs[i].gaps.toDay = request.toDay;
    }
    OutputFile outputs[OUTPUT_FILES] = {};
    bool written = writeOutputs(request, &logs, outputs, &problem);
    discardAll(outputs);
    unlockFile(&lock);
    if (!written)
        return failure(problem);
    for (const LogSummary& log : logs)
        unreadable += log.unreadableLines;
    printMessage(stdout, std::string("morvick-report: wrote ") + outputNames[PAGE_FILE] + ", " +
                             outputNames[TOTALS_FILE] + " and " + outputNames[EVENTS_FILE] +
                             " in " + where + "\n");
    if (unreadable > 0)
        printf("morvick-report: %s could not be read; the page lists them\n",
               linesText(unreadable).c_str());
    fflush(stdout);
    if (request.openPage && !openInBrowser(outputs[PAGE_FILE].path, &reason))
        fprintf(stderr, "morvick-report: cannot open the page in a browser: %s\n", reason.c_str());
    return EXIT_REPORT_WRITTEN;
}

int runReportCommand(int argc, const char* const* argv) {
    ReportRequest request;
    std::string problem;
    CommandLineResult result = readCommandLine(argc, argv, &request, &problem);
    if (result == SHOW_HELP) {
        fputs(usageText, stdout);
        return EXIT_REPORT_WRITTEN;
    }
    if (result == WRONG_USAGE) {
        printMessage(stderr,
                     "morvick-report: " + problem + " (morvick-report --help tells more)\n");
        return EXIT_WRONG_USAGE;
    }
    if (result == RUN_REPORT)
        return writeReport(request);
    std::string logPath;
    if (!findDefaultReport(&logPath, &request.outputFolder)) {
        fputs(usageText, stderr);
        return EXIT_WRONG_USAGE;
    }
    request.logs.push_back(LogSource{logPath, logPath});
    request.openPage = true;
    int exitCode = writeReport(request);
    if (exitCode != EXIT_REPORT_WRITTEN)
        holdOwnConsole();
    return exitCode;
}
