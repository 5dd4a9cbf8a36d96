/*
 * Drives rt::IniFile through parsing, serialising and its typed reads and writes. The round-trip
 * tests fill a document, serialise it and parse the result into a second one through a shared
 * helper that fails on damage or warnings, so a value must survive both directions. The parsing
 * tests feed literal text and compare the values read, the warnings and the damage reason. Two
 * grades of bad input are kept apart: an invalid byte, or a text with no usable line at all,
 * empties the document, while a bad line among good ones costs just that line and one warning.
 */
#include "platform/ini/ini_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>

namespace {

using rt::IniFile;

// Reads the text back through a fresh document, as the next run of the game would.
IniFile reparsed(const IniFile& ini) {
    IniFile back;
    rt::IniParseResult r = back.parse(ini.serialise());
    // EXPECT rather than ASSERT: gtest's ASSERT macros return without a value, which does not
    // compile in a function that returns an IniFile.
    EXPECT_FALSE(r.damaged) << r.reason;
    EXPECT_TRUE(r.warnings.empty());
    return back;
}

struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" is the byte value 3, not the digit: groups of three digits. A stream under this facet
    // spells 1000000 as "1.000.000", so a number that leaks through the locale shows in its
    // grouping as well as in its decimal sign.
    std::string do_grouping() const override { return "\3"; }
};

// Numbers must not pass through the locale: run under a comma-decimal one, the C library's too if the
// system has one.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null locale name just queries. The result is copied into a string because the next
        // setlocale call may overwrite the buffer it points to.
        oldCLocale_ = std::setlocale(LC_ALL, nullptr);
        // Returns null and changes nothing where this locale is not installed, so the C library's
        // half of the test is optional and the result is not checked.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        // The new locale owns the facet and deletes it with its last copy, so there is no delete
        // in TearDown.
        oldLocale_ = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    }
    void TearDown() override {
        // The C++ locale goes back first: setting a named one as global also calls setlocale,
        // which would overwrite the C library's restored setting if the order were reversed.
        std::locale::global(oldLocale_);
        std::setlocale(LC_ALL, oldCLocale_.c_str());
    }

private:
    std::string oldCLocale_;
    std::locale oldLocale_;
};

TEST_F(CommaLocale, NumbersRoundTripExactlyWithTheirSpelling) {
    // A stream takes the global locale at construction, so this one has to be created after SetUp
    // has run. The ASSERT ends the test if the comma is not in force.
    std::ostringstream probe;
    probe << 0.5;
    ASSERT_EQ(probe.str(), "0,5") << "the comma locale is not in force, so this test would prove nothing";

    struct Case {
        double value;
        const char* spelling;  // nullptr: any spelling that reads back exactly
    };
    // 9007199254740993 is 2^53 + 1, which no double can hold. The literal itself rounds to
    // 9007199254740992, so that is the spelling expected. The rows with nullptr check the value
    // alone and leave the choice of digits or exponent open.
    const Case cases[] = {
        {0, "0"},
        {1, "1"},
        {-3, "-3"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e-300, nullptr},
        {5e-324, nullptr},  // the smallest subnormal
        {123456789012, "123456789012"},
        {2.0 / 3.0, nullptr},
        {1000000, "1000000"},  // whole: never "1e+06"
        {9007199254740993.0, "9007199254740992"},
        {1e20, "100000000000000000000"},
        {1e300, nullptr},
        {std::numeric_limits<double>::max(), nullptr},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.writeReal("POINTS", "FINAL", c.value);
        IniFile back = reparsed(ini);
        // The default -1 is not a value in the table, so a lost key cannot pass for a good read.
        double read = back.readReal("POINTS", "FINAL", -1);
        // Compares the bytes, since == would accept -0.0 for 0.0.
        EXPECT_EQ(std::memcmp(&read, &c.value, sizeof read), 0) << "wrote " << c.value << ", read " << read;
        std::string spelt = back.readText("POINTS", "FINAL", "");
        if (c.spelling) {
            EXPECT_EQ(spelt, c.spelling);
        }
        EXPECT_EQ(spelt.find(','), std::string::npos) << spelt;
        EXPECT_EQ(IniFile::parseNumber(IniFile::formatNumber(c.value)), c.value);
    }
}

TEST(IniFile, TextsRoundTripHoweverOdd) {
    using namespace std::string_literals;
    // Each text holds something the format could mistake for its own syntax: quotes, backslashes,
    // line ends, comment signs, brackets, outer blanks. The s suffix on the NUL entry keeps its 7
    // characters; as a plain literal it would end after "nul". "12" must come back as the text it
    // was, though it looks like a number.
    const std::string texts[] = {
        "BASIC",
        "",
        "  padded  ",
        "a\"b",
        "\"",
        "\"quoted\"",
        "line1\nline2",
        "crlf\r\n",
        "back\\slash",
        "trailing\\",
        "\\n is not a newline",
        "semi;colon # hash",
        "=eq=",
        "[not a section]",
        "nul\0mid"s,
        "za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87 \xe2\x82\xac \xf0\x9f\x8e\xb2",
        "12",
    };
    IniFile ini;
    for (size_t i = 0; i < std::size(texts); ++i) ini.writeText("T", "k" + std::to_string(i), texts[i]);
    std::string file = ini.serialise();
    // One section gives one header line and no blank separator, so 17 texts make 18 line ends. A
    // raw line break leaking out of "line1\nline2" would raise the count.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), static_cast<long>(std::size(texts)) + 1)
        << "every key stays on one line:\n"
        << file;
    IniFile back = reparsed(ini);
    // "<absent>" differs from the stored texts, so the empty text at index 1 can be told from a
    // missing key.
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(back.readText("T", "k" + std::to_string(i), "<absent>"), texts[i]) << "text " << i;
}

TEST(IniFile, InvalidUtf8InAWrittenTextIsReplacedSoTheFileStaysGood) {
    IniFile ini;
    // The literal is split because b is a hex digit: "\xffb" would be read as one escape. The bad
    // byte becomes U+FFFD, the bytes EF BF BD. Left as it was, it would make the next parse drop
    // the whole file.
    ini.writeText("T", "k",
                  "a\xff"
                  "b");
    IniFile back = reparsed(ini);
    EXPECT_EQ(back.readText("T", "k", ""),
              "a\xef\xbf\xbd"
              "b");
}

TEST(IniFile, WritesKeepOrderQuoteTextsAndReplaceInPlace) {
    IniFile ini;
    ini.writeText("MASKOTKI", "OBRAZEK", "CYBER");
    ini.writeReal("MASKOTKI", "BARON", 1);
    ini.writeReal("Aczki", "Master of time", 1);
    ini.writeReal("MASKOTKI", "GIRL", 0);
    ini.writeText("MASKOTKI", "OBRAZEK", "BASIC");  // replaced where it stands
    ini.writeText("Aczki", "Master of time", "x");  // a text now replaces the number
    ini.writeReal("Aczki", "Master of time", 1);
    // GIRL joins the first section although [Aczki] was started before it, and OBRAZEK keeps its
    // first place though written again last of the three. Texts are quoted and numbers bare. A
    // blank line separates sections, with none after the last.
    EXPECT_EQ(ini.serialise(),
              "[MASKOTKI]\nOBRAZEK=\"BASIC\"\nBARON=1\nGIRL=0\n\n"
              "[Aczki]\nMaster of time=1\n");
}

TEST(IniFile, ReadsAHandWrittenFileWithBomCrlfCommentsAndBlanks) {
    const char* text =
        "\xEF\xBB\xBF; written by hand\r\n"
        "\r\n"
        "[Levels]\r\n"
        "L2=1\r\n"
        "  L3 = 1  \r\n"
        "# another comment\r\n"
        "[ MASKOTKI ] ; trailing comment\r\n"
        "OBRAZEK = \"CYBER\" ; chosen in the shop\r\n"
        "\t\r\n"
        "[BACKGROUND]\n"
        "MAPS=KRATKA\n"
        "[Aczki]\n"
        "Master of time=1\n"
        "[Empty]\n"
        "[Levels]\n"
        "L4=1";  // no line end at the end, and a section met again
    IniFile ini;
    rt::IniParseResult r = ini.parse(text);
    ASSERT_FALSE(r.damaged) << r.reason;
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    EXPECT_EQ(ini.readReal("Levels", "L2", 0), 1);
    EXPECT_EQ(ini.readReal("Levels", "L3", 0), 1);
    EXPECT_EQ(ini.readReal("Levels", "L4", 0), 1);
    EXPECT_EQ(ini.readText("MASKOTKI", "OBRAZEK", ""), "CYBER");
    EXPECT_EQ(ini.readText("BACKGROUND", "MAPS", ""), "KRATKA");
    EXPECT_EQ(ini.readReal("Aczki", "Master of time", 0), 1);
    // Comments and blank lines are not carried over. The second [Levels] is merged into the first,
    // so L4 follows L3. MAPS stays bare and OBRAZEK quoted, as they were read, and a section
    // without keys keeps its header.
    EXPECT_EQ(ini.serialise(),
              "[Levels]\nL2=1\nL3=1\nL4=1\n\n[MASKOTKI]\nOBRAZEK=\"CYBER\"\n\n[BACKGROUND]\nMAPS=KRATKA\n\n"
              "[Aczki]\nMaster of time=1\n\n[Empty]\n");
}

TEST(IniFile, TypedReadsTakeOnlyWholeStringNumbers) {
    struct Case {
        const char* stored;
        double expected;  // read with default 7
    };
    // The default 7 is stored in no row, so 7 means the text was refused. The whole text must be a
    // finite decimal number: "1.5x" is not cut to 1.5, and 1e400 overflows a double. Quotes do not
    // matter, as "12" reads as 12.
    const Case cases[] = {
        {"K=\"BASIC\"", 7}, {"K=BASIC", 7}, {"K=1.5x", 7},   {"K=", 7},     {"K=\"\"", 7},
        {"K=1 2", 7},       {"K=nan", 7},   {"K=1e400", 7},  {"K=0x10", 7}, {"K=\"12\"", 12},
        {"K=-3", -3},       {"K=2.5", 2.5}, {"K=1e3", 1000},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ASSERT_FALSE(ini.parse(std::string("[S]\n") + c.stored).damaged);
        EXPECT_EQ(ini.readReal("S", "K", 7), c.expected) << c.stored;
    }
    IniFile ini;
    ini.writeReal("S", "N", 42);
    EXPECT_EQ(ini.readReal("S", "absent", 7), 7);
    EXPECT_EQ(ini.readReal("Absent", "N", 7), 7);
    EXPECT_EQ(ini.readText("S", "N", "def"), "42");
    EXPECT_EQ(ini.readText("S", "absent", "BASIC"), "BASIC");
}

TEST(IniFile, DamagedTextsAreDroppedWhole) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"NUL byte", "[A]\nK=1\0\n"s, "NUL byte on line 2"},
        {"stray byte", "[A]\nK=1\n\nM=\xff\n", "invalid UTF-8 on line 4"},
        {"overlong slash", "[A]\nK=\xc0\xaf\n", "invalid UTF-8 on line 2"},
        {"surrogate", "[A]\nK=\xed\xa0\x80\n", "invalid UTF-8 on line 2"},
        {"cut-off sequence", "[A]\nK=\xe2\x82", "invalid UTF-8 on line 2"},
        {"only garbage", "garbage\r\nmore garbage\n", "no [section] or key=value line"},
        {"bad lines and comments", "; hello\n[\n=1\n", "no [section] or key=value line"},
    };
    for (const Case& c : cases) {
        IniFile ini;
        // An old key makes the later empty() check show that a damaged parse clears what the
        // document held before.
        ini.writeReal("Old", "K", 1);
        rt::IniParseResult r = ini.parse(c.text);
        EXPECT_TRUE(r.damaged) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        EXPECT_TRUE(ini.empty()) << c.name;
    }
    // Text with nothing but blanks, a byte order mark or comments is empty, not damaged, which
    // sets it apart from the garbage rows above.
    for (const char* blank : {"", "\n\r\n", "\xEF\xBB\xBF", "; only a comment\n# and another\n"}) {
        IniFile ini;
        rt::IniParseResult r = ini.parse(blank);
        EXPECT_FALSE(r.damaged) << r.reason;
        EXPECT_TRUE(r.warnings.empty());
        EXPECT_TRUE(ini.empty());
    }
}

TEST(IniFile, SingleBadLinesAreSkippedAndNamed) {
    const char* text =
        "orphan=1\n"                // 1: before any section
        "[Levels]\n"                // 2
        "L2=1\n"                    // 3
        "this line is garbage\n"    // 4
        "[Broken\n"                 // 5
        "M=\"no closing quote\n"    // 6
        "Q=\"closed\" then more\n"  // 7
        "=1\n"                      // 8
        "L3=1\n";                   // 9
    IniFile ini;
    rt::IniParseResult r = ini.parse(text);
    ASSERT_FALSE(r.damaged) << r.reason;
    // ASSERT, because the loop below indexes the six expected prefixes by the number of warnings.
    ASSERT_EQ(r.warnings.size(), 6u);
    const char* lines[] = {"line 1: ", "line 4: ", "line 5: ", "line 6: ", "line 7: ", "line 8: "};
    for (size_t i = 0; i < r.warnings.size(); ++i) {
        // rfind with position 0 can match just at the start, so a result of 0 means the warning
        // begins with this prefix.
        EXPECT_EQ(r.warnings[i].rfind(lines[i], 0), 0u) << r.warnings[i];
        EXPECT_TRUE(r.warnings[i].ends_with("; skipped")) << r.warnings[i];
    }
    EXPECT_EQ(ini.readReal("Levels", "L2", 0), 1);
    EXPECT_EQ(ini.readReal("Levels", "L3", 0), 1);  // a bad section line does not change the section
    EXPECT_EQ(ini.readText("Levels", "M", "absent"), "absent");
    EXPECT_EQ(ini.readText("Levels", "Q", "absent"), "absent");
}

}  // namespace
