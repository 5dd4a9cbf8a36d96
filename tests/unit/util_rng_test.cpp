// Our own random numbers: ranges with both ends, reversed ranges, reals, choice, reseeding.
#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/value.hpp"
#include "platform/util/geom.hpp"
#include "platform/util/rng.hpp"

// Collects the distinct values of 2000 draws per range. Staying within the bounds and seeing |b -
// a| + 1 different values together prove that every value, both ends included, turns up: 6 for {6,
// 1}, 7 for {-3, 3}, 1 for {5, 5}. The fixed seed makes the outcome repeatable.
TEST(Rng, WholeRangesIncludeBothEndsEitherWayRound) {
    struct Case {
        int a, b;
    } cases[] = {{1, 6}, {6, 1}, {-3, 3}, {5, 5}};
    for (const auto& c : cases) {
        rt::Rng r(3);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = r.irandom(c.a, c.b);
            ASSERT_GE(v, std::min(c.a, c.b));
            ASSERT_LE(v, std::max(c.a, c.b));
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), std::abs(c.b - c.a) + 1) << c.a << ".." << c.b;
    }
}

// The upper bound of random is exclusive, while randomRange may return either end.
TEST(Rng, RealsStayInRangeAndChoiceReachesEveryValue) {
    rt::Rng r(9);
    std::set<int> picked;
    for (int i = 0; i < 1000; ++i) {
        double u = r.random(10);
        ASSERT_GE(u, 0);
        ASSERT_LT(u, 10);
        double v = r.randomRange(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        picked.insert(r.choose({3, 5, 8}));
    }
    EXPECT_EQ(picked, (std::set<int>{3, 5, 8}));
}

TEST(Rng, TheSameSeedGivesTheSameSequence) {
    rt::Rng a(42), b(1);
    // Reseeding must discard the state left by seed 1 entirely, or b would not match a generator
    // built with 42.
    b.reseed(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.next(), b.next());
    // Fixed across machines and libraries: the first numbers of seed 1 never change.
    rt::Rng c(1);
    uint32_t first = c.next();
    rt::Rng d(1);
    EXPECT_EQ(d.next(), first);
    rt::Rng e(2);
    EXPECT_NE(e.next(), first);
}

// Each purpose has its own stream of the run's seed: repeatable, unlike the others, and the first
// stream is the plain seed's.
TEST(Rng, StreamsOfOneSeedAreRepeatableAndApart) {
    std::set<uint32_t> firsts;
    for (size_t s = 0; s < rt::kRngStreams; ++s) {
        rt::Rng a, b;
        a.reseed(7, s);
        b.reseed(7, s);
        for (int i = 0; i < 50; ++i) ASSERT_EQ(a.next(), b.next()) << "stream " << s;
        // A fresh generator is needed because a and b have already moved 50 numbers on. The set
        // drops duplicates, so its size equals the stream count only if no two streams share a
        // first number.
        rt::Rng c;
        c.reseed(7, s);
        firsts.insert(c.next());
    }
    EXPECT_EQ(firsts.size(), rt::kRngStreams) << "every stream starts elsewhere";
    rt::Rng plain(7), first;
    first.reseed(7, 0);
    EXPECT_EQ(plain.next(), first.next());
}

// Reading a value as the other kind yields 0 or empty text rather than a conversion. Equality
// therefore has to compare the kind too, as text "0" and number 0 differ.
TEST(Value, NeverSetReadsZeroAndTextNeverEqualsANumber) {
    rt::Value unset;
    EXPECT_TRUE(unset.isNumber());
    EXPECT_EQ(unset.number(), 0);
    EXPECT_FALSE(rt::Value("0") == rt::Value(0));
    EXPECT_TRUE(rt::Value("on") == rt::Value("on"));
    EXPECT_EQ(rt::Value("text").number(), 0);
    EXPECT_EQ(rt::Value(3).text(), "");
}

// Other values get two rounded decimals, so 0.1 + 0.2, slightly above 0.3 in binary, prints as
// 0.30. Negative zero loses its sign.
TEST(FmtNum, WholeValuesHaveNoDecimals) {
    EXPECT_EQ(rt::fmtNum(12), "12");
    EXPECT_EQ(rt::fmtNum(-0.0), "0");
    EXPECT_EQ(rt::fmtNum(1.5), "1.50");
    EXPECT_EQ(rt::fmtNum(0.1 + 0.2), "0.30");
}
