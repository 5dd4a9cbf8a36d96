/*
 * Parses INI text into sections and entries, answers lookups, and writes the document back in the
 * same order. parse checks the bytes of the whole text before it splits any line, then stores what
 * it accepts through put, the same way the write methods do. The vectors hold the order, while the
 * maps hold positions in those vectors; this works because entries are only appended, changed in
 * place or cleared all together. quote and unquote use one escape table in opposite directions, so
 * a stored text survives the round trip.
 */
#include "platform/ini/ini_file.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <utility>

namespace rt {
namespace {

// Strips only spaces and tabs. A carriage return stays, which is why parse removes it first and
// readsBackBare looks for it separately.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Expects trimmed text. It is used on whole lines and on what follows a closing ']' or quote, but
// not on bare values: "a=1 ; x" stores "1 ; x".
bool isCommentOrBlank(std::string_view s) {
    return s.empty() || s.front() == ';' || s.front() == '#';
}

// Length of the valid UTF-8 sequence starting at s[i], or 0 when there is none (overlong forms and
// surrogates included, so what we accept any UTF-8 reader accepts).
size_t utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = byte(i);
    if (c < 0x80) return 1;
    size_t n = 0;
    // min is the smallest code point that needs this many bytes. The bytes C0 AF decode to 0x2F,
    // below 0x80, so they are refused as overlong.
    unsigned cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end when the text stops in
    // the middle of a character.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The escapes inside quotes: the letter after the backslash, and the character it stands for.
constexpr std::pair<char, char> kEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'r', '\r'}, {'0', '\0'}};

// v starts with '"'; after the closing quote only blanks or a comment may follow.
std::optional<std::string> unquote(std::string_view v) {
    std::string out;
    for (size_t i = 1; i < v.size(); ++i) {
        char c = v[i];
        if (c == '"') {
            if (!isCommentOrBlank(trim(v.substr(i + 1)))) return std::nullopt;
            return out;
        }
        // The escape takes the next character with it, so an escaped quote does not end the text.
        // A backslash at the very end is added as it is, and the missing closing quote then fails
        // the value.
        if (c == '\\' && i + 1 < v.size()) {
            const char e = v[++i];
            auto escape =
                std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](auto& p) { return p.first == e; });
            if (escape != std::end(kEscapes))
                out += escape->second;
            else
                out += '\\', out += e;  // not ours: keep it as written
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

// Every backslash is doubled, so text that merely looks like an escape, such as a backslash
// followed by n, comes back as those two characters.
std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto escape =
            std::find_if(std::begin(kEscapes), std::end(kEscapes), [&](auto& p) { return p.second == c; });
        if (escape != std::end(kEscapes))
            out += '\\', out += escape->first;
        else
            out += c;
    }
    return out + '"';
}

// A bare value is read up to the line end, blanks trimmed and a final carriage return taken as part
// of a "\r\n" line end; one that would lose something so is written quoted instead.
bool readsBackBare(std::string_view v) {
    return v == trim(v) && v.find_first_of("\r\n") == std::string_view::npos && !v.starts_with('"');
}

}  // namespace

void IniFile::clear() {
    sections_.clear();
    sectionIndex_.clear();
}

IniParseResult IniFile::parse(std::string_view text) {
    clear();
    IniParseResult result;
    // Drops whatever was already stored, and the warnings too, so a damaged result comes with an
    // empty document and a reason alone.
    auto damaged = [&](std::string reason) {
        clear();
        result = IniParseResult{true, std::move(reason), {}};
        return result;
    };
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    int lineNo = 1;
    for (size_t i = 0; i < text.size();) {
        // A NUL is valid one-byte UTF-8, so utf8Length would let it through.
        if (text[i] == '\0') return damaged("NUL byte on line " + std::to_string(lineNo));
        if (text[i] == '\n') ++lineNo;
        size_t n = utf8Length(text, i);
        if (n == 0) return damaged("invalid UTF-8 on line " + std::to_string(lineNo));
        i += n;
    }

    int good = 0;
    // Keys go to the last accepted section. A skipped section line leaves this as it was, so the
    // keys after it join the section before.
    std::optional<std::string> section;
    lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last line may lack its newline; start then moves past the end of the text and the
        // loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNo;
        if (line.ends_with('\r')) line.remove_suffix(1);
        line = trim(line);
        if (isCommentOrBlank(line)) continue;
        auto skip = [&](const char* why) {
            result.warnings.push_back("line " + std::to_string(lineNo) + ": " + why + "; skipped");
        };

        if (line.front() == '[') {
            size_t close = line.find(']');
            if (close == std::string_view::npos || !isCommentOrBlank(trim(line.substr(close + 1)))) {
                skip("a section line must be [name]");
                continue;
            }
            // The length leaves out both brackets: in "[ab]" close is 3, so two characters are
            // taken.
            std::string_view name = trim(line.substr(1, close - 1));
            if (name.empty()) {
                skip("empty section name");
                continue;
            }
            section = std::string(name);
            // A section named a second time is not doubled: put finds the first one, and later
            // keys are added there.
            put(name, {}, {}, false);  // an empty section is kept too
            ++good;
            continue;
        }
        // Only the first '=' splits the line, so "a=b=c" gives the key "a" and the value "b=c".
        size_t eq = line.find('=');
        std::string_view key = trim(line.substr(0, eq));
        if (eq == std::string_view::npos || key.empty()) {
            skip("neither [section] nor key=value");
            continue;
        }
        if (!section) {
            skip("key before any [section]");
            continue;
        }
        std::string_view value = trim(line.substr(eq + 1));
        if (value.starts_with('"')) {
            auto text = unquote(value);
            // A value with broken quoting is not read as bare text, so a key stored earlier keeps
            // its value.
            if (!text) {
                skip("quoted text without its closing quote, or with more after it");
                continue;
            }
            put(*section, key, std::move(*text), true);
        } else {
            put(*section, key, std::string(value), false);
        }
        ++good;
    }
    // Blank or comment-only text gives no warnings and counts as a valid empty document; only text
    // whose every other line was skipped is damaged.
    if (good == 0 && !result.warnings.empty()) return damaged("no [section] or key=value line");
    return result;
}

std::string IniFile::serialise() const {
    std::string out;
    for (const Section& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[' + s.name + "]\n";
        // A value that was quoted stays quoted, even where bare would do. A bare one gains quotes
        // only when reading it back would change it.
        for (const Entry& e : s.entries)
            out += e.key + '=' + (e.quoted || !readsBackBare(e.value) ? quote(e.value) : e.value) + '\n';
    }
    return out;
}

double IniFile::readReal(std::string_view section, std::string_view key, double def) const {
    const Entry* e = find(section, key);
    return e ? parseNumber(e->value).value_or(def) : def;
}

std::string IniFile::readText(std::string_view section, std::string_view key, std::string_view def) const {
    const Entry* e = find(section, key);
    return e ? e->value : std::string(def);
}

void IniFile::writeReal(std::string_view section, std::string_view key, double value) {
    // An infinity or NaN is stored by its spelling, but parseNumber rejects that, so readReal then
    // returns its default.
    put(section, key, formatNumber(value), false);
}

void IniFile::writeText(std::string_view section, std::string_view key, std::string_view text) {
    std::string clean;
    for (size_t i = 0; i < text.size();) {
        size_t n = utf8Length(text, i);
        clean += n ? text.substr(i, n) : "\xEF\xBF\xBD";
        // Moves on by one byte after a bad one, so a three-byte character cut to two bytes becomes
        // two replacement characters.
        i += n ? n : 1;
    }
    put(section, key, std::move(clean), true);
}

std::string IniFile::formatNumber(double value) {
    char buf[64];
    // Whole values below 1e21 are spelt as integers; "1e+06" would be shorter but is not how a count reads.
    bool whole = std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e21;
    // 1000000 gives "1000000", 0.1 gives "0.1" and 1e21 gives "1e+21". The limit also bounds the
    // fixed form to 21 digits and a sign, well within buf.
    auto r = whole ? std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::optional<double> IniFile::parseNumber(std::string_view text) {
    double v = 0;
    // A number too large for a double, such as 1e999, sets ec to a range error and so counts as no
    // number.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Infinities and NaN are not counts the game keeps; reading them as absent keeps totals sane.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The pointer lasts only until the next put or clear, since appending may move the entries.
const IniFile::Entry* IniFile::find(std::string_view section, std::string_view key) const {
    auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.keys.find(key);
    return k == sec.keys.end() ? nullptr : &sec.entries[k->second];
}

// An empty key only makes sure the section exists.
void IniFile::put(std::string_view section, std::string_view key, std::string value, bool quoted) {
    auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) {
        // The size before push_back is the new section's position, so the index entry has to be
        // made first.
        s = sectionIndex_.emplace(std::string(section), sections_.size()).first;
        sections_.push_back(Section{std::string(section), {}, {}});
    }
    if (key.empty()) return;
    Section& sec = sections_[s->second];
    auto k = sec.keys.find(key);
    if (k != sec.keys.end()) {
        Entry& e = sec.entries[k->second];
        // A repeated key keeps its first place in the order and takes the last value, along with
        // that value's quoting.
        e.value = std::move(value), e.quoted = quoted;
        return;
    }
    // As with sections, the position is taken before the entry is appended.
    sec.keys.emplace(std::string(key), sec.entries.size());
    sec.entries.push_back(Entry{std::string(key), std::move(value), quoted});
}

}  // namespace rt
