// Own buffering: a report writes millions of small pieces, and the C library's
// per-call locking would cost more than the formatting.
#include "report/outputfile.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "report/system.h"

// Collects a report's text in one buffer per file and hands it to the C library in large blocks.
// openOutput makes the buffer and the temporary file, the other writers fill the buffer through
// put, and writeBuffer empties it when it is full. The first failed write is kept in error and
// stops later ones, so a caller may write on and learn the result from closeOutput. Either
// closeOutput or discardOutput frees the buffer.
std::string pathInFolder(const std::string& folder, const char* name) {
    if (folder.empty())
        return name;
    char last = folder[folder.size() - 1];
    if (last == '/' || last == '\\')
        return folder + name;
#ifdef _WIN32
    return folder + "\\" + name;
#else
    return folder + "/" + name;
#endif
}

bool openOutput(OutputFile* output, const std::string& path, const std::string& tempPath) {
    output->path = path;
    output->tempPath = tempPath;
    output->used = 0;
    output->error = 0;
    output->buffer = (char*)malloc(OUTPUT_BUFFER_BYTES);
    output->file = output->buffer ? openFile(output->tempPath, "wb") : NULL;
    if (output->file == NULL) {
        // errno is saved before free, which may change it.
        int error = output->buffer ? errno : ENOMEM;
        free(output->buffer);
        output->buffer = NULL;
        errno = error;
        return false;
    }
    return true;
}

void writeBuffer(OutputFile* output) {
    if (output->used > 0 && output->error == 0 &&
        fwrite(output->buffer, 1, output->used, output->file) != output->used)
        output->error = errno ? errno : EIO;
    // Emptied after an error too, so that the loop in put finds room again and ends.
    output->used = 0;
}

void put(OutputFile* output, const char* bytes, size_t length) {
    while (length > 0) {
        if (output->used == OUTPUT_BUFFER_BYTES)
            writeBuffer(output);
        size_t room = OUTPUT_BUFFER_BYTES - output->used;
        size_t piece = length < room ? length : room;
        memcpy(output->buffer + output->used, bytes, piece);
        output->used += piece;
        bytes += piece;
        length -= piece;
    }
}

void putText(OutputFile* output, const std::string& text) {
    put(output, text.data(), text.size());
}

// Fills digits from its end, two at a time: 1235 gives 35, then 12. The result is copied to text
// only once its length is known to fit.
char* decimalDigits(char* text, size_t room, int64_t number) {
    static const char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233"
        "34353637383940414243444546474849505152535455565758596061626364656667"
        "6869707172737475767778798081828384858687888990919293949596979899";
    // Negated as unsigned, because the smallest int64_t has no positive counterpart.
    uint64_t magnitude = number < 0 ? 0 - (uint64_t)number : (uint64_t)number;
    char digits[INT64_TEXT_ROOM];
    char* start = digits + sizeof digits;
    while (magnitude >= 100) {
        start -= 2;
        memcpy(start, pairs + magnitude % 100 * 2, 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        start -= 2;
        memcpy(start, pairs + magnitude * 2, 2);
    } else {
        *--start = (char)('0' + magnitude);
    }
    size_t length = digits + sizeof digits - start;
    if ((number < 0) + length > room)
        return text;
    if (number < 0)
        *text++ = '-';
    memcpy(text, start, length);
    return text + length;
}

void putNumber(OutputFile* output, int64_t number) {
    char text[INT64_TEXT_ROOM];
    put(output, text, decimalDigits(text, sizeof text, number) - text);
}

bool closeOutput(OutputFile* output) {
    // A second call finds no file and just repeats the result.
    if (output->file == NULL)
        return output->error == 0;
    writeBuffer(output);
    // Closed even after a failed write, to release the handle. fclose can itself fail while
    // flushing, and that counts as a failed write.
    if (fclose(output->file) != 0 && output->error == 0)
        output->error = errno ? errno : EIO;
    output->file = NULL;
    free(output->buffer);
    output->buffer = NULL;
    errno = output->error;
    return output->error == 0;
}

void discardOutput(OutputFile* output) {
    if (output->file != NULL) {
        fclose(output->file);
        output->file = NULL;
    }
    free(output->buffer);
    output->buffer = NULL;
    if (!output->tempPath.empty())
        removeFile(output->tempPath);
}
