// morvick-report.exe started as a double-click starts it, without arguments: the
// report of the program's own log, written into the data folder's "report" folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "tests/support/data_folder.h"

static std::string reportFolder() {
    return dataFolder() + "\\report";
}

static void removeReportFolder() {
    for (const char* name : {"morvick-events.csv", "morvick-totals.csv", "morvick-report.html"})
        DeleteFileA((reportFolder() + "\\" + name).c_str());
    RemoveDirectoryA(reportFolder().c_str());
}

static void setValue(HKEY root, const char* keyName, const char* valueName, const char* text) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(root, keyName, 0, NULL, 0, KEY_SET_VALUE, NULL, &key, NULL),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, valueName, 0, REG_SZ, (const BYTE*)text, strlen(text) + 1),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// A Windows machine opens .html pages in its browser; Wine's new prefix knows no such
// page until its HTML engine is installed, which the tests leave out. Its browser is
// winebrowser, which would start a browser of the host: the list it tries names none
// that exists, and stays so, because winebrowser may read it after the report exits.
static void giveThePrefixABrowserThatOpensNothing() {
    setValue(HKEY_CLASSES_ROOT, ".html", NULL, "htmlfile");
    setValue(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", "Browsers",
             "morvick-test-no-such-browser");
}

struct ReportRun {
    DWORD exitCode;
    std::string output; // standard output and standard error together
};

static ReportRun
runReportWithoutArguments(const std::string& program = windowsPath(MORVICK_REPORT_EXE)) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string outputPath = std::string(temp) + "morvick-report-output.txt";
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    // A file, not a pipe: the browser the report starts may inherit the handle and
    // outlive it.
    HANDLE output = CreateFileA(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, 0, NULL);
    HANDLE input = CreateFileA("NUL", GENERIC_READ, 0, &inherit, OPEN_EXISTING, 0, NULL);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    std::string commandLine = "\"" + program + "\"";
    PROCESS_INFORMATION process = {};
    ReportRun run = {(DWORD)-1, ""};
    if (CreateProcessA(NULL, &commandLine[0], NULL, NULL, TRUE, 0, NULL, NULL, &startup,
                       &process)) {
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
            GetExitCodeProcess(process.hProcess, &run.exitCode);
        else
            TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(output);
    CloseHandle(input);
    run.output = readWholeFile(outputPath);
    DeleteFileA(outputPath.c_str());
    return run;
}

class ReportWineTest : public testing::Test {
  protected:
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
    EXPECT_EQ(run.output.find("cannot open the page"), std::string::npos) << run.output;
    EXPECT_EQ(readWholeFile(reportFolder() + "\\morvick-totals.csv"),
              "log,period,start,counts,cancels,net,resets,sessions,unlogged\r\n" + log +
                  ",hour,2024-03-05 09:00,2,0,2,0,1,0\r\n" + log +
                  ",hour,2024-03-05 10:00,0,1,-1,0,0,0\r\n" + log +
                  ",hour,2024-03-05 17:00,0,0,0,0,0,0\r\n" + log +
                  ",day,2024-03-05,2,1,1,0,1,0\r\n");
    std::string events = readWholeFile(reportFolder() + "\\morvick-events.csv");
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
    EXPECT_FALSE(fileExists(reportFolder()));
}

// A portable copy (portable.txt beside it) reports the log beside it into the report
// folder beside it, and makes no %APPDATA%\morvick.
TEST_F(ReportWineTest, APortableCopyReportsTheLogBesideItIntoItsOwnFolder) {
    std::string exe = windowsPath(MORVICK_REPORT_EXE);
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
    EXPECT_NE(totals.find(log + ",day,2024-03-05,1,0,1,0,0,0\r\n"), std::string::npos) << totals;
    EXPECT_FALSE(fileExists(dataFolder())) << "%APPDATA%\\morvick was made";

    for (const char* name : {"morvick-events.csv", "morvick-totals.csv", "morvick-report.html"})
        DeleteFileA((copy + "\\report\\" + name).c_str());
    RemoveDirectoryA((copy + "\\report").c_str());
    for (const char* name : {"morvick-report.exe", "portable.txt", "morvicklog.txt"})
        DeleteFileA((copy + "\\" + name).c_str());
    RemoveDirectoryA(copy.c_str());
}
