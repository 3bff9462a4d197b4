#include "notebook/SaleLineRules.h"

#include <cmath>

#include "platform/CheckedMath.h"

std::int32_t QuantityLimit(double price, float dailyTarget) {
    // The price's logarithm first, so that a run with both a bad price and a bad target
    // always reports the price.
    const double priceLog = CheckedLn(price + 0.0001);
    const double targetLog = CheckedLn(dailyTarget);
    return CheckedTrunc((1 - CheckedDivide(priceLog, targetLog)) * 10);
}

double UnitPrice(double price, std::int32_t quantity) {
    const double unitPrice = quantity < 5 ? price : CheckedResult(price + CheckedDivide(1, price));
    return std::trunc(CheckedResult(unitPrice * 2)) * 0.5;
}

double WholeCents(double unitPrice, std::int32_t quantity) {
    return CheckedTrunc(CheckedResult(unitPrice * 100 * quantity)) * 0.01;
}
