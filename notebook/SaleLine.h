#pragma once

#include <cstdint>
#include <string>

// One line of the notebook: a goods item sold on a trading day.
struct SaleLine {
    std::string Name;
    std::int32_t Quantity;  // at least 1
    double UnitPrice;       // a multiple of 0.5
    double Sum;             // Quantity x UnitPrice
};
