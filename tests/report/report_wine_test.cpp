// morvick-report.exe started as a double-click starts it, without arguments: the
// report of the program's own log, written into the data folder's "report" folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/data_folder.h"

static std::string reportFolder() {
    // Lies inside the data folder, so it has to be emptied and removed before the data folder can
    // go.
    return dataFolder() + "\\report";
}

// RemoveDirectoryA takes away only an empty folder, so the three files a run writes are deleted
// first. Files or a folder that do not exist just make the calls fail, and the results are
// ignored, so this also works before the first run.
static void removeReportFolder() {
    for (const char* name : {"morvick-events.csv", "morvick-totals.csv", "morvick-report.html"})
        DeleteFileA((reportFolder() + "\\" + name).c_str());
    RemoveDirectoryA(reportFolder().c_str());
}

static void setValue(HKEY root, const char* keyName, const char* valueName, const char* text) {
    HKEY key;
    // A failed ASSERT returns from this helper only, which keeps the lines below from using a key
    // that was never opened.
    ASSERT_EQ(RegCreateKeyExA(root, keyName, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL),
              ERROR_SUCCESS);
    // The size of a REG_SZ value counts the closing null, hence the + 1: "htmlfile" is stored as 9
    // bytes.
    EXPECT_EQ(RegSetValueExA(key, valueName, 0, REG_SZ, (const BYTE*)text, strlen(text) + 1),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// A Windows machine opens .html pages in its browser; Wine's new prefix knows no such
// page until its HTML engine is installed, which the tests leave out. Its browser is
// winebrowser, which would start a browser of the host: the list it tries names none
// that exists, and stays so, because winebrowser may read it after the report exits.
static void giveThePrefixABrowserThatOpensNothing() {
    // A NULL value name sets the key's default value, which is where the class of a file extension
    // is looked up.
    setValue(HKEY_CLASSES_ROOT, ".html", NULL, "htmlfile");
    setValue(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", "Browsers",
             "morvick-test-no-such-browser");
}

struct ReportRun {
    DWORD exitCode;
    std::string output; // standard output and standard error together
};

// What startReport hands to finishReport. The handles stay open until finishReport closes them, so
// each started report must be finished exactly once.
struct StartedReport {
    PROCESS_INFORMATION process;
    HANDLE input, output;
    std::string outputPath;
};

// Starts morvick-report.exe with a command line of wide characters, as a shell passes
// it; several may run at once, each with a number of its own.
static StartedReport startReport(const std::wstring& arguments, int number = 0,
                                 const std::string& program = windowsPath(MORVICK_REPORT_EXE)) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    StartedReport started = {};
    // The number keeps runs that overlap from writing into one file: runs 1 and 2 get
    // morvick-report-output-1.txt and morvick-report-output-2.txt.
    started.outputPath =
        std::string(temp) + "morvick-report-output-" + std::to_string(number) + ".txt";
    // The child can use these handles only if they are inheritable, which needs TRUE here as well
    // as the TRUE passed to CreateProcessW.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    // A file, not a pipe: the browser the report starts may inherit the handle and
    // outlive it.
    started.output = CreateFileA(started.outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                 &inherit, CREATE_ALWAYS, 0, NULL);
    // Reading from NUL ends at once, so a program that reads its standard input cannot wait for a
    // keyboard.
    started.input = CreateFileA("NUL", GENERIC_READ, 0, &inherit, OPEN_EXISTING, 0, NULL);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = started.input;
    startup.hStdOutput = started.output;
    // The same handle for both streams means one shared file position, so errors and normal output
    // follow each other instead of overwriting.
    startup.hStdError = started.output;
    // The program is found from the command line, because CreateProcessW gets no application name;
    // the quotes keep a path with spaces in one piece. Widening char by char is right for ASCII
    // paths only.
    std::wstring commandLine = L"\"" + std::wstring(program.begin(), program.end()) + L"\"";
    if (!arguments.empty())
        commandLine += L" " + arguments;
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant. After a failure the process fields are zeroed, and finishReport takes the NULL
    // hProcess as "never started".
    if (!CreateProcessW(NULL, &commandLine[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup,
                        &started.process))
        started.process = PROCESS_INFORMATION();
    return started;
}

static ReportRun finishReport(StartedReport* started) {
    // Stays 4294967295 when the program did not start or did not end in time, so such a run
    // matches neither 0 nor 1 in the tests.
    ReportRun run = {(DWORD)-1, ""};
    if (started->process.hProcess != NULL) {
        // Waits two minutes at most. On a timeout the process is ended with code 99, but that code
        // is not read back, so exitCode keeps its starting value.
        if (WaitForSingleObject(started->process.hProcess, 120000) == WAIT_OBJECT_0)
            GetExitCodeProcess(started->process.hProcess, &run.exitCode);
        else
            TerminateProcess(started->process.hProcess, 99);
        CloseHandle(started->process.hThread);
        CloseHandle(started->process.hProcess);
    }
    // This handle does not share deletion, so it must be closed before DeleteFileA below can
    // remove the file.
    CloseHandle(started->output);
    CloseHandle(started->input);
    run.output = readWholeFile(started->outputPath);
    DeleteFileA(started->outputPath.c_str());
    return run;
}

static ReportRun runReport(const std::wstring& arguments) {
    StartedReport started = startReport(arguments);
    return finishReport(&started);
}

// Empty arguments make startReport add nothing after the quoted program, not even a space. The
// program can be replaced so that a copy in another folder can be run.
static ReportRun
runReportWithoutArguments(const std::string& program = windowsPath(MORVICK_REPORT_EXE)) {
    StartedReport started = startReport(L"", 0, program);
    return finishReport(&started);
}

static std::wstring wide(const std::string& utf8) {
    // The first call, without a buffer, only measures; the second fills the string. With the size
    // passed explicitly no closing null is counted: the three bytes E5 8C 97 give a length of 1.
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), NULL, 0);
    std::wstring text(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), (int)utf8.size(), &text[0], length);
    return text;
}

// Reads in binary mode, so "\r\n" and a byte order mark arrive unchanged. A file that cannot be
// opened gives an empty string, just like an empty file; callers that need the difference must
// check the size.
static std::string readWideFile(const std::wstring& path) {
    std::string bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char block[1 << 14];
        size_t got;
        while ((got = fread(block, 1, sizeof block, file)) > 0)
            bytes.append(block, got);
        fclose(file);
    }
    return bytes;
}

static bool writeWideFile(const std::wstring& path, const std::string& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == NULL)
        return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first in the condition so that the file is closed even after a short write. Its
    // result counts too, because buffered bytes may fail to reach the disk only then.
    return fclose(file) == 0 && written;
}

// A folder of the test's own in the prefix's temporary folder; made empty, one level
// deep, by makeEmptyFolder and removed by removeFolder.
static void removeFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    // A folder that does not exist gives INVALID_HANDLE_VALUE, the loop is skipped and
    // RemoveDirectoryW fails without effect, so makeEmptyFolder can call this the first time too.
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring path = folder + L"\\" + found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // Each listing may hold "." and ".."; without this check the recursion would enter
                // the folder itself again and then its parent.
                if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0)
                    removeFolder(path);
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search, &found));
        // An open search can keep the folder in use, so it is closed before the folder is removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

static std::wstring makeEmptyFolder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // GetTempPathW returns a path that ends with a backslash, so the name follows directly.
    std::wstring folder = std::wstring(temp) + name;
    // Clears what an interrupted earlier run left, so that old output cannot pass for new.
    removeFolder(folder);
    CreateDirectoryW(folder.c_str(), NULL);
    return folder;
}

class ReportWineTest : public testing::Test {
  protected:
    // Cleans before each test as well as after it, since a run that was broken off never reaches
    // TearDown. The report folder goes first because it lies inside the data folder.
    void SetUp() override {
        removeReportFolder();
        removeDataFolder();
        giveThePrefixABrowserThatOpensNothing();
    }
    void TearDown() override {
        removeReportFolder();
        removeDataFolder();
    }
};

TEST_F(ReportWineTest, WritesTheReportOfTheProgramsLogIntoTheDataFolder) {
    ASSERT_TRUE(CreateDirectoryA(dataFolder().c_str(), NULL));
    std::string log = dataFolder() + "\\morvicklog.txt";
    writeWholeFile(log, "2024-03-05 09:00:02 - Session Start\n"
                        "2024-03-05 09:00:15 - Count 1\n"
                        "2024-03-05 09:00:16 - Count 2\n"
                        "2024-03-05 10:00:21 - Cancel Previous Count\n"
                        "2024-03-05 17:30:00 - Session End\n");
    ReportRun run = runReportWithoutArguments();
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find(reportFolder()), std::string::npos) << run.output;
    // Depends on the registry values from SetUp: the page must count as opened although no browser
    // appears.
    EXPECT_EQ(run.output.find("cannot open the page"), std::string::npos) << run.output;
    // Compares the whole file, so an extra row fails too. Hours without a log line, such as 11:00,
    // get no row, while 17:00 gets one of zeros for the session end. Net is counts less cancels: 2
    // - 0 = 2 at 09:00, 0 - 1 = -1 at 10:00, and 2 - 1 = 1 for the day.
    EXPECT_EQ(readWholeFile(reportFolder() + "\\morvick-totals.csv"),
              "log,period,start,counts,cancels,net,resets,sessions,unlogged\r\n" + log +
                  ",hour,2024-03-05 09:00,2,0,2,0,1,0\r\n" + log +
                  ",hour,2024-03-05 10:00,0,1,-1,0,0,0\r\n" + log +
                  ",hour,2024-03-05 17:00,0,0,0,0,0,0\r\n" + log +
                  ",day,2024-03-05,2,1,1,0,1,0\r\n");
    std::string events = readWholeFile(reportFolder() + "\\morvick-events.csv");
    // rfind with position 0 can match only at the start, so the result 0 means that the file
    // begins with this text.
    EXPECT_EQ(events.rfind("log,line,time,event,value,change\r\n" + log +
                               ",1,2024-03-05 09:00:02,session_start,,0\r\n",
                           0),
              0u)
        << events;
    EXPECT_NE(
        readWholeFile(reportFolder() + "\\morvick-report.html").find("<h3>Tuesday 2024-03-05</h3>"),
        std::string::npos);
}

TEST_F(ReportWineTest, WithoutALogSaysWhichAndWritesNothing) {
    ASSERT_TRUE(CreateDirectoryA(dataFolder().c_str(), NULL));
    ReportRun run = runReportWithoutArguments();
    EXPECT_EQ(run.exitCode, 1u) << run.output;
    std::string log = dataFolder() + "\\morvicklog.txt";
    EXPECT_NE(run.output.find("morvick-report: cannot read " + log + ": No such file or directory"),
              std::string::npos)
        << run.output;
    // The failed run must not leave an empty report folder behind either.
    EXPECT_FALSE(fileExists(reportFolder()));
}

// A portable copy (portable.txt beside it) reports the log beside it into the report
// folder beside it, and makes no %APPDATA%\morvick.
TEST_F(ReportWineTest, APortableCopyReportsTheLogBesideItIntoItsOwnFolder) {
    std::string exe = windowsPath(MORVICK_REPORT_EXE);
    // Cuts the file name off the program's path, so the copy's folder is made next to the built
    // program.
    std::string copy = exe.substr(0, exe.find_last_of('\\')) + "\\portable-report";
    std::string program = copy + "\\morvick-report.exe";
    ASSERT_TRUE(CreateDirectoryA(copy.c_str(), NULL));
    ASSERT_TRUE(CopyFileA(exe.c_str(), program.c_str(), FALSE));
    writeWholeFile(copy + "\\portable.txt", "Keeps its files in this folder.\r\n");
    std::string log = copy + "\\morvicklog.txt";
    writeWholeFile(log, "2024-03-05 09:00:15 - Count 1\n");

    ReportRun run = runReportWithoutArguments(program);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    std::string totals = readWholeFile(copy + "\\report\\morvick-totals.csv");
    // One count without a cancel gives net 1, and sessions is 0 because this log has no "Session
    // Start" line.
    EXPECT_NE(totals.find(log + ",day,2024-03-05,1,0,1,0,0,0\r\n"), std::string::npos) << totals;
    EXPECT_FALSE(fileExists(dataFolder())) << "%APPDATA%\\morvick was made";

    // The fixture cleans only the data folder, so the test removes its own, files before folders.
    // If the folder stayed, CreateDirectoryA above would fail in the next run.
    for (const char* name : {"morvick-events.csv", "morvick-totals.csv", "morvick-report.html"})
        DeleteFileA((copy + "\\report\\" + name).c_str());
    RemoveDirectoryA((copy + "\\report").c_str());
    for (const char* name : {"morvick-report.exe", "portable.txt", "morvicklog.txt"})
        DeleteFileA((copy + "\\" + name).c_str());
    RemoveDirectoryA(copy.c_str());
}

// The order matters to the held totals test, which pairs these names by index with the contents it
// saved.
static const char* const reportNames[] = {"morvick-events.csv", "morvick-totals.csv",
                                          "morvick-report.html"};

TEST(ReportFilesTest, TwoRunsStartedTogetherNeverTearTheFolder) {
    std::wstring folder = makeEmptyFolder(L"morvick-two-runs");
    std::string log;
    // 28 days of 40000 lines make 1120000 lines, which gives the two runs time to overlap. For i =
    // 3725 the line reads 09:02:05 and Count 3726. The % 10 keeps the hour between 8 and 17, so at
    // i = 36000 the clock returns to 08:00:00 while the count goes on.
    for (int day = 1; day <= 28; day++)
        for (int i = 0; i < 40000; i++) {
            char line[64];
            snprintf(line, sizeof line, "2024-02-%02d %02d:%02d:%02d - Count %d\n", day,
                     8 + i / 3600 % 10, i / 60 % 60, i % 60, i + 1);
            log += line;
        }
    ASSERT_TRUE(writeWideFile(folder + L"\\morvicklog.txt", log));
    std::wstring arguments =
        L"-o \"" + folder + L"\\out\" door=\"" + folder + L"\\morvicklog.txt\"";
    StartedReport first = startReport(arguments, 1);
    // Started before the first is waited for; runReport would wait for each and the two could
    // never meet.
    StartedReport second = startReport(arguments, 2);
    ReportRun runs[] = {finishReport(&first), finishReport(&second)};
    int written = 0;
    std::string refusal = "another report is being written into " +
                          std::string(folder.begin(), folder.end()) + "\\out";
    // Which run wins is left open. Either one is refused with exit code 1 and the message, or both
    // succeed because they did not collide, so written may be 1 or 2.
    for (const ReportRun& run : runs) {
        if (run.exitCode == 0)
            written++;
        else
            EXPECT_NE(run.output.find(refusal), std::string::npos) << run.output;
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.output;
    }
    EXPECT_GE(written, 1);
    RecordProperty("runs_refused", 2 - written);
    // The same files as one run alone writes.
    ReportRun alone =
        runReport(L"-o \"" + folder + L"\\alone\" door=\"" + folder + L"\\morvicklog.txt\"");
    ASSERT_EQ(alone.exitCode, 0u) << alone.output;
    for (const char* name : reportNames) {
        SCOPED_TRACE(name);
        std::wstring file = wide(name);
        std::string expected = readWideFile(folder + L"\\alone\\" + file);
        // Two missing files would both read as empty and compare equal; this rules that out.
        EXPECT_GT(expected.size(), 0u);
        // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a mismatch from printing the
        // contents of very large files.
        EXPECT_TRUE(readWideFile(folder + L"\\out\\" + file) == expected);
    }
    removeFolder(folder);
}

TEST(ReportFilesTest, AHeldTotalsFileLeavesTheEarlierReportWholeAndIsNamed) {
    std::wstring folder = makeEmptyFolder(L"morvick-held-totals");
    std::string base(folder.begin(), folder.end());
    writeWholeFile(base + "\\one.txt", "2024-03-05 09:00:15 - Count 1\n");
    // Another day than in one.txt, so a file replaced by the second run would differ from the
    // saved one.
    writeWholeFile(base + "\\two.txt", "2024-03-06 10:00:00 - Count 1\n");
    std::wstring out = L"-o \"" + folder + L"\\out\" ";
    ReportRun earlier = runReport(out + L"door=\"" + folder + L"\\one.txt\"");
    ASSERT_EQ(earlier.exitCode, 0u) << earlier.output;
    std::string before[3];
    for (int i = 0; i < 3; i++)
        before[i] = readWholeFile(base + "\\out\\" + reportNames[i]);
    {
        // Lives only in this block: the file is held while the second run tries to replace it, and
        // let go before the contents are compared.
        HeldFile held(base + "\\out\\morvick-totals.csv");
        ASSERT_TRUE(held.held());
        ReportRun run = runReport(out + L"door=\"" + folder + L"\\two.txt\"");
        EXPECT_EQ(run.exitCode, 1u) << run.output;
        EXPECT_NE(run.output.find("morvick-report: cannot put " + base +
                                  "\\out\\morvick-totals.csv in place: "),
                  std::string::npos)
            << run.output;
    }
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(readWholeFile(base + "\\out\\" + reportNames[i]), before[i]) << reportNames[i];
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((base + "\\out\\*").c_str(), &found);
    int files = 0;
    if (search != INVALID_HANDLE_VALUE) {
        do
            files += !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(files, 3) << "no temporary file left";
    removeFolder(folder);
}

TEST(ReportFilesTest, LabelsAndPathsOutsideTheCodePageKeepTheirCharacters) {
    // North in Chinese and a report folder in Russian, on a system whose code page has
    // neither.
    const std::string north = "\xE5\x8C\x97";
    // Five letters of two bytes each in UTF-8, written as escapes so that the source file's
    // encoding does not matter.
    const std::string report = "\xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82";
    std::wstring folder = makeEmptyFolder(L"morvick-code-page");
    std::wstring log = folder + L"\\" + wide(north) + L".txt";
    ASSERT_TRUE(writeWideFile(log, "2024-03-05 09:00:15 - Count 1\n"));
    std::wstring out = folder + L"\\" + wide(report);
    ReportRun run = runReport(L"-o \"" + out + L"\" " + wide(north) + L"=\"" + log + L"\"");
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    // Here the file starts with the UTF-8 byte order mark EF BB BF, which the plain log path in
    // the first fixture test does not bring. The label given before "=" stands in the log column
    // in place of the path.
    EXPECT_EQ(readWideFile(out + L"\\morvick-events.csv"),
              "\xEF\xBB\xBFlog,line,time,event,value,change\r\n" + north +
                  ",1,2024-03-05 09:00:15,count,1,1\r\n");
    // The page carries the label as a numeric reference: the bytes E5 8C 97 are the character
    // U+5317.
    EXPECT_NE(readWideFile(out + L"\\morvick-report.html").find("<td>&#x5317;</td>"),
              std::string::npos);
    removeFolder(folder);
}
