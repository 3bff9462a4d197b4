#pragma once

#include <array>
#include <cstdint>
#include <string>

// The goods list: a name and a unit price per goods item, in two parallel fixed tables.
// Names are byte strings as the source gave them (UTF-8 or Windows-1251).
struct Goods {
    static constexpr int Capacity = 10000;

    std::int32_t Count = 0;
    std::array<std::string, Capacity> Names;
    std::array<double, Capacity> Prices{};
};

// The one goods list of the program, filled in place by the imports and read by the Generator.
extern Goods goods;
