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
    auto number = [&](const char* name, long long value) {
        text += std::string(name) + "=" + std::to_string(value) + "\n";
    };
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
    setDefaultsIn(&prefs);
    return prefs;
}

static Preferences readFrom(const std::string& bytes, Preferences prefs = Preferences{}) {
    FILE* file = fileWithBytes(bytes);
    EXPECT_NE(file, nullptr);
    readPreferences(file, &prefs);
    std::fclose(file);
    return prefs;
}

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

TEST(PreferencesFormatTest, WhatTheWriterProducesReadsBackTheSame) {
    Preferences prefs = defaults();
    prefs.showStartupScreen = 0;
    prefs.buttonsLeft = -1;
    prefs.fontHeight = -436;
    prefs.textColor = 0x00123456;
    prefs.backgroundColor = 0xFFFFFFFF; // beyond what the colour dialog gives
    strcpy(prefs.fontFace, "Courier New");
    std::string path = "C:\\" + std::string(256, 'w');
    ASSERT_EQ(path.size(), 259u);
    strcpy(prefs.countWavFile, path.c_str());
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

struct ReaderCase {
    const char* name;
    std::string bytes;
    // Applied to the record that was there before the read (all zero, as at start-up).
    std::function<void(Preferences&)> expect;
};

static const ReaderCase readerCases[] = {
    {"the default file", DEFAULT_PREFERENCES, [](Preferences& p) { p = defaults(); }},
    {"CRLF line ends keep a carriage return in each text",
     "1\r\n1\r\n1\r\n1\r\n1\r\n510\r\n10\r\n50\r\n0\r\n16777215\r\n500\r\n700\r\n0\r\n"
     "Arial\r\nNo file selected\r\nNo file selected\r\nNo file selected\r\n",
     [](Preferences& p) {
         p = defaults();
         strcpy(p.fontFace, "Arial\r");
         strcpy(p.countWavFile, "No file selected\r");
         strcpy(p.cancelWavFile, "No file selected\r");
         strcpy(p.resetWavFile, "No file selected\r");
     }},
    {"a last line without a line feed is taken whole", numbersThen("Arial\na.wav\nb.wav\nc.wav"),
     [](Preferences& p) {
         p = defaults();
         strcpy(p.countWavFile, "a.wav");
         strcpy(p.cancelWavFile, "b.wav");
         strcpy(p.resetWavFile, "c.wav");
     }},
    {"white space before the face is skipped, a blank WAV line is empty",
     numbersThen("\n  \t Arial\n\nNo file selected\nNo file selected\n"),
     [](Preferences& p) {
         p = defaults();
         strcpy(p.countWavFile, "");
     }},
    {"an empty face line shifts the texts up one line", numbersThen("\na.wav\nb.wav\nc.wav\n"),
     [](Preferences& p) {
         p = defaults();
         strcpy(p.fontFace, "a.wav");
         strcpy(p.countWavFile, "b.wav");
         strcpy(p.cancelWavFile, "c.wav");
         strcpy(p.resetWavFile, "");
     }},
    {"only the thirteen numbers: the texts stay empty", numbersThen(""),
     [](Preferences& p) {
         p = defaults();
         p.fontFace[0] = p.countWavFile[0] = p.cancelWavFile[0] = p.resetWavFile[0] = '\0';
     }},
    {"a file that ends after five lines", "1\n0\n1\n0\n1\n",
     [](Preferences& p) { p.showStartupScreen = p.countSoundEnabled = p.resetSoundEnabled = 1; }},
    {"12abc: the field takes 12, the other numbers keep theirs, the texts follow",
     "1\n1\n12abc\n1\n1\n510\nFace\nW1\nW2\n",
     [](Preferences& p) {
         p.showStartupScreen = p.loggingEnabled = 1;
         p.countSoundEnabled = 12;
         strcpy(p.fontFace, "abc");
         strcpy(p.countWavFile, "1");
         strcpy(p.cancelWavFile, "1");
         strcpy(p.resetWavFile, "510");
     }},
    {"values that no dialog produces are taken as they stand",
     "2\n-7\n1\n1\n1\n100000\n-50\n0\n33554431\n-1\n0\n5000\n9\nArial\nx\ny\nz\n",
     [](Preferences& p) {
         p = {2,          -7, 1,    1, 1,       100000, -50, 0,  0x1FFFFFF,
              0xFFFFFFFF, 0,  5000, 9, "Arial", "x",    "y", "z"};
     }},
    {"numbers beyond the 32-bit range saturate",
     "99999999999999999999\n-99999999999999999999\n2147483648\n-2147483649\n+5\n"
     "2147483647\n-2147483648\n0\n4294967295\n0\n0\n0\n0\nArial\na\nb\nc\n",
     [](Preferences& p) {
         p = {INT_MAX, INT_MIN, INT_MAX, INT_MIN, 5,       INT_MAX, INT_MIN, 0,  0x7FFFFFFF,
              0,       0,       0,       0,       "Arial", "a",     "b",     "c"};
     }},
    {"a sign without digits stops the numbers like any other text", "1\n-x\n",
     [](Preferences& p) {
         p.showStartupScreen = 1;
         strcpy(p.fontFace, "x");
     }},
    {"overlong texts keep what fits and skip the rest of their line",
     numbersThen(std::string(40, 'F') + "\n" + std::string(300, 'W') + "\nb\nc\n"),
     [](Preferences& p) {
         p = defaults();
         strcpy(p.fontFace, std::string(31, 'F').c_str());
         strcpy(p.countWavFile, std::string(259, 'W').c_str());
         strcpy(p.cancelWavFile, "b");
         strcpy(p.resetWavFile, "c");
     }},
    {"a NUL byte ends a text where it stands",
     numbersThen(std::string("Ar\0ial\nx\0y\nb\nc\n", 16)),
     [](Preferences& p) {
         p = defaults();
         strcpy(p.fontFace, "Ar");
         strcpy(p.countWavFile, "x");
         strcpy(p.cancelWavFile, "b");
         strcpy(p.resetWavFile, "c");
     }},
    {"an empty file changes nothing", "", [](Preferences&) {}},
};

class ReaderTest : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTest, ReadsAsStated) {
    const ReaderCase& c = GetParam();
    SCOPED_TRACE(c.name);
    Preferences expected = {};
    c.expect(expected);
    EXPECT_EQ(describe(readFrom(c.bytes)), describe(expected));
}

INSTANTIATE_TEST_SUITE_P(Files, ReaderTest, ::testing::ValuesIn(readerCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(PreferencesFormatTest, FieldsTheFileDoesNotReachKeepTheirValues) {
    Preferences before = defaults();
    strcpy(before.resetWavFile, "kept.wav");
    Preferences after = readFrom(numbersThen("Arial\na\nb"), before);
    EXPECT_STREQ(after.resetWavFile, "kept.wav");
    EXPECT_STREQ(after.cancelWavFile, "b");
}
