// The preferences file format: the file the defaults give, the round trip, and how
// the reader takes files that its writer never produces.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "prefs/preferences.h"
#include "tests/support/bytes_file.h"
#include "tests/support/preferences_text.h"

// One line per field, so a failing comparison says which field differs.
static std::string describe(const Preferences& p) {
    std::string text;
    // A long long holds the signed fields and the unsigned colours alike, so 0xFFFFFFFF prints as
    // 4294967295 and not as -1.
    auto number = [&](const char* name, long long value) {
        text += std::string(name) + "=" + std::to_string(value) + "\n";
    };
    // The quotes make an empty text or a trailing carriage return show up in a comparison.
    auto quoted = [&](const char* name, const char* value) {
        text += std::string(name) + "=\"" + value + "\"\n";
    };
    number("showStartupScreen", p.showStartupScreen);
    number("loggingEnabled", p.loggingEnabled);
    number("countSoundEnabled", p.countSoundEnabled);
    number("cancelSoundEnabled", p.cancelSoundEnabled);
    number("resetSoundEnabled", p.resetSoundEnabled);
    number("buttonsLeft", p.buttonsLeft);
    number("buttonsTop", p.buttonsTop);
    number("counterTop", p.counterTop);
    number("textColor", p.textColor);
    number("backgroundColor", p.backgroundColor);
    number("fontHeight", p.fontHeight);
    number("fontWeight", p.fontWeight);
    number("fontItalic", p.fontItalic);
    quoted("fontFace", p.fontFace);
    quoted("countWavFile", p.countWavFile);
    quoted("cancelWavFile", p.cancelWavFile);
    quoted("resetWavFile", p.resetWavFile);
    return text;
}

static Preferences defaults() {
    Preferences prefs = {};
    setDefaultPreferences(&prefs);
    return prefs;
}

// The record is taken by value and changed by the reader, so the caller's copy stays as it was.
// Fields the bytes do not reach come back with the values passed in.
static Preferences readFrom(const std::string& bytes, Preferences prefs = defaults()) {
    FILE* file = fileWithBytes(bytes);
    EXPECT_NE(file, nullptr);
    readPreferences(file, &prefs);
    std::fclose(file);
    return prefs;
}

// tmpfile opens in binary mode, so line feeds are not turned into CRLF and the bytes can be
// compared exactly. The file is deleted when it is closed.
static std::string written(const Preferences& prefs) {
    FILE* file = std::tmpfile();
    EXPECT_TRUE(writePreferences(file, prefs));
    std::string bytes = bytesOf(file);
    std::fclose(file);
    return bytes;
}

TEST(PreferencesFormatTest, DefaultsWriteTheNinetyEightByteFile) {
    std::string bytes = written(defaults());
    EXPECT_EQ(bytes, DEFAULT_PREFERENCES);
    EXPECT_EQ(bytes.size(), 98u);
}

TEST(PreferencesFormatTest, TheRecordHoldsTheDefaultsBeforeAnyLoad) {
    // Compares the global's own initial values with what setDefaultPreferences sets; the two must
    // be changed together. The tests of this file work on local records, so they leave the global
    // alone.
    EXPECT_EQ(describe(preferences), describe(defaults()));
}

TEST(PreferencesFormatTest, WhatTheWriterProducesReadsBackTheSame) {
    Preferences prefs = defaults();
    prefs.showStartupScreen = 0;
    prefs.buttonsLeft = -1;
    prefs.fontHeight = -436;
    prefs.textColor = 0x00123456;
    // The reader turns -1 into this value but cuts 4294967295 down to 0x7FFFFFFF, so the round
    // trip holds only if the writer prints colours as signed numbers.
    prefs.backgroundColor = 0xFFFFFFFF; // beyond what the colour dialog gives
    strcpy(prefs.fontFace, "Courier New");
    // Three characters and 256 more make 259, the longest WAV path the reader keeps; the overlong
    // case below is cut to the same length.
    std::string path = "C:\\" + std::string(256, 'w');
    ASSERT_EQ(path.size(), 259u);
    strcpy(prefs.countWavFile, path.c_str());
    // An empty text must still be written as a line of its own, or the reader would leave the
    // default here.
    strcpy(prefs.resetWavFile, "");
    EXPECT_EQ(describe(readFrom(written(prefs))), describe(prefs));
}

// The default file's thirteen numbers, then the given text.
static std::string numbersThen(const std::string& texts) {
    std::string numbers;
    for (int line = 0; line < FONT_FACE; line++)
        numbers += linesOf(DEFAULT_PREFERENCES)[line] + "\n";
    return numbers + texts;
}

// A case states only how the result differs from the defaults, so an empty function means that
// nothing changes.
struct ReaderCase {
    const char* name;
    std::string bytes;
    // Applied to the record that was there before the read (the defaults, as at start-up).
    std::function<void(Preferences&)> expect;
};

// Bytes no editor would write: the numbers cannot begin on them, the first line
// becomes the face, and a NUL ends the text of the second.
static const char RANDOM_BYTES[] = "\x8f\x03\xd2\xff\x7a\x11\x96\n\xc4\x9e\x00\x05\x80\x3b";

static const ReaderCase readerCases[] = {
    {"the default file", DEFAULT_PREFERENCES, [](Preferences&) {}},
    {"CRLF line ends, as Notepad saves them: one carriage return before each line feed "
     "is not text",
     "1\r\n1\r\n1\r\n1\r\n1\r\n510\r\n10\r\n50\r\n0\r\n16777215\r\n500\r\n700\r\n0\r\n"
     "Arial\r\nNo file selected\r\nNo file selected\r\nNo file selected\r\n",
     [](Preferences&) {}},
    {"only one carriage return goes, and one within a line or at the end of the file stays "
     "or goes as it stands",
     numbersThen("Courier\r\r\na\rb\r\nc.wav\r\nd.wav\r"),
     [](Preferences& p) {
         // Of the two carriage returns before the line feed, only the last is dropped.
         strcpy(p.fontFace, "Courier\r");
         strcpy(p.countWavFile, "a\rb");
         strcpy(p.cancelWavFile, "c.wav");
         // The carriage return at the very end of the file goes too, though no line feed follows
         // it.
         strcpy(p.resetWavFile, "d.wav");
     }},
    {"a UTF-8 byte-order mark before a good file is skipped",
     std::string("\xEF\xBB\xBF") + "0\n0\n1\n1\n1\n510\n10\n50\n255\n16777215\n500\n700\n0\n"
                                   "Arial\nNo file selected\nNo file selected\nNo file selected\n",
     [](Preferences& p) {
         p.showStartupScreen = p.loggingEnabled = 0;
         p.textColor = 255;
     }},
    {"the start of a byte-order mark alone is not skipped", std::string("\xEF\xBB") + "5\n",
     [](Preferences& p) { strcpy(p.fontFace, (std::string("\xEF\xBB") + "5").c_str()); }},
    {"a last line without a line feed is taken whole", numbersThen("Arial\na.wav\nb.wav\nc.wav"),
     [](Preferences& p) {
         strcpy(p.countWavFile, "a.wav");
         strcpy(p.cancelWavFile, "b.wav");
         strcpy(p.resetWavFile, "c.wav");
     }},
    {"white space before the face is skipped, a blank WAV line is empty",
     numbersThen("\n  \t Arial\n\nNo file selected\nNo file selected\n"),
     [](Preferences& p) { strcpy(p.countWavFile, ""); }},
    {"an empty face line shifts the texts up one line", numbersThen("\na.wav\nb.wav\nc.wav\n"),
     [](Preferences& p) {
         // The blank line counts as white space before the face, so a.wav becomes the face. No
         // line is left for resetWavFile, which keeps its default.
         strcpy(p.fontFace, "a.wav");
         strcpy(p.countWavFile, "b.wav");
         strcpy(p.cancelWavFile, "c.wav");
     }},
    {"an empty file: every field keeps its default", "", [](Preferences&) {}},
    {"a file of NUL bytes: every field keeps its default", std::string(512, '\0'),
     [](Preferences&) {}},
    {"random bytes: the numbers keep their defaults", std::string(RANDOM_BYTES, 14),
     [](Preferences& p) {
         // The face takes the seven bytes before the line feed. The length 14 is passed explicitly
         // because the NUL inside would otherwise end the string early.
         strcpy(p.fontFace, "\x8f\x03\xd2\xff\x7a\x11\x96");
         strcpy(p.countWavFile, "\xc4\x9e");
     }},
    {"a file cut after one line", "0\n", [](Preferences& p) { p.showStartupScreen = 0; }},
    {"a file cut after five lines", "1\n0\n1\n0\n1\n",
     [](Preferences& p) { p.loggingEnabled = p.cancelSoundEnabled = 0; }},
    {"a file cut after the thirteen numbers: the texts keep their defaults",
     "0\n1\n1\n1\n1\n20\n30\n40\n255\n65280\n-40\n400\n1\n",
     [](Preferences& p) {
         p.showStartupScreen = 0;
         p.buttonsLeft = 20;
         p.buttonsTop = 30;
         p.counterTop = 40;
         p.textColor = 255;
         p.backgroundColor = 65280;
         p.fontHeight = -40;
         p.fontWeight = 400;
         p.fontItalic = 1;
     }},
    {"a file cut in the middle of a line", "0\n1\n1\n1\n1\n5",
     [](Preferences& p) {
         p.showStartupScreen = 0;
         // The reader cannot tell that the line was cut: the lone 5 is a complete number to it and
         // replaces 510.
         p.buttonsLeft = 5;
     }},
    {"12abc: the field takes 12, the other numbers keep their defaults, the texts follow",
     "1\n0\n12abc\n1\n1\n510\nFace\nW1\nW2\n",
     [](Preferences& p) {
         p.loggingEnabled = 0;
         p.countSoundEnabled = 12;
         strcpy(p.fontFace, "abc");
         strcpy(p.countWavFile, "1");
         strcpy(p.cancelWavFile, "1");
         strcpy(p.resetWavFile, "510");
     }},
    {"values that no dialog produces are taken as they stand",
     "2\n-7\n1\n1\n1\n100000\n-50\n0\n33554431\n-1\n0\n5000\n9\nArial\nx\ny\nz\n",
     [](Preferences& p) {
         // Fields are listed in their declared order. The -1 in the file becomes 0xFFFFFFFF
         // because the colours are unsigned, and no range check alters the others.
         p = {2,          -7, 1,    1, 1,       100000, -50, 0,  0x1FFFFFF,
              0xFFFFFFFF, 0,  5000, 9, "Arial", "x",    "y", "z"};
     }},
    {"numbers beyond the 32-bit range saturate",
     "99999999999999999999\n-99999999999999999999\n2147483648\n-2147483649\n+5\n"
     "2147483647\n-2147483648\n0\n4294967295\n0\n0\n0\n0\nArial\na\nb\nc\n",
     [](Preferences& p) {
         // Colours saturate at the signed limit as well: 4294967295 gives 0x7FFFFFFF, not
         // 0xFFFFFFFF.
         p = {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 5,       INT_MAX, INT_MIN, 0,  0x7FFFFFFF,
              0,       0,       0,       0,       "Arial", "a",     "b",     "c"};
     }},
    {"a sign without digits stops the numbers like any other text", "0\n-x\n",
     [](Preferences& p) {
         // The minus sign is used up by the failed attempt to read a number, so the face is "x"
         // and not "-x".
         p.showStartupScreen = 0;
         strcpy(p.fontFace, "x");
     }},
    {"overlong texts keep what fits and skip the rest of their line",
     numbersThen(std::string(40, 'F') + "\r\n" + std::string(300, 'W') + "\nb\nc\n"),
     [](Preferences& p) {
         // 31 of the 40 characters and 259 of the 300 are kept. The rest of each line must be
         // skipped, or it would be read as the next text and shift b and c.
         strcpy(p.fontFace, std::string(31, 'F').c_str());
         strcpy(p.countWavFile, std::string(259, 'W').c_str());
         strcpy(p.cancelWavFile, "b");
         strcpy(p.resetWavFile, "c");
     }},
    {"a NUL byte ends a text where it stands, and a line it begins is not text",
     numbersThen(std::string("Ar\0ial\nx\0y\n\0b\nc\n", 17)),
     [](Preferences& p) {
         // The third line begins with a NUL, so cancelWavFile keeps its default, yet the line is
         // still used up and c goes to resetWavFile.
         strcpy(p.fontFace, "Ar");
         strcpy(p.countWavFile, "x");
         strcpy(p.resetWavFile, "c");
     }},
};

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, ReadsAsStated) {
    const ReaderCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // The expected record starts from the same defaults that readFrom uses, so a field the case
    // does not mention must come through the read unchanged.
    Preferences expected = defaults();
    c.expect(expected);
    EXPECT_EQ(describe(readFrom(c.bytes)), describe(expected));
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderTest, ::testing::ValuesIn(readerCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(PreferencesFormatTest, FieldsTheFileDoesNotReachKeepTheirValues) {
    Preferences before = defaults();
    // The value differs from the default on purpose: the table's cases all start from the
    // defaults, so they could not tell a field left alone from one set back to its default. Here
    // the file ends after "b", the text of cancelWavFile.
    strcpy(before.resetWavFile, "kept.wav");
    Preferences after = readFrom(numbersThen("Arial\na\nb"), before);
    EXPECT_STREQ(after.resetWavFile, "kept.wav");
    EXPECT_STREQ(after.cancelWavFile, "b");
}
