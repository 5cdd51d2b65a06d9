// Reading the command line: options first or among the logs, "--" ends the options.
#include "report/commandline.h"

#include <string.h>

#include "report/calendar.h"

// Turns the program's arguments into a ReportRequest, or into a reason to show help or refuse.
// readCommandLine walks the arguments once, storing options as it meets them and splitting the
// rest into label and path with logSource. Checks that need the whole line, such as distinct
// labels and the order of the two days, run after the walk. The first problem found ends the
// reading, so problem describes just that one.
const char* const ALL_LOGS_LABEL = "all";

// The text holds percent signs, as in %APPDATA%, so it has to be printed as data and not as a
// printf format.
const char* const usageText =
    "Usage: morvick-report [-o DIR] [--from DAY] [--to DAY] LOG [LOG ...]\n"
    "       morvick-report\n"
    "\n"
    "Turns Morvick's program logs (morvicklog.txt) into totals per hour and per day:\n"
    "  morvick-events.csv   one row per line that was read; its last column, change, is\n"
    "                       1 for a count, -1 for a cancel and 0 for any other event,\n"
    "                       so that its sum is the net\n"
    "  morvick-totals.csv   hour rows, then day rows (the period column tells which),\n"
    "                       for each log and for \"all\" logs together when there are\n"
    "                       several; unlogged is the counts the counter showed that\n"
    "                       are missing from the log\n"
    "  morvick-report.html  a page with the whole period first (totals per log, the\n"
    "                       busiest day and hour, the net per day, an average day,\n"
    "                       weekdays, weeks and months, gaps in the record), then a\n"
    "                       bar chart and a table per day, and every line that could\n"
    "                       not be read\n"
    "\n"
    "  LOG        a log file; NAME=PATH labels it NAME in the report (for example\n"
    "             north=logs/north/morvicklog.txt), else its label is the path as given;\n"
    "             a path that holds \"=\" needs a NAME\n"
    "  -o DIR     write the report into DIR (made if missing; default: the current\n"
    "             folder)\n"
    "  --from DAY, --to DAY\n"
    "             report only the days from DAY, up to DAY or between (both included);\n"
    "             a DAY is written YYYY-MM-DD\n"
    "  --help, -h, /?\n"
    "             show this text\n"
    "  --         the arguments after it are logs, even when they begin with \"-\"\n"
    "\n"
    "On Windows, without arguments (a double-click) it reads %APPDATA%\\morvick\\morvicklog.txt,\n"
    "writes the report into %APPDATA%\\morvick\\report\\ and opens the page in the default\n"
    "browser; with portable.txt beside morvick-report.exe, it uses the program's own\n"
    "folder instead of %APPDATA%\\morvick, as Morvick does.\n"
    "\n"
    "Exit code: 0 when the report was written (even if some lines could not be read),\n"
    "1 when a log cannot be read or the report cannot be written, 2 for a wrong command\n"
    "line.\n";

// Splits at the first "=", so a=b=c is the path b=c under the label a. Either half can come out
// empty, as in "=x" or "north="; the caller refuses those.
static LogSource logSource(const char* argument) {
    LogSource source;
    const char* equals = strchr(argument, '=');
    if (equals == NULL) {
        source.label = argument;
        source.path = argument;
    } else {
        source.label.assign(argument, equals - argument);
        source.path = equals + 1;
    }
    return source;
}

// Two logs under one label, or a log labelled like the sum, would make rows that
// nobody can tell apart.
static bool labelsAreDistinct(const std::vector<LogSource>& logs, std::string* problem) {
    for (size_t i = 0; i < logs.size(); i++) {
        // A single log may be called "all", because this label clashes only when there are several
        // logs to sum.
        if (logs.size() > 1 && logs[i].label == ALL_LOGS_LABEL) {
            *problem = "the label \"all\" is kept for the sum of several logs";
            return false;
        }
        // Comparing with the earlier logs alone covers each pair once. The same path given twice
        // without names is refused here too, since the path is then the label.
        for (size_t j = 0; j < i; j++) {
            if (logs[j].label == logs[i].label) {
                *problem = "two logs are labelled \"" + logs[i].label + "\"";
                return false;
            }
        }
    }
    return true;
}

// The request is zeroed before anything is read, so a day of 0 means that its option has not been
// seen yet. After a result other than RUN_REPORT the request may be partly filled.
CommandLineResult readCommandLine(int argc, const char* const* argv, ReportRequest* request,
                                  std::string* problem) {
    *request = ReportRequest();
    if (argc <= 1)
        return DEFAULT_REPORT;
    bool outputGiven = false;
    bool optionsEnded = false;
    for (int i = 1; i < argc; i++) {
        const char* argument = argv[i];
        // As Windows users ask for help.
        if (!optionsEnded && strcmp(argument, "/?") == 0)
            return SHOW_HELP;
        // A lone "-" is not an option and goes on to be read as a log.
        if (!optionsEnded && argument[0] == '-' && argument[1] != '\0') {
            // Help ends the reading at once, whatever follows, but a mistake earlier on the line
            // is reported instead.
            if (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0)
                return SHOW_HELP;
            if (strcmp(argument, "--from") == 0 || strcmp(argument, "--to") == 0) {
                // The third character tells the two options apart: 'f' in --from, 't' in --to.
                bool from = argument[2] == 'f';
                int64_t* day = from ? &request->fromDay : &request->toDay;
                // 0 can stand for "not given" because readDayText accepts no month or date of zero
                // and so never stores it.
                if (*day != 0) {
                    *problem = std::string(argument) + " is given twice";
                    return WRONG_USAGE;
                }
                // The bounds test must come first, as argv[i + 1] is no argument when the option
                // is the last one. readDayText leaves the day untouched when it fails.
                if (i + 1 >= argc || !readDayText(argv[i + 1], day)) {
                    *problem = std::string(argument) + " needs a real date as YYYY-MM-DD";
                    if (i + 1 < argc)
                        *problem += ", not " + std::string(argv[i + 1]);
                    return WRONG_USAGE;
                }
                // Steps over the date, which would otherwise be read as a log in the next round.
                i++;
                continue;
            }
            // Only the first "--" is dropped; a second one is taken as a log.
            if (strcmp(argument, "--") == 0) {
                optionsEnded = true;
                continue;
            }
            if (strcmp(argument, "-o") != 0) {
                *problem = std::string("unknown option ") + argument;
                return WRONG_USAGE;
            }
            if (outputGiven) {
                *problem = "-o is given twice";
                return WRONG_USAGE;
            }
            // The next argument is the folder whatever it begins with: "-o -h" names a folder "-h"
            // and does not ask for help.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                *problem = "-o needs a folder";
                return WRONG_USAGE;
            }
            request->outputFolder = argv[++i];
            outputGiven = true;
            continue;
        }
        LogSource source = logSource(argument);
        // An empty argument also ends here, since both its label and its path are empty.
        if (source.label.empty() || source.path.empty()) {
            *problem = std::string("a log needs a path and a name before \"=\": ") + argument;
            return WRONG_USAGE;
        }
        request->logs.push_back(source);
    }
    if (request->logs.empty()) {
        *problem = "no log given";
        return WRONG_USAGE;
    }
    // This waits for the full list because the rule for "all" depends on how many logs there are.
    if (!labelsAreDistinct(request->logs, problem))
        return WRONG_USAGE;
    // YYYYMMDD numbers compare in date order. Equal days pass and ask for a single day.
    if (request->fromDay != 0 && request->toDay != 0 && request->fromDay > request->toDay) {
        *problem = "--from is after --to";
        return WRONG_USAGE;
    }
    return RUN_REPORT;
}
