/*
 * Checks that arithmetic which would give an infinity, a NaN or an out-of-range number raises an
 * EMathError instead, and that ordinary arguments come back with their plain results. A table
 * pairs each faulting call with the exact message it must raise, and one loop runs the whole
 * table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/CheckedMath.h"
#include "platform/Exception.h"

namespace {

struct FaultCase {
    const char* name;
    std::function<void()> run;
    const char* message;
};

TEST(CheckedMath, FaultsRaiseTheClassLibraryErrors) {
    const double inf = std::numeric_limits<double>::infinity();
    // 1e308 / 1e-10 would be 1e318, past the largest double (about 1.8e308); 1e39 is past the
    // largest float (about 3.4e38) and 3e9 past 2147483647.
    const FaultCase cases[] = {
        {"x/0", [] { CheckedDivide(1, 0); }, "Floating point division by zero"},
        {"-x/0", [] { CheckedDivide(-1, 0); }, "Floating point division by zero"},
        {"0/0", [] { CheckedDivide(0, 0); }, "Invalid floating point operation"},
        {"ln 0", [] { CheckedLn(0); }, "Floating point division by zero"},
        {"ln -1", [] { CheckedLn(-1); }, "Invalid floating point operation"},
        {"overflowing quotient", [] { CheckedDivide(1e308, 1e-10); }, "Floating point overflow"},
        {"infinite result", [inf] { CheckedResult(inf); }, "Floating point overflow"},
        {"NaN result", [] { CheckedResult(std::nan("")); }, "Invalid floating point operation"},
        {"single overflow", [] { CheckedToSingle(1e39); }, "Floating point overflow"},
        {"trunc out of range", [] { CheckedTrunc(3e9); }, "Invalid floating point operation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            // Unlike FAIL, ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(CheckedMath, SoundArgumentsGiveTheirResults) {
    // The float 18.6f is not the double 18.6, and EXPECT_EQ is exact, so the expected value must
    // divide by the widened float.
    EXPECT_EQ(CheckedDivide(20000, 18.6f), 20000 / double(18.6f));
    EXPECT_DOUBLE_EQ(CheckedLn(std::exp(2.0)), 2.0);
    EXPECT_EQ(CheckedToSingle(0.6), 0.6f);
    // Truncation goes toward zero; rounding down would give -3.
    EXPECT_EQ(CheckedTrunc(-2.9), -2);
    EXPECT_EQ(CheckedTrunc(11.99), 11);
}

}  // namespace
