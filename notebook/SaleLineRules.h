#pragma once

#include <cstdint>

// How one goods line of a trading day is made from the goods item's price. Each raises the
// arithmetic errors of CheckedMath.h instead of producing an infinity or a NaN.

// (1 - log(price + 0.0001) / log(daily target)) x 10, truncated toward zero: about 10 for a
// price of 1, more for cheaper goods, 0 near the daily target and negative beyond it. The
// quantity of a line is draw(limit) + 1.
std::int32_t QuantityLimit(double price, float dailyTarget);

// The price itself for fewer than 5 units, price + 1 / price from 5 units on; either rounded
// down to a multiple of 0.5.
double UnitPrice(double price, std::int32_t quantity);

// What a line adds to its day total: unit price x 100 x quantity, truncated to a 32-bit whole
// number of cents, back in roubles.
double WholeCents(double unitPrice, std::int32_t quantity);
