// Reading the resource script, a header of texts and the compiled help file.
#include "tests/help/help_sources.h"

#include <chm_lib.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string.h>

// Turns three kinds of input into plain strings, pairs and maps that can be compared as text: a
// resource script, a source of quoted defines and a compiled help file. The two text readers load
// the whole file, go through it line by line and pick out quoted fields. The help file is unpacked
// into a map from path to bytes, and the HTML functions then work on such page strings by
// searching, without building a tree. Input that cannot be opened gives empty results, not an
// error.
static std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that did not open inserts nothing here, so the caller gets an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

static std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// Splits at commas outside quotes and keeps the quotes, so "A, B", 5 gives two fields, "A, B" and
// 5. The last field is added even when empty, so the result has at least one element and callers
// may take the first unchecked.
static std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.push_back(trim(field));
            field.clear();
        } else {
            field += c;
        }
    }
    fields.push_back(trim(field));
    return fields;
}

static std::string unquote(const std::string& field) {
    return field.size() >= 2 && field.front() == '"' ? field.substr(1, field.size() - 2) : field;
}

// A virtual key as the help and the menu write it.
static std::string keyName(const std::string& key) {
    static const std::map<std::string, std::string> names = {
        {"VK_UP", "Up"},       {"VK_DOWN", "Down"},  {"VK_LEFT", "Left"},
        {"VK_RIGHT", "Right"}, {"VK_ESCAPE", "Esc"}, {"VK_RETURN", "Enter"},
        {"VK_SPACE", "Space"}, {"VK_DELETE", "Del"}, {"VK_INSERT", "Ins"},
        {"VK_HOME", "Home"},   {"VK_END", "End"},    {"VK_TAB", "Tab"},
        {"VK_PRIOR", "PgUp"},  {"VK_NEXT", "PgDn"},  {"VK_BACK", "Backspace"}};
    if (key.size() >= 2 && key.front() == '"')
        return unquote(key);
    auto found = names.find(key);
    if (found != names.end())
        return found->second;
    // VK_F5 loses its first three characters and becomes F5.
    if (key.rfind("VK_F", 0) == 0)
        return key.substr(3);
    return key;
}

// The lines of the block that follows a line beginning with header, between its
// BEGIN and the END that closes it.
static std::vector<std::string> blockAfter(const std::vector<std::string>& lines,
                                           const std::string& header) {
    std::vector<std::string> block;
    size_t i = 0;
    while (i < lines.size() && lines[i].rfind(header, 0) != 0)
        i++;
    // The header line itself is passed at depth 0 and dropped. Nested blocks are flattened: their
    // lines are kept while their BEGIN and END only move the depth. A header that is not found
    // gives an empty block.
    int depth = 0;
    for (; i < lines.size(); i++) {
        std::string line = trim(lines[i]);
        if (line == "BEGIN") {
            depth++;
        } else if (line == "END") {
            if (--depth == 0)
                break;
        } else if (depth > 0) {
            block.push_back(line);
        }
    }
    return block;
}

ResourceTexts readResourceScript(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);

    ResourceTexts texts;
    for (const std::string& line : blockAfter(lines, "IDR_ACCEL ACCELERATORS")) {
        std::vector<std::string> fields = splitFields(line);
        std::string modifiers;
        // The fields are the key, the command, the key type and then the modifiers, so VK_DELETE,
        // X, VIRTKEY, CONTROL reads as Ctrl+Del. A modifier other than ALT or CONTROL counts as
        // Shift.
        for (size_t i = 3; i < fields.size(); i++)
            modifiers += fields[i] == "ALT" ? "Alt+" : fields[i] == "CONTROL" ? "Ctrl+" : "Shift+";
        texts.accelerators.push_back({modifiers + keyName(fields[0]), fields[1]});
    }

    // The block arrives flattened, so an item belongs to the last POPUP line seen before it.
    std::string popup;
    for (const std::string& line : blockAfter(lines, "IDR_MAINMENU MENUEX")) {
        if (line.rfind("POPUP ", 0) == 0) {
            popup = unquote(splitFields(line.substr(6))[0]);
        } else if (line.rfind("MENUITEM ", 0) == 0) {
            std::vector<std::string> fields = splitFields(line.substr(9));
            std::string text = unquote(fields[0]);
            if (text.empty())
                continue; // a separator
            // The script spells the tab as a backslash and a t, two characters, hence the step of
            // 2. Without one the key is empty and the whole text is kept.
            size_t tab = text.find("\\t");
            std::string key = tab == std::string::npos ? "" : text.substr(tab + 2);
            texts.menuItems.push_back({popup, text.substr(0, tab), key, fields[1]});
        }
    }

    for (const std::string& line : blockAfter(lines, "IDD_PREFERENCES DIALOGEX")) {
        if (line.rfind("CONTROL ", 0) != 0)
            continue;
        std::string text = unquote(splitFields(line.substr(8))[0]);
        if (!text.empty() && text != "..." && text != "OK")
            texts.preferencesLabels.push_back(text);
    }
    return texts;
}

std::map<std::string, std::string> readTextDefines(const std::string& path,
                                                   const std::vector<std::string>& prefixes) {
    std::map<std::string, std::string> defines;
    // The whole line must match; the trailing white space also takes the carriage return that
    // binary reading leaves. The value may not contain a quote.
    static const std::regex define("^[#!]define\\s+(\\w+)\\s+\"([^\"]*)\"\\s*$");
    std::istringstream in(readText(path));
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, define))
            continue;
        for (const std::string& prefix : prefixes)
            if (match[1].str().rfind(prefix, 0) == 0)
                defines[match[1]] = match[2];
    }
    return defines;
}

// Called by chm_enumerate for each entry, with the map of readHelpFile as context. An entry that
// is not read in full is left out, and the enumeration goes on with the next.
static int collectFile(chmFile* file, chmUnitInfo* unit, void* context) {
    std::string bytes(unit->length, '\0');
    LONGINT64 got = chm_retrieve_object(file, unit, (unsigned char*)&bytes[0], 0, unit->length);
    if (got == (LONGINT64)unit->length)
        (*(std::map<std::string, std::string>*)context)[unit->path] = bytes;
    return CHM_ENUMERATOR_CONTINUE;
}

std::map<std::string, std::string> readHelpFile(const std::string& path) {
    std::map<std::string, std::string> files;
    chmFile* file = chm_open(path.c_str());
    if (file == NULL)
        return files;
    // The special files too: the window definitions (#WINDOWS), their strings
    // (#STRINGS) and the full-text index ($FIftiMain).
    chm_enumerate(file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES,
                  collectFile, &files);
    chm_close(file);
    return files;
}

static std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return (char)std::tolower(c); });
    return text;
}

std::string visibleText(const std::string& html) {
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
            // A tag becomes a space so that neighbouring table cells do not run together:
            // <td>Up</td><td>Down</td> reads as Up Down.
            text += ' ';
        } else if (!inTag) {
            text += c;
        }
    }
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"},    {"&gt;", ">"},   {"&quot;", "\""}, {"&#39;", "'"},
        {"&times;", "x"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    // Entities are decoded after the tags are gone, so a decoded < is not taken for a tag. &amp;
    // comes last, so that &amp;lt; ends as the text &lt; and not as <.
    for (const auto& entity : entities)
        for (size_t at; (at = text.find(entity.first)) != std::string::npos;)
            text.replace(at, strlen(entity.first), entity.second);
    std::string collapsed;
    for (char c : text) {
        bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (!space)
            collapsed += c;
        else if (!collapsed.empty() && collapsed.back() != ' ')
            collapsed += ' ';
    }
    // Text that a tag split ("<b>OK</b>.") reads without the space the tag left.
    for (const char* mark : {" .", " ,", " ;", " :", " )", " !", " ?"})
        for (size_t at; (at = collapsed.find(mark)) != std::string::npos;)
            collapsed.erase(at, 1);
    return trim(collapsed);
}

std::vector<std::string> elements(const std::string& html, const std::string& tag) {
    std::vector<std::string> found;
    // Lowering keeps the length, so positions found in the lowered copy also hold in the original,
    // from which the results are cut with their case intact. The tag must be given in lower case.
    std::string lower = lowerCase(html);
    std::string open = "<" + tag;
    std::string close = "</" + tag + ">";
    for (size_t at = 0; (at = lower.find(open, at)) != std::string::npos;) {
        // The character after the name must end it, or a search for tr would also stop at <track>.
        char next = at + open.size() < lower.size() ? lower[at + open.size()] : '\0';
        if (next != '>' && next != ' ' && next != '\n') {
            at += open.size();
            continue;
        }
        // The element runs to the first closing tag, so an element nested in one of the same name
        // would end it early.
        size_t end = lower.find(close, at);
        if (end == std::string::npos)
            break;
        found.push_back(html.substr(at, end + close.size() - at));
        at = end + close.size();
    }
    return found;
}

std::vector<std::string> attributeValues(const std::string& html, const std::string& attribute) {
    std::vector<std::string> values;
    std::string lower = lowerCase(html);
    // The leading space keeps id from matching inside data-id. Only values in double quotes are
    // found.
    std::string start = " " + attribute + "=\"";
    for (size_t at = 0; (at = lower.find(start, at)) != std::string::npos;) {
        size_t begin = at + start.size();
        size_t end = html.find('"', begin);
        if (end == std::string::npos)
            break;
        values.push_back(html.substr(begin, end - begin));
        at = end;
    }
    return values;
}

std::vector<std::pair<std::string, std::string>> sitemapEntries(const std::string& sitemap) {
    std::vector<std::pair<std::string, std::string>> entries;
    static const std::regex param("<param\\s+name=\"([^\"]*)\"\\s+value=\"([^\"]*)\"",
                                  std::regex::icase);
    for (const std::string& object : elements(sitemap, "object")) {
        std::string name, local;
        for (std::sregex_iterator match(object.begin(), object.end(), param), end; match != end;
             ++match) {
            std::string key = lowerCase((*match)[1]);
            if (key == "name")
                name = (*match)[2];
            else if (key == "local")
                local = (*match)[2];
        }
        // An object with neither a name nor a target is no entry. One with just one of them is
        // kept with the other empty, so that callers can notice it.
        if (!name.empty() || !local.empty())
            entries.push_back({name, local});
    }
    return entries;
}
