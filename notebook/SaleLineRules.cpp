#include "notebook/SaleLineRules.h"

#include <cmath>

#include "platform/CheckedMath.h"

std::int32_t QuantityLimit(double price, float dailyTarget) {
    const double ratio = CheckedDivide(CheckedLn(price + 0.0001), CheckedLn(dailyTarget));
    return CheckedTrunc((1 - ratio) * 10);
}

double UnitPrice(double price, std::int32_t quantity) {
    const double unitPrice = quantity < 5 ? price : CheckedResult(price + CheckedDivide(1, price));
    return std::trunc(CheckedResult(unitPrice * 2)) * 0.5;
}

double WholeCents(double unitPrice, std::int32_t quantity) {
    return CheckedTrunc(CheckedResult(unitPrice * 100 * quantity)) * 0.01;
}
