/*
 * Draws pseudo-random numbers through a ring filled ahead of use, so that coming values can be
 * read without being drawn. Seeding and drawing both keep the ring full.
 */
#include "platform/Random.h"

#include <utility>

#include "platform/Clock.h"

namespace {

std::optional<std::uint32_t>& seedOverride() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

}  // namespace

std::optional<std::uint32_t> SetRandomSeedOverride(std::optional<std::uint32_t> seed) {
    return std::exchange(seedOverride(), seed);
}

RandomGenerator::RandomGenerator() {
    fillComing();
}

void RandomGenerator::fillComing() {
    for (std::uint32_t& value : coming_)
        value = engine_();
    next_ = 0;
}

void RandomGenerator::Seed(std::uint32_t seed) {
    engine_.seed(seed);
    // The ring still holds values of the old seed and has to be replaced.
    fillComing();
}

void RandomGenerator::Randomize() {
    if (seedOverride()) {
        Seed(*seedOverride());
    } else {
        Seed(static_cast<std::uint32_t>(ClockSeconds()));
    }
}

std::int32_t RandomGenerator::Next() {
    const std::uint32_t drawn = coming_[next_];
    // The freed slot takes the value 16 draws ahead, and `next_` then wraps from 15 to 0.
    coming_[next_] = engine_();
    next_ = (next_ + 1) % Lookahead;
    return value(drawn);
}

std::int32_t RandomGenerator::Draw(std::int32_t n) {
    // Drawn before the zero check, so `Draw(0)` still uses up a value.
    std::int32_t x = Next();
    if (n == 0) return 0;
    return x % n;
}
