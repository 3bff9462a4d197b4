/*
 * Checks dates kept as a number of days, with the time of day as the fraction: encoding, decoding,
 * ends of months and years, and writing and reading the short date format. The fixed day numbers
 * in the first test anchor the rest, because later tests use EncodeDate and EncodeDateTime to
 * build their inputs and expected values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "tests/support/SeamGuards.h"

namespace {

TEST(DateTime, EncodesDaysSince30December1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_EQ(EncodeDate(2002, 8, 8), 37476);
    EXPECT_EQ(EncodeDate(2026, 3, 1), 46082);
    // 14:09:30.780 is 50970780 of the day's 86400000 milliseconds, about 0.58994.
    EXPECT_NEAR(EncodeTime(14, 9, 30, 780), 0.5899395833, 1e-10);
}

TEST(DateTime, RefusesDaysThatDoNotExist) {
    // Covers a month and a day of zero, a month past 12, year 0, and days past the month's end;
    // 2005 is not a leap year, and even in 2004 February ends at 29.
    const int bad[][3] = {{2005, 2, 29}, {2004, 2, 30}, {2005, 13, 1}, {2005, 0, 1},
                          {2005, 4, 31}, {0, 1, 1},     {2005, 1, 0}};
    for (const auto& d : bad) {
        SCOPED_TRACE(testing::Message() << d[0] << "-" << d[1] << "-" << d[2]);
        try {
            EncodeDate(d[0], d[1], d[2]);
            FAIL() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "Invalid argument to date encode");
        }
    }
    EXPECT_NO_THROW(EncodeDate(2004, 2, 29));
}

TEST(DateTime, DecodeReversesEncodeAcrossYears) {
    for (int year : {1900, 1999, 2000, 2004, 2005, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            int last = DaysInAMonth(year, month);
            for (int day : {1, last}) {
                // The added 0.75 is 18:00 on the same day: the fraction must not round the date up
                // to the next day.
                DateParts parts = DecodeDate(EncodeDate(year, month, day) + 0.75);
                EXPECT_EQ(parts.year, year);
                EXPECT_EQ(parts.month, month);
                EXPECT_EQ(parts.day, day);
            }
        }
    }
    // The last millisecond of a day is the hardest to bring back, as a small error in the fraction
    // would lose it or carry into the next day.
    TimeParts t = DecodeTime(EncodeDateTime(2005, 9, 22, 23, 59, 59, 999));
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 59);
    EXPECT_EQ(t.msec, 999);
}

TEST(DateTime, YearAndMonthEnds) {
    EXPECT_EQ(DaysInAMonth(2004, 2), 29);
    EXPECT_EQ(DaysInAMonth(2005, 2), 28);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(DaysInAMonth(1900, 2), 28);
    EXPECT_EQ(DaysInAMonth(2000, 2), 29);
    // The year's end is its last millisecond, not the next midnight, hence 365 days less one
    // millisecond.
    EXPECT_NEAR(EndOfAYear(2005) - StartOfAYear(2005), 365 - 1.0 / MSecsPerDay, 1e-9);
    EXPECT_EQ(EndOfAMonth(2005, 2), EncodeDateTime(2005, 2, 28, 23, 59, 59, 999));
    // The default period: 1 January to 31 December minus 100 days is 22 September.
    for (int year : {2005, 2004}) {
        // Counting back 100 days from December never reaches February, so the leap year 2004 gives
        // the same day as 2005.
        DateParts end = DecodeDate(EndOfAYear(year) - 100.0);
        EXPECT_EQ(end.month, 9);
        EXPECT_EQ(end.day, 22);
    }
}

TEST(DateTime, DateToStrUsesTheShortDateFormat) {
    TDateTime value = EncodeDateTime(2005, 1, 2, 14, 0, 0, 0);
    EXPECT_EQ(DateToStr(value, FormatSettings{',', "dd.MM.yyyy"}), "02.01.2005");
    EXPECT_EQ(DateToStr(value, FormatSettings{'.', "M/d/yy"}), "1/2/05");
}

TEST(Clock, TestsSetToday) {
    {
        // With the time fixed at 07:08:09, Date must drop the fraction of the day and Now must
        // keep it.
        ClockGuard clock([] { return EncodeDateTime(2024, 5, 6, 7, 8, 9, 0); });
        EXPECT_EQ(Date(), EncodeDate(2024, 5, 6));
        EXPECT_EQ(Now(), EncodeDateTime(2024, 5, 6, 7, 8, 9, 0));
    }
    EXPECT_GT(Date(), EncodeDate(2020, 1, 1));
}

TEST(ParseShortDate, ReadsTheLocalesShortDateFormat) {
    const FormatSettings russian = FormatSettings::Russian();
    EXPECT_EQ(ParseShortDate("29.02.2024", russian), EncodeDate(2024, 2, 29));
    // A day that does not exist, or text in another layout, gives an empty optional, not an
    // exception.
    EXPECT_EQ(ParseShortDate("29.02.2023", russian), std::nullopt);
    EXPECT_EQ(ParseShortDate("2024-02-29", russian), std::nullopt);
    FormatSettings american;
    american.ShortDateFormat = "M/d/yy";
    // A two-digit year gets its century, 26 becoming 2026 and 75 becoming 1975, while four digits
    // are taken as they stand even under "yy".
    EXPECT_EQ(ParseShortDate("3/7/26", american), EncodeDate(2026, 3, 7));
    EXPECT_EQ(ParseShortDate("3/7/1999", american), EncodeDate(1999, 3, 7));
    EXPECT_EQ(ParseShortDate("3/7/75", american), EncodeDate(1975, 3, 7));
}

}  // namespace
