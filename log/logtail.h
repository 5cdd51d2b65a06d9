// What the program log's last lines leave of the count, read from the log's end;
// no platform calls.
#pragma once

#include <stdio.h>

// The last Count's value, one less for each Cancel after it, or 0 when a Reset or a
// "Logging is disabled" comes first (the count after those is not in the log), when
// no Count is found, or when the file cannot be read. Reads backwards from the end,
// block by block, only as far as that line, so a log of any size answers at once.
int countLeftByLog(FILE* log);
