// Composing the text of one log line.
#include "log/logline.h"

#include <stdio.h>

char composedLine[LOG_LINE_SIZE];

void formatTimestampText(char* timestamp, const LocalTime& time) {
    snprintf(timestamp, TIMESTAMP_SIZE, "%.2d-%.2d-%.2d %.2d:%.2d:%.2d", time.year, time.month,
             time.day, time.hour, time.minute, time.second);
}

void composeLogLine(const char* timestamp, const char* text, const char* suffix) {
    snprintf(composedLine, sizeof composedLine, "%s%s%s", timestamp, text, suffix);
}
