// Composing the text of one log line.
#include "log/logline.h"

#include <stdio.h>

void formatTimestampText(char* timestamp, const LocalTime& time) {
    // The .2 precision pads with zeros, 3 becoming "03", which keeps the fixed columns
    // parseLogHour reads.
    snprintf(timestamp, TIMESTAMP_SIZE, "%.2d-%.2d-%.2d %.2d:%.2d:%.2d", time.year, time.month,
             time.day, time.hour, time.minute, time.second);
}

void composeLogLine(char* line, const char* timestamp, const char* text, const char* suffix) {
    // An event without a value needs an empty suffix, never null, since %s reads it.
    snprintf(line, LOG_LINE_SIZE, "%s%s%s", timestamp, text, suffix);
}
