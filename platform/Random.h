#pragma once

#include <cstdint>
#include <optional>
#include <random>

// The pseudo-random generator of a Generator run.
class RandomGenerator {
public:
    void Seed(std::uint32_t seed);
    // Seeds from the clock in whole seconds, or from the seed a test or the driver fixed.
    void Randomize();
    // The next value, a non-negative integer below 2^31.
    std::int32_t Next();
    // The remainder of Next() divided by n, with the sign of the drawn value: 0 to |n|-1;
    // draw(0) is 0.
    std::int32_t Draw(std::int32_t n);

private:
    std::mt19937 engine_;
};

// A fixed seed for every following Randomize(), or std::nullopt for the clock; gives the seed
// fixed before.
std::optional<std::uint32_t> SetRandomSeedOverride(std::optional<std::uint32_t> seed);
