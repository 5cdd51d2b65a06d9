// Escaping for the page, which is pure ASCII whatever the logs and labels hold.
#include "report/htmltext.h"

#include <stdio.h>

// Windows-1252 at 0x80 to 0x9F; 0 where it has no character.
static const unsigned short windows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

static unsigned codePointOf(unsigned char byte) {
    if (byte < 0x20)
        return 0x2400 + byte;
    if (byte == 0x7F)
        return 0x2421;
    if (byte >= 0x80 && byte < 0xA0)
        return windows1252High[byte - 0x80] ? windows1252High[byte - 0x80] : 0xFFFD;
    return byte;
}

std::string htmlText(const char* bytes, size_t length) {
    std::string text;
    text.reserve(length);
    for (size_t i = 0; i < length; i++) {
        unsigned char byte = (unsigned char)bytes[i];
        if (byte == '&')
            text += "&amp;";
        else if (byte == '<')
            text += "&lt;";
        else if (byte == '>')
            text += "&gt;";
        else if (byte == '"')
            text += "&quot;";
        else if (byte >= 0x20 && byte < 0x7F)
            text += (char)byte;
        else {
            char entity[16];
            snprintf(entity, sizeof entity, "&#x%X;", codePointOf(byte));
            text += entity;
        }
    }
    return text;
}

std::string htmlText(const std::string& text) {
    return htmlText(text.data(), text.size());
}

std::string linesText(uint64_t lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}
