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

void RandomGenerator::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

void RandomGenerator::Randomize() {
    if (seedOverride()) {
        Seed(*seedOverride());
    } else {
        Seed(static_cast<std::uint32_t>(ClockSeconds()));
    }
}

std::int32_t RandomGenerator::Next() {
    return static_cast<std::int32_t>(engine_() >> 1);
}

std::int32_t RandomGenerator::Draw(std::int32_t n) {
    std::int32_t x = Next();
    if (n == 0) return 0;
    return x % n;
}
