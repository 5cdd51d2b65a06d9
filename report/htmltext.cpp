// Escaping for the page, which is pure ASCII whatever the logs and labels hold.
#include "report/htmltext.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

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

static char* copyText(char* to, const char* text, size_t length) {
    memcpy(to, text, length);
    return to + length;
}

// "&#x" and the code point in upper-case hexadecimal without leading zeros, then ";".
static char* writeEntity(char* to, unsigned codePoint) {
    to = copyText(to, "&#x", 3);
    int shift = 20;
    while (shift > 0 && (codePoint >> shift) == 0)
        shift -= 4;
    for (; shift >= 0; shift -= 4)
        *to++ = "0123456789ABCDEF"[(codePoint >> shift) & 0xF];
    *to++ = ';';
    return to;
}

static char* writeHtmlByte(char* to, unsigned char byte) {
    if (byte == '&')
        return copyText(to, "&amp;", 5);
    if (byte == '<')
        return copyText(to, "&lt;", 4);
    if (byte == '>')
        return copyText(to, "&gt;", 4);
    if (byte == '"')
        return copyText(to, "&quot;", 6);
    if (byte >= 0x20 && byte < 0x7F) {
        *to = (char)byte;
        return to + 1;
    }
    return writeEntity(to, codePointOf(byte));
}

char* writeHtmlText(char* to, const char* bytes, size_t length) {
    for (size_t i = 0; i < length; i++)
        to = writeHtmlByte(to, (unsigned char)bytes[i]);
    return to;
}

// The length of the well-formed UTF-8 character of two to four bytes at bytes, with
// its code point; 0 for none.
static size_t utf8Character(const unsigned char* bytes, size_t length, unsigned* codePoint) {
    static const unsigned smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    size_t size = bytes[0] >= 0xF0 ? 4 : bytes[0] >= 0xE0 ? 3 : bytes[0] >= 0xC0 ? 2 : 0;
    if (size == 0 || size > length || bytes[0] >= 0xF8)
        return 0;
    unsigned point = bytes[0] & (0x7F >> size);
    for (size_t i = 1; i < size; i++) {
        if ((bytes[i] & 0xC0) != 0x80)
            return 0;
        point = point << 6 | (bytes[i] & 0x3F);
    }
    if (point < smallest[size] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    *codePoint = point;
    return size;
}

std::string htmlTextOfUtf8(const std::string& text) {
    std::string html(text.size() * HTML_BYTES_A_BYTE, '\0');
    const unsigned char* bytes = (const unsigned char*)text.data();
    char* to = &html[0];
    for (size_t i = 0; i < text.size();) {
        unsigned codePoint;
        size_t size = utf8Character(bytes + i, text.size() - i, &codePoint);
        if (size > 0) {
            to = writeEntity(to, codePoint);
            i += size;
        } else {
            to = writeHtmlByte(to, bytes[i++]);
        }
    }
    html.resize(to - &html[0]);
    return html;
}

std::string htmlText(const char* bytes, size_t length) {
    std::string text(length * HTML_BYTES_A_BYTE, '\0');
    text.resize(writeHtmlText(&text[0], bytes, length) - &text[0]);
    return text;
}

std::string htmlText(const std::string& text) {
    return htmlText(text.data(), text.size());
}

std::string linesText(uint64_t lines) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines");
}

std::string groupedNumber(int64_t number) {
    std::string digits = std::to_string(number < 0 ? -(uint64_t)number : (uint64_t)number);
    std::string text = number < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); i++) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string groupedDecimal(double number) {
    double tenths = floor(fabs(number) * 10 + 0.5);
    std::string text = number < 0 && tenths > 0 ? "-" : "";
    text += groupedNumber((int64_t)(tenths / 10));
    char decimal[4];
    snprintf(decimal, sizeof decimal, ".%d", (int)fmod(tenths, 10));
    return text + decimal;
}
