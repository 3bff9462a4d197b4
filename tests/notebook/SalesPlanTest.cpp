/*
 * Tests how MakeSalesPlan turns a period, a sum and a share of trading days into a daily target
 * and a table of drawn days, and how PageDays splits that table by month. The fixture supplies the
 * generator and the seed and clock guards, and its Plan helper passes the texts on with Russian
 * number settings. Tests of the draw repeat it for several seeds, since the counts, the target and
 * the order of the days must hold whichever days come up. The others cover seeding from the clock,
 * the error for each bad input, and a completely full table.
 */
#include "notebook/SalesPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "notebook/PeriodFigures.h"
#include "platform/Clock.h"
#include "platform/Exception.h"
#include "tests/support/SeamGuards.h"

namespace {

constexpr std::array<std::uint32_t, 5> Seeds = {1, 2, 3, 42, 20050922};

class SalesPlanTest : public ::testing::Test {
protected:
    SalesPlan Plan(TDateTime begDate, TDateTime endDate, std::string_view sumText,
                   std::string_view shareText) {
        return MakeSalesPlan(begDate, endDate, sumText, shareText, FormatSettings::Russian(),
                             random_);
    }

    RandomGenerator random_;
    // No seed and no test clock are given here; a test that needs one sets it before it calls
    // Plan, because the plan is drawn during that call.
    SeedGuard seed_{std::nullopt};
    ClockGuard clock_{nullptr};
};

// What holds for the trading days of every plan, whatever the seed: distinct, ascending, among
// the first day-count days of the period with BegDate's time of day, each with its month.
void ExpectSoundDays(const SalesPlan& plan, TDateTime begDate, TDateTime endDate) {
    const std::int32_t dayCount = ComputePeriodFigures(begDate, endDate).DayCount;
    for (std::int32_t i = 0; i < plan.Count; ++i) {
        const TradingDay& day = plan.Days[i];
        // Dates count in days, so a whole-number difference means that the day kept the time of
        // day of begDate.
        const double offset = day.Date - begDate;
        EXPECT_EQ(offset, std::trunc(offset)) << "day " << i << " lost the time of day";
        EXPECT_GE(offset, 0) << "day " << i;
        // The last allowed offset is dayCount - 1: a period of 10 days has offsets 0 to 9.
        EXPECT_LT(offset, dayCount) << "day " << i;
        EXPECT_EQ(day.Month, DecodeDate(day.Date).month) << "day " << i;
        if (i > 0) {
            // Strictly less, so that a day drawn twice fails as well as a day out of order.
            EXPECT_LT(plan.Days[i - 1].Date, day.Date) << "day " << i;
        }
    }
}

struct PlanCase {
    const char* name;
    TDateTime begDate;
    TDateTime endDate;
    const char* shareText;
    // The day count times the share, with a fraction rounded up: 402 * 0.6 = 241.2 gives 242.
    std::int32_t tradingDays;
    // The sum divided by the unrounded product of day count and share: 20000 / 241.2 = 82.9187,
    // whereas dividing by the 242 trading days would give 82.6446.
    double dailyTarget;  // as shown with six significant digits
    // Half a unit of the last digit shown: 0.0005 for 125.786, 0.005 for 1075.27. The 2000 must
    // match exactly.
    double shownPrecision;
};

TEST_F(SalesPlanTest, FiguresOfPeriods) {
    const PlanCase cases[] = {
        {"default period, common year", StartOfAYear(2005),
         EncodeDateTime(2005, 9, 22, 23, 59, 59, 999), "0,6", 159, 125.786, 0.0005},
        {"default period, leap year", StartOfAYear(2004),
         EncodeDateTime(2004, 9, 22, 23, 59, 59, 999), "0,6", 160, 125.313, 0.0005},
        {"31-day month", StartOfAMonth(2005, 3), EndOfAMonth(2005, 3), "0,6", 19, 1075.27, 0.005},
        {"30-day month", StartOfAMonth(2005, 4), EndOfAMonth(2005, 4), "0,6", 18, 1111.11, 0.005},
        {"31-day month, share 1", StartOfAMonth(2005, 3), EndOfAMonth(2005, 3), "1", 31, 645.161,
         0.0005},
        {"begin at 14:00, end at 00:00, share 1", EncodeDateTime(2005, 3, 10, 14, 0, 0, 0),
         EncodeDate(2005, 3, 20), "1", 10, 2000, 0},
        {"across a year end", EncodeDate(2004, 3, 15), EncodeDateTime(2005, 4, 20, 23, 59, 59, 999),
         "0,6", 242, 82.9187, 0.00005},
    };
    for (const PlanCase& c : cases) {
        for (std::uint32_t seed : Seeds) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            SetRandomSeedOverride(seed);
            const SalesPlan plan = Plan(c.begDate, c.endDate, "20000", c.shareText);
            EXPECT_EQ(plan.Count, c.tradingDays);
            EXPECT_NEAR(plan.DailyTarget, c.dailyTarget, c.shownPrecision);
            ExpectSoundDays(plan, c.begDate, c.endDate);
        }
    }
}

TEST_F(SalesPlanTest, ShareOfOneTradesEveryDayKeepingTheTimeOfDay) {
    const TDateTime begDate = EncodeDateTime(2005, 3, 10, 14, 0, 0, 0);
    for (std::uint32_t seed : Seeds) {
        SCOPED_TRACE(seed);
        SetRandomSeedOverride(seed);
        const SalesPlan plan = Plan(begDate, EncodeDate(2005, 3, 20), "20000", "1");
        // The loop below expects day i at offset i, which holds only when all 10 days are in the
        // table, so a wrong count stops the test.
        ASSERT_EQ(plan.Count, 10);
        for (std::int32_t i = 0; i < plan.Count; ++i) {
            EXPECT_EQ(plan.Days[i].Date, begDate + i);
            const TimeParts time = DecodeTime(plan.Days[i].Date);
            EXPECT_EQ(time.hour, 14);
            EXPECT_EQ(time.minute, 0);
            EXPECT_EQ(time.second, 0);
            EXPECT_EQ(time.msec, 0);
        }
    }
}

// With no seed override set, the draw depends on the clock, and two moments within the same second
// must give the same days.
TEST_F(SalesPlanTest, RunsWithinOneSecondDrawTheSameDays) {
    const TDateTime second = EncodeDateTime(2005, 9, 22, 12, 30, 15, 0);
    const auto planAt = [this](TDateTime now) {
        // The moment is captured by value because the clock function is still in use after this
        // call's parameter is gone.
        SetClockForTesting([now] { return now; });
        return Plan(StartOfAYear(2005), EncodeDateTime(2005, 9, 22, 23, 59, 59, 999), "20000",
                    "0,6");
    };
    const SalesPlan first = planAt(second + 100 / MSecsPerDay);
    // Moves the generator to an unrelated state between the runs; the second plan matches only if
    // planning seeds the generator anew.
    random_.Seed(7);
    random_.Next();
    const SalesPlan again = planAt(second + 900 / MSecsPerDay);
    ASSERT_EQ(first.Count, again.Count);
    for (std::int32_t i = 0; i < first.Count; ++i) {
        EXPECT_EQ(first.Days[i].Date, again.Days[i].Date) << "day " << i;
    }
}

TEST_F(SalesPlanTest, PagesShareTheirMonthAcrossYears) {
    const TDateTime begDate = EncodeDate(2004, 3, 15);
    const TDateTime endDate = EncodeDate(2005, 4, 20);
    for (std::uint32_t seed : Seeds) {
        SCOPED_TRACE(seed);
        SetRandomSeedOverride(seed);
        const SalesPlan plan = Plan(begDate, endDate, "20000", "0,6");
        std::int32_t listed = 0;
        // The period runs from March 2004 to April 2005 and so touches all twelve months. March
        // and April occur in both years and share a page, where the days of 2004 must come before
        // those of 2005.
        for (std::uint16_t month = 1; month <= 12; ++month) {
            const std::vector<TradingDay> page = PageDays(plan, month);
            for (std::size_t i = 0; i < page.size(); ++i) {
                EXPECT_EQ(page[i].Month, month);
                if (i > 0) {
                    EXPECT_LT(page[i - 1].Date, page[i].Date);
                }
            }
            listed += static_cast<std::int32_t>(page.size());
        }
        // Each page holds days of its own month alone, so equal totals mean that no day is missing
        // or listed twice.
        EXPECT_EQ(listed, plan.Count) << "every trading day is on the page of its month";
    }
}

struct FailureCase {
    const char* name;
    TDateTime begDate;
    TDateTime endDate;
    const char* sumText;
    const char* shareText;
    // A reference is enough, since type_info objects live until the program ends.
    const std::type_info& error;
    std::string_view message;
};

TEST_F(SalesPlanTest, FailuresRaiseTheirErrors) {
    const TDateTime march1 = StartOfAMonth(2005, 3);
    const TDateTime march31 = EndOfAMonth(2005, 3);
    // The numbers behind the less obvious cases: 1e39 exceeds the float maximum of about 3.4e38;
    // from 14:00 back to 15:00 the day before is less than a whole day, which makes a day count of
    // 0; share 2 would ask for 62 trading days out of 31; 1000 days at 0,6 ask for 600 and 501
    // days at 1 ask for 501, both above the table's 500.
    const FailureCase cases[] = {
        {"sum is no number", march1, march31, "abc", "0,6", typeid(EConvertError),
         "'abc' is not a valid floating point value"},
        {"share with the wrong separator", march1, march31, "20000", "0.6", typeid(EConvertError),
         "'0.6' is not a valid floating point value"},
        {"share 0", march1, march31, "20000", "0", typeid(EZeroDivide),
         "Floating point division by zero"},
        {"day count 0", EncodeDateTime(2005, 3, 10, 14, 0, 0, 0),
         EncodeDateTime(2005, 3, 9, 15, 0, 0, 0), "20000", "0,6", typeid(EZeroDivide),
         "Floating point division by zero"},
        {"sum beyond single precision", march1, march31, "1e39", "0,6", typeid(EOverflow),
         "Floating point overflow"},
        {"share above 1 would never find its days", march1, march31, "20000", "2",
         typeid(Exception), "Доля торговых дней должна быть не больше 1!"},
        {"trading-day target above the table", StartOfAYear(2004), StartOfAYear(2004) + 999,
         "20000", "0,6", typeid(Exception), "Период не может быть длиннее 500 дней!"},
        {"501 days at share 1", StartOfAYear(2004), StartOfAYear(2004) + 500, "20000", "1",
         typeid(Exception), "Период не может быть длиннее 500 дней!"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Plan(c.begDate, c.endDate, c.sumText, c.shareText);
            // Reached only when Plan returns; it records the failure without throwing, so the
            // handler below does not see it.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(typeid(e), c.error) << typeid(e).name();
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST_F(SalesPlanTest, FillsTheWholeTable) {
    const TDateTime begDate = StartOfAYear(2004);
    // An offset of 499 makes 500 days, and share 1 trades on each of them, which is exactly the
    // capacity. One day more is the failing case in the test above.
    const TDateTime endDate = begDate + 499;
    SetRandomSeedOverride(1);
    const SalesPlan plan = Plan(begDate, endDate, "20000", "1");
    ASSERT_EQ(plan.Count, SalesPlan::Capacity);
    EXPECT_EQ(plan.Days.front().Date, begDate);
    // The last slot of the table is the last trading day only because the table is full.
    EXPECT_EQ(plan.Days.back().Date, endDate);
    ExpectSoundDays(plan, begDate, endDate);
}

}  // namespace
