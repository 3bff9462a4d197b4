#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>

// The pseudo-random generator of a Generator run.
class RandomGenerator {
public:
    // How many coming values Peek can see.
    static constexpr unsigned Lookahead = 16;

    RandomGenerator();
    void Seed(std::uint32_t seed);
    // Seeds from the clock in whole seconds, or from the seed a test or the driver fixed.
    void Randomize();
    // The next value, a non-negative integer below 2^31.
    std::int32_t Next();
    // The remainder of Next() divided by n, with the sign of the drawn value: 0 to |n|-1;
    // draw(0) is 0.
    std::int32_t Draw(std::int32_t n);
    // The value Next() will give after `ahead` more values (0: the very next one), drawing
    // nothing: a caller can fetch early what its coming draws will ask for. `ahead` is below
    // Lookahead.
    std::int32_t Peek(unsigned ahead) const { return value(coming_[(next_ + ahead) % Lookahead]); }

private:
    static std::int32_t value(std::uint32_t drawn) { return std::int32_t(drawn >> 1); }
    void fillComing();

    std::mt19937 engine_;
    // The engine's next Lookahead values, a ring whose start is next_.
    std::array<std::uint32_t, Lookahead> coming_;
    unsigned next_ = 0;
};

// A fixed seed for every following Randomize(), or std::nullopt for the clock; gives the seed
// fixed before.
std::optional<std::uint32_t> SetRandomSeedOverride(std::optional<std::uint32_t> seed);
