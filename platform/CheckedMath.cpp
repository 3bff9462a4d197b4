/*
 * Turns an infinite or NaN value into an exception at the step where it arises. The other
 * functions pass through CheckedResult, after first testing arguments that deserve a more exact
 * error, such as a zero divisor.
 */
#include "platform/CheckedMath.h"

#include <cmath>
#include <limits>

#include "platform/Exception.h"

namespace {

[[noreturn]] void zeroDivide() {
    throw EZeroDivide("Floating point division by zero");
}
[[noreturn]] void invalidOp() {
    throw EInvalidOp("Invalid floating point operation");
}
[[noreturn]] void overflow() {
    throw EOverflow("Floating point overflow");
}

}  // namespace

double CheckedResult(double value) {
    if (std::isnan(value)) invalidOp();
    if (std::isinf(value)) overflow();
    return value;
}

double CheckedDivide(double dividend, double divisor) {
    if (divisor == 0) {
        // 0 / 0 has no value and is an invalid operation, while 5 / 0 is a division by zero.
        if (dividend == 0 || std::isnan(dividend)) invalidOp();
        zeroDivide();
    }
    return CheckedResult(dividend / divisor);
}

double CheckedLn(double x) {
    if (std::isnan(x) || x < 0) invalidOp();
    if (x == 0) zeroDivide();
    return CheckedResult(std::log(x));
}

float CheckedToSingle(double value) {
    CheckedResult(value);
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) overflow();
    return static_cast<float>(value);
}

int CheckedTrunc(double value) {
    CheckedResult(value);
    double truncated = std::trunc(value);
    // Tested before the cast, which is undefined out of range: 2147483647.9 truncates to
    // 2147483647 and passes, 2147483648 raises.
    if (truncated > double(std::numeric_limits<int>::max()) ||
        truncated < double(std::numeric_limits<int>::min())) {
        invalidOp();
    }
    return static_cast<int>(truncated);
}
