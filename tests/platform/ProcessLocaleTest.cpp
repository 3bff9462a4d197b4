/*
 * Checks how a session locale is named and what taking it changes in the process: the numeric
 * category stays "C" while the others follow the session. The locale is process-wide, so the tests
 * also check that it ends as it began.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/FormatSettings.h"
#include "platform/ProcessLocale.h"
#include "tests/support/SessionLocale.h"

namespace {

// A null name only queries. The result is copied because a later setlocale may overwrite it.
std::string Category(int category) {
    return std::setlocale(category, nullptr);
}

TEST(ProcessLocale, SessionNamesAreInUtf8UnlessTheyNameACodeSet) {
    // The code set goes before a modifier: "sr_RS@latin" becomes "sr_RS.UTF-8@latin".
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU", "ru_RU.UTF-8"},
        {"de_DE.UTF-8", "de_DE.UTF-8"},
        {"ru_RU.CP1251", "ru_RU.CP1251"},
        {"sr_RS@latin", "sr_RS.UTF-8@latin"},
        {"C", "C"},
        {"POSIX", "POSIX"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(SessionLocaleName(name), expected) << name;
}

TEST(ProcessLocale, ASessionTakesEveryCategoryButTheNumbers) {
    const std::string before = Category(LC_ALL);
    {
        SessionLocaleGuard russian("ru_RU");
        ASSERT_TRUE(russian.ok());
        EXPECT_EQ(Category(LC_CTYPE), "ru_RU.UTF-8");
        EXPECT_EQ(Category(LC_TIME), "ru_RU.UTF-8");
        EXPECT_EQ(Category(LC_MESSAGES), "ru_RU.UTF-8");
        EXPECT_EQ(Category(LC_NUMERIC), "C");
        // A Russian numeric category would print "0,5" here; the comma is left to
        // UserFormatSettings.
        char number[16];
        std::snprintf(number, sizeof number, "%g", 0.5);
        EXPECT_STREQ(number, "0.5");
        EXPECT_EQ(UserFormatSettings().DecimalSeparator, ',');
    }
    {
        SessionLocaleGuard american("en_US");
        ASSERT_TRUE(american.ok());
        EXPECT_EQ(UserFormatSettings().DecimalSeparator, '.');
        EXPECT_EQ(UserFormatSettings().ShortDateFormat, "M/d/yy");
    }
    EXPECT_EQ(Category(LC_ALL), before);
}

TEST(ProcessLocale, ALocaleNotCompiledChangesNothing) {
    const std::string before = Category(LC_ALL);
    EXPECT_FALSE(UseSessionLocale("xx_YY"));
    EXPECT_EQ(Category(LC_ALL), before);
}

}  // namespace
