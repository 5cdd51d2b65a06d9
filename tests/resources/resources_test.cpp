// The resources compiled into morvick.exe, read back from the built file byte by byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "res/resource.h"
#include "res/version.h"
#include "shell/aboutbox.h"
#include "tests/support/data_folder.h"

namespace {

// Checks two built executables against tables of expected resources without running either one.
// resource() copies one resource out of a module mapped as data, and Reader walks that copy field
// by field. Small recursive parsers turn the fields into trees and lists for the version block,
// the menu and the dialogs, while the manifest is searched as plain text. Each parser reports
// whether the bytes ran out, because a failed read yields zeros that could pass for real values.
// Several tests also ask Windows itself to read the same data, so the parsers here are not the
// sole judge.
typedef std::vector<unsigned char> Bytes;

// Primary language 0x09 (English) with sublanguage 1 (United States) in the bits from 10 up: 1 <<
// 10 | 0x09 = 0x409.
const WORD US_ENGLISH = 0x409;

// Loaded once as data: nothing of the programs runs.
HMODULE program() {
    // The static makes the load happen on the first call and keeps the handle for the rest of the
    // run. A failed load is remembered too: later calls return the same NULL, so tests that
    // enumerate the module assert on it first.
    static HMODULE module =
        LoadLibraryExA(windowsPath(MORVICK_EXE).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

HMODULE report() {
    // Same scheme as program(): one load, one handle kept until the process ends. A handle loaded
    // as a data file serves the resource functions but not GetProcAddress.
    static HMODULE module =
        LoadLibraryExA(windowsPath(MORVICK_REPORT_EXE).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

// A resource's bytes in one language; empty when there is none.
Bytes resource(LPCSTR type, WORD id, WORD language = US_ENGLISH, HMODULE module = program()) {
    // A NULL module would mean the test's own file.
    if (!module)
        return {};
    // The Ex form takes the type before the name, the reverse of FindResourceA. Both are string
    // pointers, so a swap would compile and simply find nothing.
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), language);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(module, found);
    // The pointer leads into the mapped module and needs no unlocking or freeing.
    const unsigned char* data = (const unsigned char*)LockResource(loaded);
    if (!data)
        return {};
    // The result is a copy, so callers own their bytes and may slice or keep them independently of
    // the module.
    return Bytes(data, data + SizeofResource(module, found));
}

// "#3" for an integer name or type, the name itself otherwise.
std::string nameOf(LPCSTR name) {
    // An integer resource name is a pointer whose value is below 65536. It must be tested before
    // use as a string, since reading through it would crash. MAKEINTRESOURCEA(14) becomes "#14",
    // while a pointer to "WAVE" becomes "WAVE".
    return IS_INTRESOURCE(name) ? "#" + std::to_string((UINT_PTR)name) : std::string(name);
}

// Type to names. The map sorts the types, so their order in the file does not matter, but each
// vector keeps the order of enumeration, and a comparison of two inventories depends on it.
typedef std::map<std::string, std::vector<std::string>> Inventory;

// The LONG_PTR carries the address of the caller's Inventory through the Windows enumeration.
// Indexing the map creates the type's entry with its first name.
BOOL CALLBACK addName(HMODULE, LPCSTR type, LPSTR name, LONG_PTR inventory) {
    (*(Inventory*)inventory)[nameOf(type)].push_back(nameOf(name));
    // TRUE asks for the next name; FALSE would end the enumeration early and leave the inventory
    // short.
    return TRUE;
}

BOOL CALLBACK addType(HMODULE module, LPSTR type, LONG_PTR inventory) {
    // A second enumeration nested in the first: every type found starts a walk over its names,
    // with the same inventory pointer handed on. A type enters the map through addName.
    EnumResourceNamesA(module, type, addName, inventory);
    return TRUE;
}

// Collects into a vector and not a set, so a language reported twice would also show.
BOOL CALLBACK addLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR languages) {
    ((std::vector<WORD>*)languages)->push_back(language);
    return TRUE;
}

std::string fromWide(const std::wstring& wide) {
    // WideCharToMultiByte treats a length of zero as an error, so empty text has to be answered
    // before the call.
    if (wide.empty())
        return "";
    // The first call only measures and the second converts. Because the length is passed
    // explicitly, no terminating NUL is counted, and size is exactly the number of UTF-8 bytes in
    // the result.
    int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
    std::string text(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), (int)wide.size(), &text[0], size, NULL, NULL);
    return text;
}

// A name or an ordinal, as dialog templates store classes, menus and titles.
struct NameOrOrdinal {
    // False stands for the lone zero WORD of the template. When it is true, ordinal decides which
    // of number and name holds the value; the other keeps its default.
    bool present = false;
    bool ordinal = false;
    WORD number = 0;
    std::string name;
};

// Readable in a failure: "none", "atom 0x0080" or the quoted name.
std::string describe(const NameOrOrdinal& n) {
    if (!n.present)
        return "none";
    if (n.ordinal) {
        char atom[16];
        // "atom 0x", four digits and the NUL take 12 of the 16 bytes; a WORD cannot need more than
        // four hexadecimal digits.
        snprintf(atom, sizeof atom, "atom 0x%04X", n.number);
        return atom;
    }
    return "\"" + n.name + "\"";
}

// Builds the expected side of a comparison through describe() as well, so both sides share one
// format: atom(0x80) gives "atom 0x0080".
std::string atom(WORD number) {
    NameOrOrdinal n;
    n.present = n.ordinal = true;
    n.number = number;
    return describe(n);
}

// Styles read best in hexadecimal when they differ.
std::string hex(DWORD value) {
    char text[16];
    // The eight digits are padded with zeros, so two styles line up in a failure message. DWORD is
    // unsigned long on Windows, which is what %lX takes.
    snprintf(text, sizeof text, "0x%08lX", (unsigned long)value);
    return text;
}

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A title's empty text is the same lone zero WORD that marks "none".
std::string describeTitle(const NameOrOrdinal& n) {
    // An absent title is shown as an empty quoted string instead of "none", so it compares equal
    // to a title whose text is empty.
    return n.present ? describe(n) : quoted("");
}

// Little-endian fields in order; reading past the end clears ok() and yields zeros.
class Reader {
  public:
    // Only a reference is kept, so the bytes must outlive the Reader. Callers hold them in a named
    // variable or a parameter; a Reader built on a temporary and used in a later statement would
    // read freed memory.
    explicit Reader(const Bytes& bytes) : b_(bytes) {}
    // Once false it stays false, so a parser may read a whole run of fields and ask a single time
    // at the end.
    bool ok() const {
        return ok_;
    }
    size_t at() const {
        return at_;
    }
    size_t left() const {
        return b_.size() - at_;
    }
    uint8_t u8() {
        if (!need(1))
            return 0;
        return b_[at_++];
    }
    uint16_t u16() {
        // The low byte is fetched in its own statement because the operands of | have no fixed
        // order of evaluation, and two u8() calls in one expression could swap the bytes. Bytes 09
        // 04 give 0x0409.
        uint16_t low = u8();
        return uint16_t(low | u8() << 8);
    }
    uint32_t u32() {
        // Low half first, again in its own statement. The high half is widened to uint32_t before
        // the shift, since a uint16_t would be promoted to int and values from 0x8000 up would
        // reach the sign bit.
        uint32_t low = u16();
        return low | uint32_t(u16()) << 16;
    }
    int16_t i16() {
        // Dialog coordinates and sizes are signed: the bytes FF FF mean -1 here, not 65535.
        return int16_t(u16());
    }
    std::string chars(size_t count) {
        // When fewer than count bytes remain nothing is consumed and the result is empty. The
        // count alone sets the length, so a NUL inside would be kept as an ordinary character.
        if (!need(count))
            return "";
        std::string text(b_.begin() + at_, b_.begin() + at_ + count);
        at_ += count;
        return text;
    }
    // A NUL-terminated WCHAR string.
    std::string text() {
        std::wstring wide;
        // Ends at the NUL or when the bytes run out. In the second case the characters read so far
        // are still returned, and only ok() tells that the terminator was missing.
        while (ok_) {
            // wchar_t has 16 bits on Windows, so one WORD is one unit. A surrogate pair arrives as
            // two units, and fromWide() joins them.
            wchar_t c = u16();
            if (c == 0)
                break;
            wide += c;
        }
        return fromWide(wide);
    }
    NameOrOrdinal nameOrOrdinal() {
        NameOrOrdinal n;
        // The first WORD chooses among three forms: 0 means nothing is there, 0xFFFF means an
        // ordinal follows, and any other value is already the first character of a name. FF FF 80
        // 00 reads as ordinal 0x80.
        uint16_t first = u16();
        if (first == 0)
            return n;
        n.present = true;
        if (first == 0xFFFF) {
            n.ordinal = true;
            n.number = u16();
            return n;
        }
        // The WORD just read belongs to the name, so the position goes back by its two bytes and
        // text() reads the name from its first character.
        at_ -= 2;
        n.name = text();
        return n;
    }
    // Resources start DWORD-aligned, so offsets from their start align the same.
    void alignToDword() {
        // Adding 3 and clearing the two low bits rounds up to a multiple of 4: 5 becomes 8, and 8
        // stays 8. The last item of a resource may end without padding, so the result is held to
        // the buffer's size, and this does not count as a failed read.
        at_ = std::min(b_.size(), (at_ + 3) & ~size_t(3));
    }
    void skip(size_t count) {
        if (need(count))
            at_ += count;
    }

  private:
    bool need(size_t count) {
        // The remaining length is compared with count, rather than at_ + count with the size, so a
        // huge count cannot wrap around and pass. A past failure makes every later call fail too,
        // even for bytes that are there.
        if (!ok_ || b_.size() - at_ < count)
            ok_ = false;
        return ok_;
    }
    const Bytes& b_;
    size_t at_ = 0;
    bool ok_ = true;
};

Bytes fileBytes(const std::string& path) {
    // Binary mode matters: in text mode Windows would turn CR LF into LF and stop at a 0x1A byte.
    // A file that cannot be opened gives an empty result, which the caller has to check.
    std::ifstream in(windowsPath(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every resource the program holds: nothing missing, nothing stray.
TEST(ResourceInventoryTest, ProgramHoldsExactlyItsResources) {
    // The enumeration functions take a NULL module to be the running test program, so without this
    // stop the test would list its own resources.
    ASSERT_NE(program(), (HMODULE)NULL) << "cannot load " << windowsPath(MORVICK_EXE);
    Inventory inventory;
    EnumResourceTypesA(program(), addType, (LONG_PTR)&inventory);
    // Integer names as the enumeration gives them.
    auto id = [](int number) { return "#" + std::to_string(number); };
    // Comparing whole maps catches an extra type or name as well as a missing one. The names of a
    // type stand in the order the enumeration yields them, so a new dialog or sound has to be put
    // at its place in that order.
    const Inventory expected = {
        {id(3), {id(IDI_APP)}},                                                         // RT_ICON
        {id(4), {id(IDR_MAINMENU)}},                                                    // RT_MENU
        {id(5), {id(IDD_SPLASH), id(IDD_ABOUT), id(IDD_LOGVIEW), id(IDD_PREFERENCES)}}, // RT_DIALOG
        {id(9), {id(IDR_ACCEL)}}, // RT_ACCELERATOR
        {id(14), {id(IDI_APP)}},  // RT_GROUP_ICON
        {id(16), {id(1)}},        // RT_VERSION
        {id(24), {id(1)}},        // RT_MANIFEST
        {"WAVE", {id(IDW_COUNT), id(IDW_CANCEL), id(IDW_RESET)}},
    };
    EXPECT_EQ(inventory, expected);
}

TEST(ResourceInventoryTest, EveryResourceIsInUsEnglishOnly) {
    ASSERT_NE(program(), (HMODULE)NULL);
    Inventory inventory;
    EnumResourceTypesA(program(), addType, (LONG_PTR)&inventory);
    // With nothing enumerated, the loops below would have nothing to check and the test would
    // pass.
    ASSERT_FALSE(inventory.empty());
    for (const auto& type : inventory) {
        for (const std::string& name : type.second) {
            SCOPED_TRACE(type.first + " " + name);
            // The reverse of nameOf(): "#14" becomes the integer resource 14, and "WAVE" is passed
            // on as a pointer. The parameter is a reference so that this pointer leads into the
            // string held by the inventory, which outlives the call.
            auto asResource = [](const std::string& n) {
                return n[0] == '#' ? MAKEINTRESOURCEA(std::stoi(n.substr(1))) : n.c_str();
            };
            std::vector<WORD> languages;
            EnumResourceLanguagesA(program(), asResource(type.first), asResource(name), addLanguage,
                                   (LONG_PTR)&languages);
            // Comparing the whole list demands exactly one language: a second translation fails
            // just as a wrong one does.
            EXPECT_EQ(languages, std::vector<WORD>{US_ENGLISH});
        }
    }
}

// What the main window's procedure dispatches: the menu commands and the counting
// commands of its buttons.
const WORD kMainWindowCommands[] = {IDM_EXIT,    IDM_FONT,   IDM_TEXTCOLOR, IDM_BKCOLOR,
                                    IDM_VIEWLOG, IDM_HELP,   IDM_ABOUT,     IDM_PREFERENCES,
                                    IDC_COUNT,   IDC_CANCEL, IDC_RESET};

// Takes a DWORD because menu templates store 32-bit identifiers. An identifier above 65535
// therefore fails to match, instead of being cut down to a WORD that happens to be in the list.
bool dispatched(DWORD command) {
    return std::find(std::begin(kMainWindowCommands), std::end(kMainWindowCommands), command) !=
           std::end(kMainWindowCommands);
}

// Two equal identifiers would leave one of the commands without its branch.
TEST(CommandTest, TheMainWindowsCommandsAreDistinct) {
    std::vector<WORD> commands(std::begin(kMainWindowCommands), std::end(kMainWindowCommands));
    // Sorting brings equal values side by side, which is the one arrangement adjacent_find can
    // detect.
    std::sort(commands.begin(), commands.end());
    auto twice = std::adjacent_find(commands.begin(), commands.end());
    // The message is evaluated only on failure, so *twice is not read when twice is the end
    // iterator.
    EXPECT_TRUE(twice == commands.end()) << "command " << *twice << " twice";
}

// ---- Accelerators

struct Accel {
    // The first three fields follow the order in the table. The flags leave out the end mark,
    // which the test adds by position, and what serves only to label a failure.
    WORD flags;
    WORD key;
    WORD command;
    const char* what;
};

TEST(AcceleratorTableTest, SevenVirtualKeysInOrderTheLastMarkedEnd) {
    const Accel expected[] = {
        {FVIRTKEY | FALT, 'X', IDM_EXIT, "Alt+X: Exit"},
        {FVIRTKEY, VK_F1, IDM_HELP, "F1: Contents"},
        {FVIRTKEY, VK_UP, IDC_COUNT, "Up: Count"},
        {FVIRTKEY, VK_DOWN, IDC_CANCEL, "Down: Cancel"},
        {FVIRTKEY, VK_ESCAPE, IDC_RESET, "Esc: Reset"},
        {FVIRTKEY, VK_F3, IDM_VIEWLOG, "F3: View Program Log"},
        {FVIRTKEY, VK_F2, IDM_PREFERENCES, "F2: Preferences"},
    };
    const size_t count = sizeof expected / sizeof expected[0];
    const Bytes table = resource(RT_ACCELERATOR, IDR_ACCEL);
    // An entry is four WORDs, or 8 bytes, so seven entries make 56. The check must stop the test,
    // because reading a shorter table would only produce misleading zeros.
    ASSERT_EQ(table.size(), count * 8);
    Reader r(table);
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(std::to_string(i) + " " + expected[i].what);
        const WORD flags = r.u16(), key = r.u16(), command = r.u16();
        r.u16(); // padding
        // Only the last entry carries 0x80. For i = 6 the expected flags are FVIRTKEY | 0x80 =
        // 0x81, and the first entry expects FVIRTKEY | FALT = 0x11 without it. An end mark placed
        // earlier would cut off the keys after it.
        const WORD end = i + 1 == count ? 0x80 : 0;
        EXPECT_EQ(flags, expected[i].flags | end);
        EXPECT_EQ(key, expected[i].key);
        EXPECT_EQ(command, expected[i].command);
    }
}

TEST(AcceleratorTableTest, EveryKeysCommandReachesTheDispatch) {
    const Bytes table = resource(RT_ACCELERATOR, IDR_ACCEL);
    ASSERT_FALSE(table.empty());
    Reader r(table);
    // Takes whole entries as long as there are any, with no fixed count, so a key added to the
    // table is checked here without a change to this test.
    while (r.left() >= 8) {
        r.u16();
        const WORD key = r.u16(), command = r.u16();
        r.u16();
        EXPECT_TRUE(dispatched(command)) << "key " << key << ": command " << command;
    }
}

// ---- Built-in sounds

struct Wave {
    // One row per sound: the resource to load, the file it comes from and the header values it
    // must carry. size covers the whole resource, dataBytes only the samples.
    WORD id;
    const char* file;
    WORD channels;
    DWORD sampleRate;
    WORD bitsPerSample;
    WORD blockAlign;
    DWORD byteRate;
    DWORD dataBytes;
    size_t size;
};

// googletest finds this overload by the argument's type and prints the file name for a parameter;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const Wave& wave, std::ostream* out) {
    *out << wave.file;
}

class WaveResourceTest : public testing::TestWithParam<Wave> {};

TEST_P(WaveResourceTest, IsPlainPcmWithOnlyFmtAndDataChunks) {
    const Wave& e = GetParam();
    const Bytes wave = resource("WAVE", e.id);
    // A wrong size ends the test here, before the header is compared field by field.
    ASSERT_EQ(wave.size(), e.size);
    Reader r(wave);
    EXPECT_EQ(r.chars(4), "RIFF");
    // The RIFF length leaves out the 8 bytes of its own tag and length field: 8994 - 8 = 8986 for
    // count.wav.
    EXPECT_EQ(r.u32(), e.size - 8);
    EXPECT_EQ(r.chars(4), "WAVE");
    EXPECT_EQ(r.chars(4), "fmt ");
    // The plain PCM format block is 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. A larger value would mean
    // extension fields, and the reads below would then be out of step.
    EXPECT_EQ(r.u32(), 16u);
    EXPECT_EQ(r.u16(), WAVE_FORMAT_PCM);
    EXPECT_EQ(r.u16(), e.channels);
    EXPECT_EQ(r.u32(), e.sampleRate);
    EXPECT_EQ(r.u32(), e.byteRate);
    EXPECT_EQ(r.u16(), e.blockAlign);
    EXPECT_EQ(r.u16(), e.bitsPerSample);
    EXPECT_EQ(r.chars(4), "data");
    EXPECT_EQ(r.u32(), e.dataBytes);
    // 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the head of the data chunk
    // make 44. The samples must begin exactly here.
    EXPECT_EQ(r.at(), 44u);
    EXPECT_EQ(r.left(), e.dataBytes) << "a chunk after the data";
}

// The program plays exactly the checked file: nothing added or cut on the way in.
TEST_P(WaveResourceTest, IsTheFileInResByteForByte) {
    const Bytes onDisk = fileBytes(std::string(MORVICK_RES_DIR) + "/" + GetParam().file);
    // An unreadable file and a missing resource both come back empty and would compare equal, so
    // the file must be shown to have content first.
    ASSERT_FALSE(onDisk.empty());
    // Compared inside EXPECT_TRUE, a mismatch reports false and does not print thousands of byte
    // values.
    EXPECT_TRUE(resource("WAVE", GetParam().id) == onDisk);
}

// The columns depend on one another. For count.wav, 1 channel of 16 bits gives a block of 2 bytes,
// 22050 blocks a second give 44100 bytes, and 44 header bytes plus 8950 of data give 8994. A
// replaced sound needs all of them updated together.
const Wave kWaves[] = {
    {IDW_COUNT, "count.wav", 1, 22050, 16, 2, 44100, 8950, 8994},
    {IDW_CANCEL, "cancel.wav", 2, 11025, 8, 2, 22050, 3610, 3654},
    {IDW_RESET, "reset.wav", 1, 11025, 16, 2, 22050, 15142, 15186},
};

INSTANTIATE_TEST_SUITE_P(BuiltInCues, WaveResourceTest, testing::ValuesIn(kWaves),
                         [](const testing::TestParamInfo<Wave>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // part from the dot on is dropped: "count.wav" gives "count".
                             const std::string file = info.param.file;
                             return file.substr(0, file.find('.'));
                         });

// ---- Version

// One node of VS_VERSIONINFO: key, value and children, in the file's order.
struct VersionNode {
    // 1 for text and 0 for binary. It also decides in which unit the stored value length is
    // counted.
    WORD type = 0;
    std::string key;
    Bytes value;
    std::string text; // the value of a text node
    std::vector<VersionNode> children;
};

// Reads the node that starts at from, calls itself for the children, and hands back the node's
// length so that the caller can step to the next sibling. from must not lie beyond the end, or the
// subtraction below would wrap around.
bool readVersionNode(const Bytes& bytes, size_t from, VersionNode& node, size_t& length) {
    if (bytes.size() - from < 6)
        return false;
    length = bytes[from] | bytes[from + 1] << 8;
    // Six bytes are the three WORDs every node starts with. Refusing less also guarantees
    // progress: a child of length 0 would leave the parent's loop at the same place for ever.
    if (length < 6 || bytes.size() - from < length)
        return false;
    // Cutting the node out keeps its children from reading into the next sibling. Offsets now
    // count from the node's own start, which gives the same alignment because nodes begin on DWORD
    // boundaries.
    const Bytes own(bytes.begin() + from, bytes.begin() + from + length);
    Reader r(own);
    // The length, already taken from the first two bytes above.
    r.u16();
    const WORD valueLength = r.u16();
    node.type = r.u16();
    node.key = r.text();
    r.alignToDword();
    // Text values count WCHARs, binary ones bytes.
    const size_t valueBytes = node.type == 1 ? valueLength * 2u : valueLength;
    const size_t valueAt = r.at();
    // Skipping first lets the Reader check that the value fits. Only after the ok() test below is
    // it sound to form the iterators that copy it.
    r.skip(valueBytes);
    if (!r.ok())
        return false;
    node.value.assign(own.begin() + valueAt, own.begin() + valueAt + valueBytes);
    if (node.type == 1) {
        // A separate Reader over the value alone: if the text has no NUL, only this one fails, and
        // the node is still accepted with the characters that were there.
        Reader text(node.value);
        node.text = text.text();
    }
    while (r.ok()) {
        // Padding comes before a child and may be absent after the last one. Aligning first and
        // then testing for the end handles both cases.
        r.alignToDword();
        if (r.left() == 0)
            break;
        VersionNode child;
        size_t childLength = 0;
        // The child is read from this node's slice, so its offset is r.at() within own and not an
        // offset in the whole resource.
        if (!readVersionNode(own, r.at(), child, childLength))
            return false;
        node.children.push_back(child);
        r.skip(childLength);
    }
    return r.ok();
}

// Direct children only, in the order of the file, so comparing the result checks both presence and
// order.
std::vector<std::string> keysOf(const VersionNode& node) {
    std::vector<std::string> keys;
    for (const VersionNode& child : node.children)
        keys.push_back(child.key);
    return keys;
}

class VersionTest : public testing::Test {
  protected:
    // A fatal failure here makes googletest skip the test body. The tests can therefore use
    // root.children[0] and root.children[1] without checking again that they exist or which is
    // which.
    void SetUp() override {
        const Bytes bytes = resource(RT_VERSION, 1);
        ASSERT_FALSE(bytes.empty());
        size_t length = 0;
        ASSERT_TRUE(readVersionNode(bytes, 0, root, length));
        ASSERT_EQ(root.key, "VS_VERSION_INFO");
        ASSERT_EQ(keysOf(root), (std::vector<std::string>{"StringFileInfo", "VarFileInfo"}));
    }
    VersionNode root;
};

TEST_F(VersionTest, FixedPartIsVersion1200WithEveryOtherFieldZero) {
    // The structure is 13 DWORDs, 52 bytes, and the table below has one row for each, so the loop
    // reads the value exactly to its end.
    ASSERT_EQ(root.value.size(), sizeof(VS_FIXEDFILEINFO));
    Reader r(root.value);
    const std::pair<const char*, DWORD> fields[] = {
        {"signature", 0xFEEF04BD},
        {"structure version", 0x00010000},
        {"file version 1.2", 0x00010002},
        {"file version .0.0", 0},
        {"product version 1.2", 0x00010002},
        {"product version .0.0", 0},
        {"flags mask", 0},
        {"flags", 0},
        {"OS", 0},
        {"type", 0},
        {"subtype", 0},
        {"date, high part", 0},
        {"date, low part", 0},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.first);
        // A version DWORD holds the major number in its high WORD and the minor in its low one, so
        // 1.2 is 0x00010002. The table must follow the structure's order, since the Reader moves
        // on one field for each row.
        EXPECT_EQ(r.u32(), field.second);
    }
}

// nullptr: any text, but some.
const std::pair<const char*, const char*> kVersionStrings[] = {
    {"Comments", nullptr},
    {"CompanyName", nullptr},
    {"FileDescription", "A counter for recording counts of people, things."},
    {"FileVersion", "1.2"},
    {"InternalName", "Morvick"},
    {"LegalCopyright", nullptr},
    {"LegalTrademarks", nullptr},
    {"OriginalFilename", "Morvick"},
    {"PrivateBuild", "Morvick"},
    {"ProductName", "Morvick"},
    {"ProductVersion", "1.2"},
    {"SpecialBuild", "Morvick"},
};

TEST_F(VersionTest, StringTableFfff0000HoldsTheTwelveStringsInOrder) {
    const VersionNode& strings = root.children[0];
    // The key is the language and the code page in hexadecimal, FFFF and 0000, the same pair the
    // Translation value holds. Queries for these strings have to spell it the same way.
    ASSERT_EQ(keysOf(strings), std::vector<std::string>{"FFFF0000"});
    const VersionNode& table = strings.children[0];
    // This has to stop the test on a mismatch, because the loop runs over the children and uses
    // the same index in kVersionStrings.
    ASSERT_EQ(table.children.size(), sizeof kVersionStrings / sizeof kVersionStrings[0]);
    for (size_t i = 0; i < table.children.size(); ++i) {
        const VersionNode& value = table.children[i];
        SCOPED_TRACE(std::to_string(i) + " " + kVersionStrings[i].first);
        EXPECT_EQ(value.key, kVersionStrings[i].first);
        EXPECT_EQ(value.type, 1u);
        EXPECT_TRUE(value.children.empty());
        // Rows with nullptr demand some text without fixing its wording.
        if (kVersionStrings[i].second)
            EXPECT_EQ(value.text, kVersionStrings[i].second);
        else
            EXPECT_FALSE(value.text.empty());
    }
}

// What a file's Properties page shows, through Windows' own reader.
TEST_F(VersionTest, WindowsReadsTheSameStrings) {
    const std::string path = windowsPath(MORVICK_EXE);
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), NULL);
    ASSERT_NE(size, 0u);
    std::vector<char> copy(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, copy.data()));
    const VersionNode& table = root.children[0].children[0];
    for (const VersionNode& value : table.children) {
        SCOPED_TRACE(value.key);
        // Built from the key found in the file, for example \StringFileInfo\FFFF0000\FileVersion,
        // so the strings asked for are exactly those the parser read.
        const std::string query = "\\StringFileInfo\\FFFF0000\\" + value.key;
        char* text = nullptr;
        UINT length = 0;
        // text is set to point into copy: nothing has to be freed, and it stays valid only as long
        // as that buffer does.
        ASSERT_TRUE(VerQueryValueA(copy.data(), query.c_str(), (void**)&text, &length));
        EXPECT_EQ(std::string(text), value.text);
    }
}

TEST_F(VersionTest, TranslationIsOnePairFfffAndZero) {
    const VersionNode& var = root.children[1];
    ASSERT_EQ(keysOf(var), std::vector<std::string>{"Translation"});
    const VersionNode& translation = var.children[0];
    EXPECT_EQ(translation.type, 0u);
    // One pair is two WORDs, the language and the code page: FF FF 00 00. A second pair would make
    // the value 8 bytes long.
    ASSERT_EQ(translation.value.size(), 4u);
    Reader r(translation.value);
    EXPECT_EQ(r.u16(), 0xFFFFu);
    EXPECT_EQ(r.u16(), 0u);
}

// ---- Manifest

typedef std::map<std::string, std::string> Attributes;

// The attributes of each element of one name, in the text's order.
std::vector<Attributes> elements(const std::string& xml, const std::string& name) {
    std::vector<Attributes> found;
    const std::string open = "<" + name;
    // A search over plain text, not an XML parse: an element written with a namespace prefix is
    // not found under its bare name. Going on from at + 1 moves past the current match.
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const std::string tag = xml.substr(at, xml.find('>', at) - at);
        // For "dpiAware", the tag "<dpiAwareness" has an 'n' where whitespace must follow, so it
        // is passed over. The cast is needed because isspace is undefined for negative char
        // values.
        if (tag.size() > open.size() && !isspace((unsigned char)tag[open.size()]))
            continue; // a longer name with this one as its start
        Attributes attributes;
        // Each =" marks one attribute. The name reaches back to the last whitespace and the value
        // on to the next double quote: in <a id="7" the = is at 5, so the name is the 2 characters
        // from 3 and the value the single one at 7.
        for (size_t eq = tag.find("=\""); eq != std::string::npos; eq = tag.find("=\"", eq + 1)) {
            const size_t nameAt = tag.find_last_of(" \t\r\n", eq) + 1;
            const size_t valueEnd = tag.find('"', eq + 2);
            attributes[tag.substr(nameAt, eq - nameAt)] = tag.substr(eq + 2, valueEnd - eq - 2);
        }
        found.push_back(attributes);
    }
    return found;
}

// A missing attribute turns into visible text, so a comparison fails with a readable message and
// the missing case stays distinct from an empty value.
std::string attribute(const Attributes& attributes, const std::string& name) {
    auto found = attributes.find(name);
    return found == attributes.end() ? "(none)" : found->second;
}

// The text inside each element of one name, in the text's order.
std::vector<std::string> textsOf(const std::string& xml, const std::string& name) {
    std::vector<std::string> found;
    // The closing tag includes its '>', so "</dpiAwareness>" is not taken as the end of a
    // "dpiAware" element.
    const std::string open = "<" + name, close = "</" + name + ">";
    for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
        const size_t start = xml.find('>', at) + 1, end = xml.find(close, start);
        if (end != std::string::npos)
            found.push_back(xml.substr(start, end - start));
    }
    return found;
}

// Windows Vista, 7, 8, 8.1, and 10 and 11 (which share one), as Microsoft names them.
const std::vector<std::string> kSupportedOs = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

// Without the level Windows virtualizes the program's file and registry writes; without
// the systems it treats the program as one written for an older Windows.
void expectAsInvokerOnVistaTo11(const std::string& xml) {
    const auto level = elements(xml, "requestedExecutionLevel");
    // An ASSERT in a helper leaves only the helper; the calling test carries on. It is here to
    // protect level[0] below.
    ASSERT_EQ(level.size(), 1u);
    EXPECT_EQ(attribute(level[0], "level"), "asInvoker");
    EXPECT_EQ(attribute(level[0], "uiAccess"), "false");
    std::vector<std::string> systems;
    for (const Attributes& os : elements(xml, "supportedOS"))
        systems.push_back(attribute(os, "Id"));
    // The lists are compared in order, so the manifest must name the systems in the sequence of
    // kSupportedOs, with none added.
    EXPECT_EQ(systems, kSupportedOs);
}

// Overlapping matches count as well, since the search resumes one character later: "aa" occurs
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ManifestTest, DeclaresTheProgramAndDependsOnCommonControls6) {
    const Bytes bytes = resource(RT_MANIFEST, 1);
    ASSERT_FALSE(bytes.empty());
    const std::string xml(bytes.begin(), bytes.end());
    // Position 0 is demanded, not mere presence, because an XML declaration is valid only at the
    // very start of the text.
    EXPECT_EQ(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"), 0u)
        << "no XML declaration, or something (a byte-order mark) before it";

    const auto assembly = elements(xml, "assembly");
    // The assemblyIdentity elements also begin with "<assembly", but elements() drops them as
    // longer names, so one is the right count.
    ASSERT_EQ(assembly.size(), 1u);
    EXPECT_EQ(attribute(assembly[0], "manifestVersion"), "1.0");
    EXPECT_NE(xml.find("<description>A counter for recording counts of people, "
                       "things.</description>"),
              std::string::npos);
    EXPECT_EQ(occurrences(xml, "<dependency>"), 1u);
    EXPECT_EQ(occurrences(xml, "<dependentAssembly>"), 1u);

    // Only these three attributes of the program's identity are compared, so its name may be
    // anything. The common controls' identity is compared as a whole map, where an extra attribute
    // fails too.
    const Attributes program = {
        {"type", "win32"}, {"version", "1.2.0.0"}, {"processorArchitecture", "X86"}};
    const Attributes commonControls = {{"type", "win32"},
                                       {"name", "Microsoft.Windows.Common-Controls"},
                                       {"version", "6.0.0.0"},
                                       {"processorArchitecture", "X86"},
                                       {"publicKeyToken", "6595b64144ccf1df"},
                                       {"language", "*"}};
    const auto identities = elements(xml, "assemblyIdentity");
    // The positions carry meaning from here on: the first identity is taken as the program's and
    // the second as the dependency's, so their order in the manifest counts.
    ASSERT_EQ(identities.size(), 2u) << "the program's and one dependency's";
    for (const auto& field : program) {
        SCOPED_TRACE("program's " + field.first);
        EXPECT_EQ(attribute(identities[0], field.first), field.second);
    }
    EXPECT_EQ(identities[1], commonControls);
}

TEST(ManifestTest, ProgramRunsAsInvokerOnVistaTo11) {
    const Bytes bytes = resource(RT_MANIFEST, 1);
    // A missing manifest becomes empty text, in which no execution level is found, so the helper
    // fails and the test does not pass by default.
    expectAsInvokerOnVistaTo11(std::string(bytes.begin(), bytes.end()));
}

// Per-monitor awareness version 2 on Windows 10 1703 and later, per-monitor on 8.1, and
// system awareness before: the digits are never a stretched bitmap.
TEST(ManifestTest, ProgramIsPerMonitorDpiAware) {
    const Bytes bytes = resource(RT_MANIFEST, 1);
    const std::string xml(bytes.begin(), bytes.end());
    EXPECT_EQ(textsOf(xml, "dpiAware"), std::vector<std::string>{"true/pm"});
    EXPECT_EQ(textsOf(xml, "dpiAwareness"), std::vector<std::string>{"PerMonitorV2"});
    // The texts alone are not enough: Windows recognizes a setting by its namespace together with
    // its name, so the xmlns of each element is checked as well.
    const auto aware = elements(xml, "dpiAware"), awareness = elements(xml, "dpiAwareness");
    ASSERT_EQ(aware.size(), 1u);
    ASSERT_EQ(awareness.size(), 1u);
    EXPECT_EQ(attribute(aware[0], "xmlns"),
              "http://schemas.microsoft.com/SMI/2005/WindowsSettings");
    EXPECT_EQ(attribute(awareness[0], "xmlns"),
              "http://schemas.microsoft.com/SMI/2016/WindowsSettings");
}

// The loader's own reading of the manifest, as it applies it to the process.
TEST(ManifestTest, WindowsReadsTheProgramsDpiSettings) {
    const std::string path = windowsPath(MORVICK_EXE);
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName would be ignored. Resource 1 is the number under which
    // Windows looks for the manifest of an executable.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    // Failure is reported as INVALID_HANDLE_VALUE and not as NULL, so a test for NULL would let it
    // through.
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();
    const struct {
        const wchar_t* space;
        const wchar_t* name;
        const wchar_t* value;
    } settings[] = {
        {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true/pm"},
        {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
         L"PerMonitorV2"},
    };
    for (const auto& setting : settings) {
        SCOPED_TRACE(fromWide(setting.name));
        // Zeroed, so a query that fails leaves an empty string to compare and not leftover memory.
        wchar_t value[64] = {};
        SIZE_T written = 0;
        // The 64 counts WCHARs, not bytes. The check does not stop the test, so both settings are
        // tried and the context is still released afterwards.
        EXPECT_TRUE(
            QueryActCtxSettingsW(0, context, setting.space, setting.name, value, 64, &written));
        EXPECT_EQ(fromWide(value), fromWide(setting.value));
    }
    ReleaseActCtx(context);
}

// ---- Icon

TEST(IconTest, GroupHasOne32By32SixteenColourIconThatWindowsCanMake) {
    const Bytes group = resource(RT_GROUP_ICON, IDI_APP);
    // An entry in a group resource ends in a 2-byte resource number, where one in an .ico file has
    // a 4-byte offset, hence 14 bytes and not 16.
    ASSERT_EQ(group.size(), 6u + 14u) << "a header and exactly one entry";
    Reader g(group);
    EXPECT_EQ(g.u16(), 0u); // reserved
    EXPECT_EQ(g.u16(), 1u); // icons, not cursors
    EXPECT_EQ(g.u16(), 1u); // entries
    EXPECT_EQ(g.u8(), 32u);
    EXPECT_EQ(g.u8(), 32u);
    EXPECT_EQ(g.u8(), 16u); // colours
    EXPECT_EQ(g.u8(), 0u);  // reserved
    g.u16();                // planes
    EXPECT_EQ(g.u16(), 4u); // bits per pixel
    // Kept for later, because it must equal the size of the RT_ICON resource loaded below.
    const DWORD bytesInIcon = g.u32();
    EXPECT_EQ(g.u16(), 1u); // the RT_ICON it points at

    const Bytes icon = resource(RT_ICON, 1);
    // Header, 16-colour palette, 4-bit colour rows and 1-bit mask rows.
    ASSERT_EQ(icon.size(), 40u + 16 * 4 + 32 * 32 / 2 + 32 * 4);
    EXPECT_EQ(bytesInIcon, icon.size());
    Reader b(icon);
    EXPECT_EQ(b.u32(), 40u); // sizeof(BITMAPINFOHEADER)
    EXPECT_EQ(b.u32(), 32u);
    EXPECT_EQ(b.u32(), 64u) << "colour and mask, one above the other";
    EXPECT_EQ(b.u16(), 1u);
    EXPECT_EQ(b.u16(), 4u);
    EXPECT_EQ(b.u32(), (DWORD)BI_RGB);

    // Windows picks the best entry for 32 by 32 and returns its resource number, which must be the
    // same 1 the group was read to hold.
    EXPECT_EQ(LookupIconIdFromDirectoryEx((PBYTE)group.data(), TRUE, 32, 32, 0), 1);
    // 0x00030000 is the icon format version this function expects. It takes the bits of the single
    // image, not the group.
    HICON made = CreateIconFromResourceEx((PBYTE)icon.data(), (DWORD)icon.size(), TRUE, 0x00030000,
                                          32, 32, 0);
    EXPECT_NE(made, (HICON)NULL);
    DestroyIcon(made);
}

// ---- Menu

struct MenuItem {
    // 0 for the menu bar and one more for each popup around the item. Items are kept in a flat
    // list, so depth is what preserves the nesting.
    int depth;
    WORD flags; // 0x01 opens a popup, 0x80 ends its level
    DWORD type;
    DWORD id;
    std::string text;
    DWORD state;
    DWORD helpId; // popups only
};

// Reads one level of a MENUEX template and its popups' levels, depth first.
bool readMenuLevel(Reader& r, int depth, std::vector<MenuItem>& items) {
    for (;;) {
        MenuItem item;
        item.depth = depth;
        // The order of reads is the order in the template. The help id comes after the aligned
        // text and only for popups; reading it for a plain item would swallow the next item's
        // type.
        item.type = r.u32();
        item.state = r.u32();
        item.id = r.u32();
        item.flags = r.u16();
        item.text = r.text();
        r.alignToDword();
        item.helpId = (item.flags & 0x01) ? r.u32() : 0;
        // Checked before the item is stored, so the list holds complete items only. It also ends
        // the loop on a cut template, where zeros would never show the end flag.
        if (!r.ok())
            return false;
        items.push_back(item);
        // A popup's own items follow it directly, so they are read before the next item of this
        // level, and a parent precedes its children in the list.
        if ((item.flags & 0x01) && !readMenuLevel(r, depth + 1, items))
            return false;
        // Tested after the popup's items, since an item can be both: "Help" has 0x81, so it opens
        // a popup and is also the last of its level.
        if (item.flags & 0x80)
            return true;
    }
}

TEST(MenuTest, ThreePopupsWithTheirItemsInOrder) {
    const MenuItem expected[] = {
        {0, 0x01, 0, 0, "Program", 0, 0},
        {1, 0x80, 0, IDM_EXIT, "Exit\tAlt+X", 0, 0},
        {0, 0x01, 0, 0, "Settings", 0, 0},
        {1, 0, 0, IDM_VIEWLOG, "View Program Log\tF3", 0, 0},
        {1, 0, MFT_SEPARATOR, 0, "", 0, 0},
        {1, 0, 0, IDM_FONT, "Font...", 0, 0},
        {1, 0, 0, IDM_TEXTCOLOR, "Text Color...", 0, 0},
        {1, 0, 0, IDM_BKCOLOR, "Background Color...", 0, 0},
        {1, 0, MFT_SEPARATOR, 0, "", 0, 0},
        {1, 0x80, 0, IDM_PREFERENCES, "Preferences...\tF2", 0, 0},
        {0, 0x81, 0, 0, "Help", 0, 0},
        {1, 0, 0, IDM_HELP, "Contents\tF1", 0, 0},
        {1, 0x80, 0, IDM_ABOUT, "About...", 0, 0},
    };
    const size_t count = sizeof expected / sizeof expected[0];
    const Bytes menu = resource(RT_MENU, IDR_MAINMENU);
    Reader r(menu);
    EXPECT_EQ(r.u16(), 1u); // MENUEX
    EXPECT_EQ(r.u16(), 4u); // items after the header's help id
    EXPECT_EQ(r.u32(), 0u); // help id
    std::vector<MenuItem> items;
    ASSERT_TRUE(readMenuLevel(r, 0, items)) << "template ends within item " << items.size();
    EXPECT_EQ(r.left(), 0u) << "bytes after the last item";
    // Stops on a different count, as the loop indexes both lists together.
    ASSERT_EQ(items.size(), count);
    for (size_t i = 0; i < count; ++i) {
        const MenuItem& got = items[i];
        const MenuItem& want = expected[i];
        SCOPED_TRACE(std::to_string(i) + " \"" + want.text + "\"");
        EXPECT_EQ(got.depth, want.depth);
        EXPECT_EQ(got.flags, want.flags);
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.text, want.text);
        EXPECT_EQ(got.state, 0u);
        EXPECT_EQ(got.helpId, 0u);
        // Alt+letter would otherwise open a menu instead of reaching the accelerators.
        EXPECT_EQ(got.text.find('&'), std::string::npos);
    }
}

std::vector<MenuItem> menuItems() {
    const Bytes menu = resource(RT_MENU, IDR_MAINMENU);
    Reader r(menu);
    // Steps over the 8-byte header. The comma operator runs the reads from left to right.
    r.u16(), r.u16(), r.u32();
    std::vector<MenuItem> items;
    // The result is not looked at: a cut template gives the items before the cut. That the
    // template is complete is established by the test of the items in order.
    readMenuLevel(r, 0, items);
    return items;
}

TEST(MenuTest, EveryItemsCommandReachesTheDispatch) {
    for (const MenuItem& item : menuItems()) {
        // Popups and separators send no command, so whatever identifier they carry is left out.
        bool command = !(item.flags & 0x01) && item.type != MFT_SEPARATOR;
        EXPECT_TRUE(!command || dispatched(item.id)) << item.text;
    }
}

// A command that neither a menu item nor a key gives could not be reached without the
// mouse (the counting commands have their buttons too).
TEST(MenuTest, EveryCommandHasAMenuItemOrAKey) {
    std::vector<DWORD> reached;
    for (const MenuItem& item : menuItems())
        reached.push_back(item.id);
    const Bytes table = resource(RT_ACCELERATOR, IDR_ACCEL);
    Reader r(table);
    while (r.left() >= 8) {
        r.u16(), r.u16();
        // The third WORD of an entry is the command; flags and key are passed over before it and
        // the padding after it.
        reached.push_back(r.u16());
        r.u16();
    }
    for (WORD command : kMainWindowCommands)
        EXPECT_NE(std::find(reached.begin(), reached.end(), command), reached.end()) << command;
}

// ---- Dialogs

struct DialogControl {
    // The fields follow the order of a control in the extended template, where the help id and the
    // extended style come before the style.
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    DWORD id;
    NameOrOrdinal windowClass, title;
    // A number of bytes of creation data following the control. They are skipped, but must be
    // counted for the next control to be found.
    WORD extraCount;
};

struct DialogTemplate {
    WORD version = 0, signature = 0;
    DWORD helpId = 0, exStyle = 0, style = 0;
    WORD controlCount = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu, windowClass;
    std::string title;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::string typeface;
    std::vector<DialogControl> controls;
};

// Reads a DLGTEMPLATEEX with its font and controls; false when the bytes run out.
bool readDialog(const Bytes& bytes, DialogTemplate& d) {
    Reader r(bytes);
    d.version = r.u16();
    d.signature = r.u16();
    d.helpId = r.u32();
    d.exStyle = r.u32();
    d.style = r.u32();
    d.controlCount = r.u16();
    d.x = r.i16(), d.y = r.i16(), d.cx = r.i16(), d.cy = r.i16();
    d.menu = r.nameOrOrdinal();
    d.windowClass = r.nameOrOrdinal();
    d.title = r.text();
    // The font fields exist only with this style bit. Reading them without it, or leaving them out
    // with it, would shift everything that follows.
    if (d.style & DS_SETFONT) {
        d.pointSize = r.u16();
        d.weight = r.u16();
        d.italic = r.u8();
        d.charset = r.u8();
        d.typeface = r.text();
    }
    // The count comes from the data and may be as high as 65535, so the loop also ends as soon as
    // a read fails.
    for (WORD i = 0; i < d.controlCount && r.ok(); ++i) {
        // Each control starts on a DWORD boundary, and the text or creation data before it can end
        // anywhere. The padding is taken before the control, so the last one needs none.
        r.alignToDword();
        DialogControl c;
        c.helpId = r.u32();
        c.exStyle = r.u32();
        c.style = r.u32();
        c.x = r.i16(), c.y = r.i16(), c.cx = r.i16(), c.cy = r.i16();
        c.id = r.u32();
        c.windowClass = r.nameOrOrdinal();
        c.title = r.nameOrOrdinal();
        c.extraCount = r.u16();
        r.skip(c.extraCount);
        d.controls.push_back(c);
    }
    r.alignToDword();
    // Success means that the template was used up exactly: left-over bytes are refused just like
    // missing ones.
    return r.ok() && r.left() == 0;
}

DialogTemplate dialog(WORD id) {
    DialogTemplate d;
    // ASSERT cannot be used in a function that returns a value, so a damaged template is reported
    // here and the part that was read still goes back to the caller.
    EXPECT_TRUE(readDialog(resource(RT_DIALOG, id), d)) << "dialog " << id << " is cut short";
    return d;
}

// The numbers by which templates name the predefined window classes, in place of a class name.
const WORD BUTTON = 0x80, EDIT = 0x81, STATIC = 0x82, LISTBOX = 0x83;
// Controls with this identifier are not addressed one by one, so several in a dialog may share it.
// Extended templates store 32-bit identifiers, so the comparison is with 65535 and not with -1.
const DWORD IDC_STATIC = 65535;

const WORD kDialogIds[] = {IDD_SPLASH, IDD_ABOUT, IDD_LOGVIEW, IDD_PREFERENCES};

// A control the code sends messages to or takes commands from, and what of its
// style the code needs: style & mask must be value.
struct NeededControl {
    // why names the message or action that depends on the control and appears in the trace of a
    // failure. Style bits outside mask may change freely.
    WORD dialog;
    DWORD id;
    WORD windowClass;
    DWORD mask, value;
    const char* why;
};

// The constants come in pairs, a mask and its required value. WS_DISABLED is in the mask but in
// none of the values, so a control that starts disabled fails.
const DWORD SHOWN = WS_CHILD | WS_VISIBLE | WS_DISABLED;
// BS_TYPEMASK isolates the kind of button. BS_PUSHBUTTON is 0, so a default push button, kind 1,
// would not match PUSHED.
const DWORD PUSH = SHOWN | WS_TABSTOP | BS_TYPEMASK;
const DWORD PUSHED = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
const DWORD CHECK = SHOWN | WS_TABSTOP | BS_TYPEMASK;
const DWORD CHECKED = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// ES_MULTILINE is looked at but not wanted in NUMBERED, so the field must be a single line that
// accepts digits.
const DWORD NUMBER = SHOWN | WS_TABSTOP | ES_NUMBER | ES_MULTILINE;
const DWORD NUMBERED = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER;
const DWORD PATH = SHOWN | WS_TABSTOP | ES_AUTOHSCROLL | ES_MULTILINE;
const DWORD PATHED = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

// A bit found in the mask but not in the value must be clear. The log list shows it: sorting or
// owner drawing would break the file order or the plain text, so those bits are masked and the
// value has only WS_VSCROLL beside the visible child bits.
const NeededControl kNeededControls[] = {
    {IDD_SPLASH, IDC_ICON, STATIC, SHOWN | SS_TYPEMASK, WS_CHILD | WS_VISIBLE | SS_ICON,
     "STM_SETICON"},
    {IDD_ABOUT, IDC_ICON, STATIC, SHOWN | SS_TYPEMASK, WS_CHILD | WS_VISIBLE | SS_ICON,
     "STM_SETICON"},
    {IDD_ABOUT, IDC_WEBPAGE, BUTTON, PUSH, PUSHED, "a click opens the web page"},
    {IDD_ABOUT, IDOK, BUTTON, PUSH, PUSHED, "a click ends the dialog"},
    {IDD_LOGVIEW, IDC_LOGLIST, LISTBOX,
     SHOWN | WS_VSCROLL | LBS_SORT | LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL, "the lines in file order, scrolled, as text"},
    {IDD_LOGVIEW, IDC_BROWSELOGFOLDER, BUTTON, PUSH, PUSHED, "a click opens the folder"},
    {IDD_LOGVIEW, IDC_DELETELOG, BUTTON, PUSH, PUSHED, "a click deletes the log"},
    {IDD_LOGVIEW, IDOK, BUTTON, PUSH, PUSHED, "a click ends the dialog"},
    {IDD_PREFERENCES, IDC_SHOWSTARTUP, BUTTON, CHECK, CHECKED, "BM_GETCHECK"},
    {IDD_PREFERENCES, IDC_ENABLELOG, BUTTON, CHECK, CHECKED, "BM_GETCHECK"},
    {IDD_PREFERENCES, IDC_COUNTSOUND, BUTTON, CHECK, CHECKED, "BM_GETCHECK"},
    {IDD_PREFERENCES, IDC_CANCELSOUND, BUTTON, CHECK, CHECKED, "BM_GETCHECK"},
    {IDD_PREFERENCES, IDC_RESETSOUND, BUTTON, CHECK, CHECKED, "BM_GETCHECK"},
    {IDD_PREFERENCES, IDC_BUTTONSLEFT, EDIT, NUMBER, NUMBERED, "GetDlgItemInt, unsigned"},
    {IDD_PREFERENCES, IDC_BUTTONSTOP, EDIT, NUMBER, NUMBERED, "GetDlgItemInt, unsigned"},
    {IDD_PREFERENCES, IDC_COUNTERTOP, EDIT, NUMBER, NUMBERED, "GetDlgItemInt, unsigned"},
    {IDD_PREFERENCES, IDC_COUNTWAV, EDIT, PATH, PATHED, "a path longer than the field"},
    {IDD_PREFERENCES, IDC_CANCELWAV, EDIT, PATH, PATHED, "a path longer than the field"},
    {IDD_PREFERENCES, IDC_RESETWAV, EDIT, PATH, PATHED, "a path longer than the field"},
    {IDD_PREFERENCES, IDC_COUNTWAVBROWSE, BUTTON, PUSH, PUSHED, "a click opens the chooser"},
    {IDD_PREFERENCES, IDC_CANCELWAVBROWSE, BUTTON, PUSH, PUSHED, "a click opens the chooser"},
    {IDD_PREFERENCES, IDC_RESETWAVBROWSE, BUTTON, PUSH, PUSHED, "a click opens the chooser"},
    {IDD_PREFERENCES, IDOK, BUTTON, PUSH, PUSHED, "a click takes the fields and ends"},
};

TEST(DialogControlTest, EveryControlTheCodeUsesIsThereWithTheClassAndStyleItNeeds) {
    for (const NeededControl& need : kNeededControls) {
        SCOPED_TRACE("dialog " + std::to_string(need.dialog) + ", control " +
                     std::to_string(need.id) + ": " + need.why);
        const DialogTemplate d = dialog(need.dialog);
        auto found = std::find_if(d.controls.begin(), d.controls.end(),
                                  [&](const DialogControl& c) { return c.id == need.id; });
        // A missing control ends the whole test, since found is read below. A wrong class or style
        // is only recorded, and the remaining rows are still checked.
        ASSERT_NE(found, d.controls.end());
        EXPECT_EQ(describe(found->windowClass), atom(need.windowClass));
        // Both sides go through hex(), so a failure shows two eight-digit masks that can be
        // compared bit by bit.
        EXPECT_EQ(hex(found->style & need.mask), hex(need.value));
    }
}

// GetDlgItem and WM_COMMAND find a control by its identifier: two of one number would
// leave one of them out of reach.
TEST(DialogControlTest, IdentifiersAreUniqueWithinEachDialog) {
    for (WORD id : kDialogIds) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        std::vector<DWORD> ids;
        // Binding the loop to a member of the returned dialog keeps that temporary alive until the
        // loop ends.
        for (const DialogControl& control : dialog(id).controls) {
            if (control.id != IDC_STATIC)
                ids.push_back(control.id);
        }
        std::sort(ids.begin(), ids.end());
        auto twice = std::adjacent_find(ids.begin(), ids.end());
        EXPECT_TRUE(twice == ids.end()) << "control " << *twice << " twice";
    }
}

bool overlap(const DialogControl& a, const DialogControl& b) {
    // The comparisons are strict, so controls that merely touch do not overlap: one at x = 10 with
    // width 20 ends at 30, and a neighbour at x = 30 fails b.x < 30.
    return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}

TEST(DialogControlTest, EveryControlLiesInsideItsDialogAndOverlapsNoOther) {
    for (WORD id : kDialogIds) {
        const DialogTemplate d = dialog(id);
        for (size_t i = 0; i < d.controls.size(); ++i) {
            const DialogControl& c = d.controls[i];
            SCOPED_TRACE("dialog " + std::to_string(id) + ", control " + std::to_string(i));
            // Control positions count from the dialog's own corner, so its x and y play no part. A
            // control may end exactly on the right or lower edge.
            EXPECT_TRUE(c.x >= 0 && c.y >= 0 && c.x + c.cx <= d.cx && c.y + c.cy <= d.cy);
            // Starting at i + 1 tests each pair once and never a control against itself.
            for (size_t j = i + 1; j < d.controls.size(); ++j)
                EXPECT_FALSE(overlap(c, d.controls[j])) << "and control " << j;
        }
    }
}

// The dialogs with a title bar end on its close box, which needs the system menu; all
// take the shell's dialog font.
TEST(DialogTemplateTest, TitledDialogsHaveACloseBoxAndAllTheShellFont) {
    for (WORD id : kDialogIds) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const DialogTemplate d = dialog(id);
        EXPECT_EQ(d.version, 1u);
        EXPECT_EQ(d.signature, 0xFFFFu);
        // WS_CAPTION is made of two bits, one of which is WS_BORDER. Testing for any of them would
        // take a dialog with a plain border for a titled one.
        bool titled = (d.style & WS_CAPTION) == WS_CAPTION;
        EXPECT_TRUE(!titled || (d.style & WS_SYSMENU));
        EXPECT_EQ(d.typeface, "MS Shell Dlg");
        EXPECT_EQ(d.pointSize, 8u);
    }
}

// What an operator reads to tell which version runs.
TEST(DialogTemplateTest, SplashAndAboutShowTheVersionOfTheVersionHeader) {
    for (WORD id : {IDD_SPLASH, IDD_ABOUT}) {
        const DialogTemplate d = dialog(id);
        auto shown = std::find_if(d.controls.begin(), d.controls.end(), [](const DialogControl& c) {
            // The literals join at compile time, so the title must match in full, and a new
            // version in the header fails here until both dialogs show it.
            return c.title.name == "Morvick version " MORVICK_VERSION;
        });
        EXPECT_NE(shown, d.controls.end()) << "dialog " << id;
    }
}

TEST(DialogNoticeTest, SplashAndAboutShowTheSameMakersNotice) {
    const DialogTemplate splash = dialog(IDD_SPLASH), about = dialog(IDD_ABOUT);
    // The notice is found by its position as the third control. A control inserted before it in
    // either dialog would move it away from index 2.
    ASSERT_GE(splash.controls.size(), 3u);
    ASSERT_GE(about.controls.size(), 3u);
    // Two empty titles would be equal, so the text must first be shown to exist.
    EXPECT_FALSE(splash.controls[2].title.name.empty());
    EXPECT_EQ(describeTitle(about.controls[2].title), describeTitle(splash.controls[2].title));
}

// ---- morvick-report.exe

TEST(ReportResourcesTest, ReportHoldsItsIconVersionAndManifestOnly) {
    ASSERT_NE(report(), (HMODULE)NULL) << "cannot load " << windowsPath(MORVICK_REPORT_EXE);
    Inventory inventory;
    EnumResourceTypesA(report(), addType, (LONG_PTR)&inventory);
    // The same comparison as for the main program: any further resource in the report, a menu or a
    // dialog for instance, fails it.
    const Inventory expected = {
        {"#3", {"#1"}},  // RT_ICON
        {"#14", {"#1"}}, // RT_GROUP_ICON
        {"#16", {"#1"}}, // RT_VERSION
        {"#24", {"#1"}}, // RT_MANIFEST
    };
    EXPECT_EQ(inventory, expected);
}

TEST(ReportResourcesTest, ReportShowsTheProgramsIcon) {
    // A resource that cannot be found is empty, and two empty ones would compare equal, so the
    // report's icon must be there first.
    EXPECT_FALSE(resource(RT_ICON, 1, US_ENGLISH, report()).empty());
    EXPECT_EQ(resource(RT_ICON, 1, US_ENGLISH, report()), resource(RT_ICON, 1));
    EXPECT_EQ(resource(RT_GROUP_ICON, IDI_APP, US_ENGLISH, report()),
              resource(RT_GROUP_ICON, IDI_APP));
}

TEST(ReportResourcesTest, ReportManifestRunsAsInvokerOnVistaTo11) {
    const Bytes bytes = resource(RT_MANIFEST, 1, US_ENGLISH, report());
    ASSERT_FALSE(bytes.empty());
    const std::string xml(bytes.begin(), bytes.end());
    EXPECT_EQ(xml.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"), 0u);
    const auto identities = elements(xml, "assemblyIdentity");
    // The single identity is the program's own. A dependency would bring a second one.
    ASSERT_EQ(identities.size(), 1u) << "a console program needs no common controls";
    EXPECT_EQ(attribute(identities[0], "version"), "1.2.0.0");
    EXPECT_EQ(attribute(identities[0], "processorArchitecture"), "X86");
    expectAsInvokerOnVistaTo11(xml);
}

// What Explorer's Properties page shows, through Windows' own reader: the version of
// res/version.h and the file's own names.
TEST(ReportResourcesTest, ReportVersionBlockCarriesTheProgramsVersion) {
    const std::string path = windowsPath(MORVICK_REPORT_EXE);
    const DWORD size = GetFileVersionInfoSizeA(path.c_str(), NULL);
    ASSERT_NE(size, 0u);
    std::vector<char> copy(size);
    ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, copy.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The path "\" asks for the fixed part of the block, and fixed then points into copy.
    ASSERT_TRUE(VerQueryValueA(copy.data(), "\\", (void**)&fixed, &length));
    const DWORD major = MORVICK_VERSION_MAJOR, minor = MORVICK_VERSION_MINOR;
    // The shift binds tighter than the |, so major 1 and minor 2 give 0x00010002.
    EXPECT_EQ(fixed->dwFileVersionMS, major << 16 | minor);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, major << 16 | minor);
    EXPECT_EQ(fixed->dwFileType, (DWORD)VFT_APP);
    const std::pair<const char*, const char*> strings[] = {
        {"FileVersion", MORVICK_VERSION},
        {"ProductVersion", MORVICK_VERSION},
        {"ProductName", "Morvick"},
        {"InternalName", "morvick-report"},
        {"OriginalFilename", "morvick-report.exe"},
        {"CompanyName", "The Morvick developers"},
    };
    for (const auto& string : strings) {
        SCOPED_TRACE(string.first);
        // Language 0409 and code page 04B0, which is 1200, Unicode. This block has its own key,
        // unlike the FFFF0000 of the main program, and a query with the wrong one finds nothing.
        const std::string query = std::string("\\StringFileInfo\\040904B0\\") + string.first;
        char* text = nullptr;
        ASSERT_TRUE(VerQueryValueA(copy.data(), query.c_str(), (void**)&text, &length));
        EXPECT_EQ(std::string(text), string.second);
    }
    char* description = nullptr;
    ASSERT_TRUE(VerQueryValueA(copy.data(), "\\StringFileInfo\\040904B0\\FileDescription",
                               (void**)&description, &length));
    // Only the product's name is looked for, so the rest of the description can be reworded
    // freely.
    EXPECT_NE(std::string(description).find("Morvick"), std::string::npos);
}

} // namespace
