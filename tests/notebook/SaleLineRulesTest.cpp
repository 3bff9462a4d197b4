/*
 * Pins down the arithmetic of a sale line: how many units a price allows at a given daily target,
 * what a unit costs at a given quantity, and how the line sum is held in cents. The limits are
 * checked against the target of a real plan for a 31-day month, and the remaining tests cover
 * rounding and the exact errors raised for inputs that have no result.
 */
#include "notebook/SaleLineRules.h"

#include <gtest/gtest.h>

#include "notebook/SalesPlan.h"
#include "platform/Exception.h"
#include "tests/notebook/FaultCase.h"
#include "tests/support/SeamGuards.h"

namespace {

// The daily target of a 31-day month at "20000" and "0,6", about 1075.27.
float DailyTargetOf31DayMonth() {
    SeedGuard seed(1);
    RandomGenerator random;
    const SalesPlan plan = MakeSalesPlan(StartOfAMonth(2005, 3), EndOfAMonth(2005, 3), "20000",
                                         "0,6", FormatSettings::Russian(), random);
    return plan.DailyTarget;
}

struct QuantityCase {
    double price;
    std::int32_t limit;
    double unitPriceBelow5;
    double unitPriceFrom5;
};

TEST(SaleLineRulesTest, QuantitiesAndUnitPricesAtTheTargetOfA31DayMonth) {
    const float dailyTarget = DailyTargetOf31DayMonth();
    // The limits in the table belong to this target, 20000 / (31 * 0.6), so a wrong one ends the
    // test here.
    ASSERT_NEAR(dailyTarget, 1075.27, 0.005);
    const QuantityCase cases[] = {
        {0.3, 11, 0, 3.5},          {1.3, 9, 1.0, 2.0},     {10, 6, 10.0, 10.0},
        {99.9, 3, 99.5, 99.5},      {100, 3, 100.0, 100.0}, {1000, 0, 1000.0, 1000.0},
        {5000, -2, 5000.0, 5000.0},
    };
    for (const QuantityCase& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(QuantityLimit(c.price, dailyTarget), c.limit);
        // Quantities 4 and 5 sit on either side of the step in the unit price: a price of 0.3
        // costs 0 up to four units and 3.5 from five.
        for (std::int32_t quantity : {1, 4})
            EXPECT_EQ(UnitPrice(c.price, quantity), c.unitPriceBelow5);
        for (std::int32_t quantity : {5, 11})
            EXPECT_EQ(UnitPrice(c.price, quantity), c.unitPriceFrom5);
    }
}

TEST(SaleLineRulesTest, UnitPriceRoundsTowardZeroToHalves) {
    const struct {
        // The price is cut to a multiple of 0.5 toward zero, so -1.7 becomes -1.5 and not -2.
        double price;
        double unitPrice;
    } cases[] = {{0.49, 0}, {0.5, 0.5}, {2.99, 2.5}, {-0.3, 0}, {-1.7, -1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(UnitPrice(c.price, 1), c.unitPrice);
    }
}

TEST(SaleLineRulesTest, LineSumInWholeCents) {
    EXPECT_EQ(WholeCents(3.5, 11), 38.5);
    EXPECT_EQ(WholeCents(99.5, 3), 298.5);
    EXPECT_EQ(WholeCents(-1.5, 2), -3.0);
    // 2147483600 cents still fit below the signed 32-bit maximum of 2147483647; one unit of
    // currency more makes 2147483700.
    EXPECT_EQ(WholeCents(21474836.0, 1), 21474836.0);
    EXPECT_THROW(WholeCents(21474837.0, 1), EInvalidOp) << "beyond 32-bit cents";
}

TEST(SaleLineRulesTest, QuantityLimitFaults) {
    const FaultCase cases[] = {
        {"daily target 1", 10, 1.0f, typeid(EZeroDivide), "Floating point division by zero"},
        {"daily target 0", 10, 0.0f, typeid(EZeroDivide), "Floating point division by zero"},
        {"daily target below 0", 10, -5.0f, typeid(EInvalidOp), "Invalid floating point operation"},
        {"price + 0.0001 is 0", -0.0001, 1075.27f, typeid(EZeroDivide),
         "Floating point division by zero"},
        {"price + 0.0001 below 0", -5, 1075.27f, typeid(EInvalidOp),
         "Invalid floating point operation"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            QuantityLimit(c.price, c.dailyTarget);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            // typeid on the caught reference yields the type actually thrown, so a different
            // subclass of Exception fails here too.
            EXPECT_EQ(typeid(e), c.error);
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(SaleLineRulesTest, PriceZeroFailsOnlyFromFiveUnits) {
    EXPECT_EQ(UnitPrice(0, 4), 0);
    try {
        UnitPrice(0, 5);
        ADD_FAILURE() << "no error";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.Message(), "Floating point division by zero");
    }
}

}  // namespace
