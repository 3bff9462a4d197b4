#pragma once

#include <cstdint>
#include <string_view>

// One line of the notebook: a goods item sold on a trading day.
struct SaleLine {
    std::string_view Name;  // the goods list's own name, valid while the list is
    std::int32_t Quantity;  // at least 1
    double UnitPrice;       // a multiple of 0.5
    double Sum;             // Quantity x UnitPrice
};
