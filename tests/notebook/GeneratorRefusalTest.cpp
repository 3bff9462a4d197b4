/*
 * Checks, row by row, which combinations of period and share are refused before a run and with
 * what message.
 */
#include "notebook/GeneratorRefusal.h"

#include <gtest/gtest.h>

namespace {

struct RefusalCase {
    const char* name;
    TDateTime begDate;
    TDateTime endDate;
    const char* shareText;
    // No value means that the run is expected to be allowed.
    std::optional<std::string_view> message;
};

TEST(GeneratorRefusalTest, RefusesOnlyWhatTheRunCannotDo) {
    const TDateTime jan1 = StartOfAYear(2005);
    // Both end days count, so jan1 + 499 is a period of 500 days and still passes. Months are
    // compared by number without the year: March 2004 to April 2005 passes as 3 to 4, November to
    // February is refused as 11 to 2. A share that cannot be read as a number is not refused here.
    // When several reasons apply, the period's length comes first, then the share, then the
    // months.
    const RefusalCase cases[] = {
        {"default period", jan1, EncodeDateTime(2005, 9, 22, 23, 59, 59, 999), "0,6", std::nullopt},
        {"500 days", jan1, jan1 + 499, "0,6", std::nullopt},
        {"501 days", jan1, jan1 + 500, "0,6", "Период не может быть длиннее 500 дней!"},
        {"share of 1", jan1, EndOfAMonth(2005, 1), "1", std::nullopt},
        {"share above 1", jan1, EndOfAMonth(2005, 1), "1,5",
         "Доля торговых дней должна быть не больше 1!"},
        {"share just above 1", jan1, EndOfAMonth(2005, 1), "1,0001",
         "Доля торговых дней должна быть не больше 1!"},
        {"share with the wrong separator", jan1, EndOfAMonth(2005, 1), "1.5", std::nullopt},
        {"share that is no number", jan1, EndOfAMonth(2005, 1), "abc", std::nullopt},
        {"across a year end, months ascending", EncodeDate(2004, 3, 15), EncodeDate(2005, 4, 20),
         "0,6", std::nullopt},
        {"across a year end, months descending", EncodeDate(2004, 11, 1), EndOfAMonth(2005, 2),
         "0,6", "Месяц окончания периода не может быть раньше месяца начала!"},
        {"too long and share above 1: the period first", jan1, jan1 + 600, "2",
         "Период не может быть длиннее 500 дней!"},
        {"share above 1 and months descending: the share first", EncodeDate(2004, 12, 1),
         EndOfAMonth(2005, 1), "2", "Доля торговых дней должна быть не больше 1!"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<std::string> refusal =
            GeneratorRefusal(c.begDate, c.endDate, c.shareText, FormatSettings::Russian());
        if (c.message) {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(*refusal, *c.message);
        } else {
            // The message is evaluated only when the check fails, that is when refusal has a
            // value, so the dereference is valid.
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        }
    }
}

}  // namespace
