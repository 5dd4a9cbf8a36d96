#include <gtest/gtest.h>

#include <string>

#include "platform/ini/ini_file.hpp"

namespace {

using rt::IniFile;

// A value read bare keeps what a "\r\n" line end and the trimming leave of it; written back, it must
// read the same again, so such a value is written quoted.
TEST(IniFileEdges, BareValuesReadBackTheSameAfterASave) {
    struct Case {
        const char* line;  // as found in a hand-edited file
        const char* value;
    };
    const Case cases[] = {{"k=lone cr\r\r\n", "lone cr\r"},
                          {"k=mid\rcr\n", "mid\rcr"},
                          {"k=\r\r\n", "\r"},
                          {"k=\"odd\" tail\n", nullptr},  // not a closed quote: skipped
                          {"k=plain\r\n", "plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        IniFile first;
        first.parse(std::string("[S]\n") + c.line);
        if (!c.value) {
            EXPECT_EQ(first.readText("S", "k", "<absent>"), "<absent>");
            continue;
        }
        ASSERT_EQ(first.readText("S", "k", "<absent>"), c.value);
        IniFile second;
        ASSERT_FALSE(second.parse(first.serialise()).damaged);
        EXPECT_EQ(second.readText("S", "k", "<absent>"), c.value);
        IniFile third;
        third.parse(second.serialise());
        EXPECT_EQ(third.serialise(), second.serialise());
    }
}

TEST(IniFileEdges, WrittenTextsEndingInACarriageReturnSurvive) {
    IniFile ini;
    ini.writeText("S", "a", "ends\r");
    ini.writeText("S", "b", "\r");
    IniFile back;
    back.parse(ini.serialise());
    EXPECT_EQ(back.readText("S", "a", ""), "ends\r");
    EXPECT_EQ(back.readText("S", "b", ""), "\r");
}

// Many sections and many keys in one: every one reads back, in file order, and a repeated key keeps
// its last value in its first place. (A quadratic parse took tens of seconds here.)
TEST(IniFileEdges, LargeFilesParseWhole) {
    std::string text;
    for (int i = 0; i < 100'000; ++i) text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[Wide]\n";
    for (int i = 0; i < 100'000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    text += "k7=last\n";
    IniFile ini;
    ASSERT_FALSE(ini.parse(text).damaged);
    EXPECT_EQ(ini.readReal("S0", "k", -1), 0);
    EXPECT_EQ(ini.readReal("S99999", "k", -1), 99999);
    EXPECT_EQ(ini.readReal("Wide", "k99999", -1), 99999);
    EXPECT_EQ(ini.readText("Wide", "k7", ""), "last");
    const std::string out = ini.serialise();
    EXPECT_EQ(out.find("[S0]\nk=0\n\n[S1]\nk=1\n"), 0u);
    EXPECT_NE(out.find("k6=6\nk7=last\nk8=8\n"), std::string::npos);
}

}  // namespace
