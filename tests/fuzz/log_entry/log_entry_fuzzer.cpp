// libFuzzer target: the log line reader takes any bytes without reading past them, and
// whatever it accepts composes back to the very same line, so it accepts nothing but
// what the program writes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "log/logentry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LogEntry entry;
    if (!parseLogLine(reinterpret_cast<const char*>(data), size, &entry))
        return 0;
    char timestamp[TIMESTAMP_SIZE];
    formatTimestampText(timestamp, entry.time);
    char suffix[16] = "";
    if (entry.event == EVENT_COUNT || entry.event == EVENT_RESET)
        snprintf(suffix, sizeof suffix, "%d", entry.value);
    char line[LOG_LINE_SIZE];
    composeLogLine(line, timestamp, eventTexts[entry.event].text, suffix);
    size_t lineLength = withoutFinalReturn(reinterpret_cast<const char*>(data), size);
    if (strlen(line) != lineLength || memcmp(line, data, lineLength) != 0)
        __builtin_trap();
    return 0;
}
