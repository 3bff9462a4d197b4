/*
 * Checks the generator's limited draws, its seeding from the clock or from a fixed override, and
 * its view of coming values. A std::mt19937 with the same seed serves as the reference: its
 * outputs, halved, must be the generator's values in order.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "tests/support/SeamGuards.h"

namespace {

TEST(Random, DrawIsTheRemainderWithTheSignOfTheDrawnValue) {
    RandomGenerator generator;
    generator.Seed(7);
    std::set<int> positive, negative;
    // With 2000 draws each possible remainder turns up, and the fixed seed makes the run
    // repeatable. The drawn value is not negative, so a limit of -3 still gives 0 to 2; a limit of
    // 0 gives 0.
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
    // Both generators are seeded at the same fixed time, so their sequences must agree.
    ClockGuard clock([] { return 45000.25; });
    RandomGenerator a, b;
    a.Randomize();
    b.Randomize();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Next(), b.Next());

    // The clock is still fixed here, so a match with seed 99 shows that the override goes first.
    SeedGuard seed(99);
    RandomGenerator c, d;
    c.Randomize();
    d.Seed(99);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(c.Next(), d.Next());
}

TEST(Random, PeekShowsTheComingValuesWithoutChangingTheSequence) {
    // The values are the engine's own, each halved, one a draw, whatever was peeked at.
    std::mt19937 engine(20250101);
    RandomGenerator generator;
    generator.Seed(20250101);
    // Three times the look-ahead distance, so the check goes well past the values visible at the
    // start.
    for (unsigned i = 0; i < 3 * RandomGenerator::Lookahead; ++i) {
        std::vector<int> peeked;
        for (unsigned ahead = 0; ahead < RandomGenerator::Lookahead; ++ahead)
            peeked.push_back(generator.Peek(ahead));
        const int next = generator.Next();
        EXPECT_EQ(next, peeked[0]);
        // The engine gives 32 bits; dropping the lowest leaves 31, which fit a non-negative int.
        EXPECT_EQ(next, int(engine() >> 1));
        // One draw moves each coming value a place nearer, so the last one peeked at is now one
        // position earlier.
        EXPECT_EQ(generator.Peek(RandomGenerator::Lookahead - 2), peeked.back());
    }
    // Seeding again starts the sequence, and what Peek shows of it, afresh; a default
    // generator is the engine's default.
    generator.Seed(20250101);
    const std::mt19937 seeded(20250101);
    std::mt19937 fresh = seeded;
    // Peek counts from 0, so Peek(1) is the second value and the reference must skip one.
    fresh();
    EXPECT_EQ(generator.Peek(1), int(fresh() >> 1));
    fresh = seeded;
    // The peek above used nothing up, so this draw still takes the first value.
    EXPECT_EQ(generator.Draw(1000), int(fresh() >> 1) % 1000);
    std::mt19937 standard;
    EXPECT_EQ(RandomGenerator().Next(), int(standard() >> 1));
}

}  // namespace
