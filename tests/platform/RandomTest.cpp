#include <gtest/gtest.h>

#include <set>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "tests/support/SeamGuards.h"

namespace {

TEST(Random, DrawIsTheRemainderWithTheSignOfTheDrawnValue) {
    RandomGenerator generator;
    generator.Seed(7);
    std::set<int> positive, negative;
    for (int i = 0; i < 2000; ++i) {
        int p = generator.Draw(5);
        int n = generator.Draw(-3);
        ASSERT_GE(p, 0);
        ASSERT_LT(p, 5);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        positive.insert(p);
        negative.insert(n);
        ASSERT_EQ(generator.Draw(0), 0);
        ASSERT_GE(generator.Next(), 0);
    }
    EXPECT_EQ(positive.size(), 5u);
    EXPECT_EQ(negative.size(), 3u);
}

TEST(Random, SameSecondSameSequenceAndTheOverrideWins) {
    ClockGuard clock([] { return 45000.25; });
    RandomGenerator a, b;
    a.Randomize();
    b.Randomize();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Next(), b.Next());

    SeedGuard seed(99);
    RandomGenerator c, d;
    c.Randomize();
    d.Seed(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(c.Next(), d.Next());
}

}  // namespace
