/*
 * Checks which script texts rt::Script::parse accepts, without running a game. Bad numbers and
 * wrong shapes must give an error naming the key or the event, accepted values are read back at
 * the top of their ranges, and extreme nesting must end in an ordinary error.
 */
#include <gtest/gtest.h>

#include "platform/runtime/script.hpp"

namespace {

TEST(ScriptFile, NumbersAreCheckedBeforeTheirCasts) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Events are counted from 1 in the messages. The lower bound of "until" is the event's own
    // "f", so f 5 with until 4 is told "from 5". Numbers given as text, such as a seed of "7", are
    // refused and not converted.
    const Case cases[] = {
        {R"({"events": [{"f": 1, "hold": [1, 2], "until": 1e300}]})",
         "s.json: event 1 \"until\" must be a whole number from 1 to 100000000"},
        {R"({"events": [{"f": 5, "hold": [1, 2], "until": 4}]})",
         "event 1 \"until\" must be a whole number from 5"},
        {R"({"events": [{"f": 1, "finger1": [1, 2], "until": 2.5}]})",
         "event 1 \"until\" must be a whole number"},
        {R"({"events": [{"f": 1e300, "tap": [1, 2]}]})",
         "event 1 \"f\" must be a whole number from 1 to 100000000"},
        {R"({"events": [{"f": 1, "tap": [1e300, 2]}]})", "event 1 'tap' needs [x, y] within +-1000000"},
        {R"({"events": [{"f": 1, "tilt": [0, "a"]}]})", "event 1 'tilt' needs [x, y]"},
        {R"({"frames": 1e300})", "s.json: \"frames\" must be a whole number from 0 to 100000000"},
        {R"({"frames": -1})", "\"frames\" must be a whole number from 0"},
        {R"({"seed": -1})", "s.json: \"seed\" must be a whole number from 0 to 18446744073709551615"},
        {R"({"seed": 1.5})", "\"seed\" must be a whole number"},
        {R"({"seed": "7"})", "\"seed\" must be a whole number"},
        {R"({"events": {"f": 1}})", "s.json: \"events\" must be a list"},
        {R"({"events": [3]})", "s.json: event 1 needs a frame \"f\" of 1 or more"},
        {R"([1])", "s.json: a script is an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(rt::Script::parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

TEST(ScriptFile, TheWholeRangeOfSeedsAndFramesReads) {
    std::string error;
    auto s = rt::Script::parse(R"({"seed": 18446744073709551615, "frames": 100000000,
        "events": [{"f": 3.0, "hold": [1, 2], "until": 100000000}]})",
                               "s.json", error);
    ASSERT_TRUE(s) << error;
    // This is 2^64 - 1, which a double cannot hold exactly, so a seed read through floating point
    // would miss it.
    EXPECT_EQ(*s->seed, 18446744073709551615u);
    EXPECT_EQ(s->frames, 100000000);
    // Written as 3.0 in the text: a number with a zero fraction counts as whole.
    EXPECT_EQ(s->events()[0].frame, 3);
    EXPECT_EQ(s->events()[0].until, 100000000);
}

TEST(ScriptFile, DeepNestingIsRefusedWithoutOverflowingTheStack) {
    // Two million brackets are far more than a recursive reader's stack would stand, so the limit
    // of 32 has to act while the text is being read.
    const std::string deep =
        "{\"events\": " + std::string(1'000'000, '[') + std::string(1'000'000, ']') + "}";
    std::string error;
    EXPECT_FALSE(rt::Script::parse(deep, "s.json", error));
    EXPECT_EQ(error, "s.json: nested deeper than 32 levels");
}

}  // namespace
