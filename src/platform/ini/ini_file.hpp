#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// What parse() found: a damaged text is dropped whole; a single bad line is skipped and named.
struct IniParseResult {
    bool damaged = false;
    std::string reason;                 // why the text is damaged, e.g. "NUL byte on line 3"
    std::vector<std::string> warnings;  // one per skipped line, e.g. "line 7: no '=' ...; skipped"
};

// A parsed INI document, sections and keys kept in the order first written.
//
// Format: UTF-8, "\n" line ends, "[Section]" and "key=value" lines; a key may hold blanks. Reading also
// takes a byte-order mark, "\r\n", blank lines and whole-line ";" / "#" comments (comments are not kept).
// Numbers are written bare: whole values as integers ("1"), others as the shortest text that reads back
// exactly, never through the locale. Texts are written in double quotes; inside the quotes a backslash
// escapes '"' as \", '\' as \\, a newline as \n, a carriage return as \r and a NUL as \0, so any text
// reads back the same. A value is read quoted or bare; a bare value is taken as written, up to the line end.
//
// Section and key names are the game's own constants: one line each, no '=' in a key, no ']' in a section.
class IniFile {
public:
    // Replaces the contents with the parsed text. A damaged text (NUL bytes, invalid UTF-8, or no
    // parsable line in a non-blank text) leaves the document empty.
    IniParseResult parse(std::string_view text);
    std::string serialise() const;

    // The stored number; def when the key is absent or holds a text that is not a whole-string number.
    double readReal(std::string_view section, std::string_view key, double def) const;
    // The stored text; a stored number reads back as its spelling.
    std::string readText(std::string_view section, std::string_view key, std::string_view def) const;
    // Both create the section and key as needed and replace any stored value.
    void writeReal(std::string_view section, std::string_view key, double value);
    // Invalid UTF-8 in text is written as U+FFFD, so the file never becomes damaged by a write.
    void writeText(std::string_view section, std::string_view key, std::string_view text);

    bool empty() const { return sections_.empty(); }

    static std::string formatNumber(double value);
    // A finite number only if the whole string is one (from_chars, so "1.5x", " 1", "" and "nan" are not).
    static std::optional<double> parseNumber(std::string_view text);

private:
    struct Entry {
        std::string key;
        std::string value;  // the text itself, or the number's spelling
        bool quoted = false;
    };
    // Names map to their place in file order, so a file of many sections or keys parses in
    // n log n rather than n squared.
    using Index = std::map<std::string, size_t, std::less<>>;
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        Index keys;
    };
    const Entry* find(std::string_view section, std::string_view key) const;
    void put(std::string_view section, std::string_view key, std::string value, bool quoted);
    void clear();

    std::vector<Section> sections_;
    Index sectionIndex_;
};

}  // namespace rt
