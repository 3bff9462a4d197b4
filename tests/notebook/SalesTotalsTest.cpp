/*
 * Checks that day totals add up to a month and that EndMonth returns that sum, adds it to the
 * period and starts again from 0.
 */
#include "notebook/SalesTotals.h"

#include <gtest/gtest.h>

namespace {

DaySales DayOf(double total) {
    DaySales day;
    day.Total = total;
    return day;
}

TEST(SalesTotalsTest, DaysAddUpToMonthsAndMonthsToThePeriod) {
    SalesTotals totals;
    for (double total : {0.1, 0.2, 0.3})
        totals.AddDay(DayOf(total));
    // Grouped in the order of adding, since the comparison is exact and 0.1 + (0.2 + 0.3) differs
    // in the last bit.
    EXPECT_EQ(totals.MonthTotal(), (0.1 + 0.2) + 0.3);
    EXPECT_EQ(totals.EndMonth(), (0.1 + 0.2) + 0.3);
    EXPECT_EQ(totals.MonthTotal(), 0);

    EXPECT_EQ(totals.EndMonth(), 0) << "a page without trading days";

    totals.AddDay(DayOf(1075.5));
    totals.AddDay(DayOf(0));
    EXPECT_EQ(totals.EndMonth(), 1075.5);
    EXPECT_EQ(totals.PeriodTotal(), ((0.1 + 0.2) + 0.3) + 1075.5);
}

}  // namespace
