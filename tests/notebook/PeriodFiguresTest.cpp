/*
 * Checks the figures that ComputePeriodFigures derives from a pair of dates: the day count, the
 * first and last month, and the page count. One table runs ordinary, year-crossing and reversed
 * periods through it, and a second test turns page numbers back into months.
 */
#include "notebook/PeriodFigures.h"

#include <gtest/gtest.h>

namespace {

struct PeriodCase {
    const char* name;
    TDateTime begDate;
    TDateTime endDate;
    // Whole days between the two dates plus one: 10 March 14:00 to 20 March 00:00 is about 9.42
    // days and counts as 10, and equal dates count as 1.
    std::int32_t dayCount;
    std::uint16_t firstMonth;
    std::uint16_t lastMonth;
    // Last month minus first month plus one, with the years left out: March 2004 to April 2005
    // gives 4 - 3 + 1 = 2, November to February gives 2 - 11 + 1 = -8.
    std::int32_t pageCount;
};

TEST(PeriodFiguresTest, FiguresOfPeriods) {
    const PeriodCase cases[] = {
        {"default period, common year", StartOfAYear(2005),
         EncodeDateTime(2005, 9, 22, 23, 59, 59, 999), 265, 1, 9, 9},
        {"default period, leap year", StartOfAYear(2004),
         EncodeDateTime(2004, 9, 22, 23, 59, 59, 999), 266, 1, 9, 9},
        {"begin at 14:00, end at 00:00", EncodeDateTime(2005, 3, 10, 14, 0, 0, 0),
         EncodeDate(2005, 3, 20), 10, 3, 3, 1},
        {"one month", StartOfAMonth(2005, 3), EndOfAMonth(2005, 3), 31, 3, 3, 1},
        {"one day", EncodeDate(2005, 6, 1), EncodeDate(2005, 6, 1), 1, 6, 6, 1},
        {"across a year end, months ascending", EncodeDate(2004, 3, 15),
         EncodeDateTime(2005, 4, 20, 23, 59, 59, 999), 402, 3, 4, 2},
        {"across a year end, months descending", EncodeDate(2004, 11, 1), EndOfAMonth(2005, 2), 120,
         11, 2, -8},
        {"end a month before begin", EncodeDate(2005, 12, 1), EncodeDate(2005, 11, 1), -29, 12, 11,
         0},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodFigures figures = ComputePeriodFigures(c.begDate, c.endDate);
        EXPECT_EQ(figures.DayCount, c.dayCount);
        EXPECT_EQ(figures.FirstMonth, c.firstMonth);
        EXPECT_EQ(figures.LastMonth, c.lastMonth);
        EXPECT_EQ(figures.PageCount, c.pageCount);
    }
}

TEST(PeriodFiguresTest, PagesFollowTheMonthsFromTheFirst) {
    const PeriodFigures figures =
        ComputePeriodFigures(EncodeDate(2004, 3, 15), EncodeDate(2005, 4, 20));
    EXPECT_EQ(figures.MonthOfPage(1), 3);
    EXPECT_EQ(figures.MonthOfPage(2), 4);
}

}  // namespace
