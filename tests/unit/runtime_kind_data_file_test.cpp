// Broken kind data: one short message naming the kind and the key, never a library's own text.
#include <gtest/gtest.h>

#include "platform/runtime/kind_decl.hpp"

namespace {

// Feeds broken kind data to a registry holding one kind and compares each complaint word for word,
// so wording, key and position all count. Sound data with negative whole numbers must give no
// complaint.
struct Plain : rt::Instance {};

TEST(KindDataFile, BadValuesAreNamedWithTheirKey) {
    struct Case {
        std::string text;
        const char* problem;
    };
    // A bad value inside body is reported under 'body', not 'group'. The cut-off text has six
    // characters, so the error is at column 7.
    const Case cases[] = {
        {R"({"a": {"depth": 1e300}})", "k.json: kind 'a': 'depth' must be a whole number"},
        {R"({"a": {"depth": 99999999999}})", "k.json: kind 'a': 'depth' must be a whole number"},
        {R"({"a": {"body": {"group": 2.5}}})", "k.json: kind 'a': 'body' must be a whole number"},
        {R"({"a": {"sprite": 3}})", "k.json: kind 'a': 'sprite' has a value of the wrong type"},
        {R"({"a": {"mask": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}}",
         "k.json: nested deeper than 32 levels"},
        {R"({"a": )", "k.json: not valid JSON at line 1, column 7"},
    };
    for (const Case& c : cases) {
        // A fresh registry for each case keeps one case's data out of the next.
        rt::Registry r;
        r.kind<Plain>("a", "");
        std::vector<std::string> problems = r.applyKindData(c.text, "k.json");
        ASSERT_EQ(problems.size(), 1u) << c.text.substr(0, 60);
        EXPECT_EQ(problems[0], c.problem);
    }
    rt::Registry r;
    r.kind<Plain>("a", "");
    EXPECT_TRUE(r.applyKindData(R"({"a": {"depth": -5, "body": {"group": -1}}})", "k.json").empty());
}

}  // namespace
