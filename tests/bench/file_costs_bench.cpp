// Figure 1: one log line and one preferences save and load, against bare C file calls
// writing the same bytes, alternated in the same run.
#include <string.h>

#include <string>

#include "log/logline.h"
#include "log/programlog.h"
#include "base/apppaths.h"
#include "prefs/preferences.h"
#include "prefs/preferencesfile.h"
#include "tests/bench/bench.h"
#include "tests/support/data_folder.h"

// Times the program's own logging and preferences code against plain stdio writes of the same
// size, then reports the medians. Setup order matters: the paths are initialised before the first
// savePreferences, whose output file supplies the bytes for the bare writes. A round takes the
// four timings one after another, so a slow spell of the machine tends to fall on both sides.
static const int ROUNDS = 1001;

// Opening and closing are part of the measured cost. The text goes through %s, which stops at a
// zero byte, so the bytes must be plain text.
static void bareWrite(const std::string& path, const char* mode, const std::string& bytes) {
    FILE* file = fopen(path.c_str(), mode);
    fprintf(file, "%s", bytes.c_str());
    fclose(file);
}

int main() {
    removeDataFolder();
    initLogPaths();
    initPreferencesPath();
    setDefaultPreferences(&preferences);
    // This save must succeed because its file is read back below as the baseline's content.
    if (appPaths.logFilePath[0] == '\0' || !savePreferences()) {
        fprintf(stderr, "file_costs: no data folder\n");
        return 1;
    }
    std::string barePath = dataFolder() + "\\bare.txt";
    std::string bareConfig = dataFolder() + "\\bare.cfg";
    std::string configBytes = readWholeFile(appPaths.preferencesFilePath);

    std::vector<double> logTimes, bareLogTimes, prefsTimes, barePrefsTimes;
    // As many bytes, the line feed included, as each log line written.
    char timestamp[TIMESTAMP_SIZE];
    formatTimestamp(timestamp);
    char composed[LOG_LINE_SIZE];
    composeLogLine(composed, timestamp, " - Count ", "123");
    std::string line = std::string(composed) + "\n";
    for (int round = 0; round < ROUNDS; round++) {
        double start = now();
        logEvent(" - Count ", "123");
        logTimes.push_back(now() - start);

        // The clock restarts after push_back, so growth of the vector is not charged to the next
        // measurement.
        start = now();
        bareWrite(barePath, "ab", line);
        bareLogTimes.push_back(now() - start);

        start = now();
        savePreferences();
        loadPreferences();
        prefsTimes.push_back(now() - start);

        start = now();
        bareWrite(bareConfig, "wb", configBytes);
        barePrefsTimes.push_back(now() - start);
    }
    printf("file_costs: %d rounds, log line %u bytes, preferences %u bytes\n", ROUNDS,
           (unsigned)line.size(), (unsigned)configBytes.size());
    report("log line (logEvent)", median(logTimes) * 1e6, median(bareLogTimes) * 1e6, "us", "");
    report("preferences save+load", median(prefsTimes) * 1e6, median(barePrefsTimes) * 1e6, "us",
           "");
    removeDataFolder();
    return 0;
}
