#pragma once

#include <string_view>

// What a goods import did besides filling the list, for the handler to tell the user.
enum class ImportOutcome {
    Complete,       // every item of the source is in the list
    CutAtCapacity,  // the source held more items than the list takes: the first Capacity are in
};

// What the user is told of a list cut at its capacity.
inline constexpr std::string_view CapacityCutMessage =
    "Файл содержит больше 10000 товаров: загружены первые 10000.";
