// Kind names: every name the game uses in code is bound once at start-up; a name that is neither
// registered nor listed as still to come stops the start, and a touch entry for a kind still to come
// waits instead of failing.
#include <gtest/gtest.h>

#include "platform/runtime/kind_decl.hpp"

namespace {

struct Plain : rt::Instance {
    void hit(rt::Instance&) {}
};

struct Case {
    const char* what;
    std::vector<std::string_view> named, toCome;
    const char* touchOther;  // nullptr: no touch entry
    std::vector<std::string> problems;
    size_t dormant;
};

TEST(KindNames, StartUpChecksEveryNameOnce) {
    const Case cases[] = {
        {"all registered", {"a", "fam"}, {}, "fam", {}, 0},
        {"a misspelt name in code",
         {"a", "fma"},
         {},
         nullptr,
         {"kind 'fma' is named in code but neither registered nor listed as still to come"},
         0},
        {"a touch for a kind still to come waits", {"a"}, {"later"}, "later", {}, 1},
        {"a touch for an unknown kind",
         {"a"},
         {},
         "nobody",
         {"kind 'a' has a touch entry for an unknown kind 'nobody'"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::Registry r;
        r.family<rt::Instance>("fam");
        auto k = r.kind<Plain>("a", "fam");
        if (c.touchOther) k.touch(c.touchOther, &Plain::hit);
        r.nameKinds(c.named, c.toCome);
        EXPECT_EQ(r.finalize(), c.problems);
        EXPECT_EQ(r.dormantTouches().size(), c.dormant);
    }
}

TEST(KindNames, SlotsBindToTheRegisteredKindsAndKindsToComeToNone) {
    rt::Registry r;
    r.kind<Plain>("b");
    r.kind<Plain>("a");
    r.nameKinds({"a", "b"}, {"later"});
    ASSERT_TRUE(r.finalize().empty());
    EXPECT_EQ(r.named(0), r.find("a"));
    EXPECT_EQ(r.named(1), r.find("b"));
    EXPECT_EQ(r.named(2), rt::kNoKind) << "a kind still to come binds to no kind";
    EXPECT_EQ(r.named(3), rt::kNoKind) << "past the list";
    EXPECT_TRUE(r.toCome("later"));
    EXPECT_FALSE(r.toCome("a"));
}

}  // namespace
