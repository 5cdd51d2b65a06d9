// A report file written under a temporary name, then put in place whole or not at all.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>

struct OutputFile {
    std::string path;     // the final name
    std::string tempPath; // where it is written until it is put in place
    FILE* file;
    char* buffer;
    size_t used;
    int error; // errno of the first failed write, 0 while all is well
};

// The path of name in folder; an empty folder is the current one.
std::string pathInFolder(const std::string& folder, const char* name);

// Opens tempPath, to be put in place as path; false with errno set when it cannot be
// made.
bool openOutput(OutputFile* output, const std::string& path, const std::string& tempPath);

enum { OUTPUT_BUFFER_BYTES = 1 << 16 };

void put(OutputFile* output, const char* bytes, size_t length);
// Writes out what is buffered; a failed write is kept in output->error.
void writeBuffer(OutputFile* output);

// Room for up to length bytes (at most OUTPUT_BUFFER_BYTES) at the end of the buffer,
// to be filled and then counted in by advancing output->used. Inline: every row asks.
inline char* roomFor(OutputFile* output, size_t length) {
    if (OUTPUT_BUFFER_BYTES - output->used < length)
        writeBuffer(output);
    return output->buffer + output->used;
}
enum { INT64_TEXT_ROOM = 20 }; // "-9223372036854775808"

// memcpy for the few bytes of a row's field: overlapping copies of a fixed size, so
// that no byte past from + length is read. Inline: every row copies two.
inline void copyShort(char* to, const char* from, size_t length) {
    if (length >= 8 && length <= 16) {
        memcpy(to, from, 8);
        memcpy(to + length - 8, from + length - 8, 8);
    } else if (length >= 4 && length < 8) {
        memcpy(to, from, 4);
        memcpy(to + length - 4, from + length - 4, 4);
    } else if (length < 4) {
        for (size_t i = 0; i < length; i++)
            to[i] = from[i];
    } else {
        memcpy(to, from, length);
    }
}

// Writes number's decimal text at text, which has room bytes; returns the end. Writes
// nothing and returns text when the number does not fit.
char* decimalDigits(char* text, size_t room, int64_t number);
// Inline, so that the length of a literal text is known when compiling.
inline void putText(OutputFile* output, const char* text) {
    put(output, text, strlen(text));
}
void putText(OutputFile* output, const std::string& text);
void putNumber(OutputFile* output, int64_t number);

// Writes out what is buffered and closes the file; false with errno set if any write
// failed.
bool closeOutput(OutputFile* output);

// Closes the file if open and removes the temporary file.
void discardOutput(OutputFile* output);
