/*
 * Runs GeneratorRefusal over a table of periods and trading-day shares and compares the refusal
 * text, or its absence, with what each row expects. The last rows break two rules at once and so
 * fix which one speaks: length and reversal come before the calendar year, and the year before the
 * share. Shares are read with Russian settings, so their decimal separator is a comma.
 */
#include "notebook/GeneratorRefusal.h"

#include <gtest/gtest.h>

namespace {

struct RefusalCase {
    const char* name;
    TDateTime begDate;
    TDateTime endDate;
    const char* shareText;
    // Nothing here means that the run must be let through.
    std::optional<std::string_view> message;
};

TEST(GeneratorRefusalTest, RefusesOnlyWhatTheRunCannotDo) {
    constexpr std::string_view tooLong = "Период не может быть длиннее 500 дней!";
    constexpr std::string_view reversed =
        "Дата окончания периода не может быть раньше даты начала!";
    constexpr std::string_view acrossYears =
        "Период должен лежать в пределах одного календарного года!";
    constexpr std::string_view shareAboveOne = "Доля торговых дней должна быть не больше 1!";
    const TDateTime jan1 = StartOfAYear(2005);
    // Both end days count: jan1 + 499 is a period of 500 days, within the length limit and refused
    // only for reaching 2006, while jan1 + 500 makes 501 and is too long. Reversal goes by
    // calendar day, so an end at midnight passes with a start at 14:00 of the same day. A share
    // that cannot be read, such as "1.5" or "abc", brings no refusal.
    const RefusalCase cases[] = {
        {"default period", jan1, EncodeDateTime(2005, 9, 22, 23, 59, 59, 999), "0,6", std::nullopt},
        {"a whole leap year", StartOfAYear(2024), EndOfAYear(2024), "1", std::nullopt},
        {"one day", EncodeDate(2026, 3, 10), EncodeDateTime(2026, 3, 10, 23, 59, 59, 999), "0,6",
         std::nullopt},
        {"500 days", jan1, jan1 + 499, "0,6", acrossYears},
        {"501 days", jan1, jan1 + 500, "0,6", tooLong},
        {"share of 1", jan1, EndOfAMonth(2005, 1), "1", std::nullopt},
        {"share above 1", jan1, EndOfAMonth(2005, 1), "1,5", shareAboveOne},
        {"share just above 1", jan1, EndOfAMonth(2005, 1), "1,0001", shareAboveOne},
        {"share with the wrong separator", jan1, EndOfAMonth(2005, 1), "1.5", std::nullopt},
        {"share that is no number", jan1, EndOfAMonth(2005, 1), "abc", std::nullopt},
        {"last day before the first", EncodeDate(2026, 3, 20),
         EncodeDateTime(2026, 3, 10, 23, 59, 59, 999), "0,6", reversed},
        {"last day just before the first", EncodeDate(2026, 3, 20), EncodeDate(2026, 3, 19), "0,6",
         reversed},
        {"the same day, its end earlier in the day", EncodeDateTime(2026, 3, 10, 14, 0, 0, 0),
         EncodeDate(2026, 3, 10), "0,6", std::nullopt},
        {"across a year end, months ascending", EncodeDate(2004, 3, 15), EncodeDate(2005, 4, 20),
         "0,6", acrossYears},
        {"across a year end, months descending", EncodeDate(2025, 11, 1), EndOfAMonth(2026, 2),
         "0,6", acrossYears},
        {"across a year end, the same month", EncodeDate(2025, 12, 1), EndOfAMonth(2026, 12), "0,6",
         acrossYears},
        {"New Year's Eve to New Year's Day", EndOfAYear(2025) - 0.5, StartOfAYear(2026), "0,6",
         acrossYears},
        {"too long and share above 1: the length first", jan1, jan1 + 600, "2", tooLong},
        {"reversed across a year end and share above 1: the reversal first",
         EncodeDate(2026, 1, 10), EncodeDate(2025, 12, 20), "2", reversed},
        {"across a year end and share above 1: the years first", EncodeDate(2004, 12, 1),
         EndOfAMonth(2005, 1), "2", acrossYears},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> refusal =
            GeneratorRefusal(c.begDate, c.endDate, c.shareText, FormatSettings::Russian());
        if (c.message) {
            // Leaves the test when there is no text, since the next line dereferences the
            // optional.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(*refusal, *c.message);
        } else {
            // The streamed operand is evaluated only on failure, when refusal does hold a text, so
            // an empty optional is not dereferenced.
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        }
    }
}

}  // namespace
