/*
 * Checks that the guards replacing global interaction, clock, random seed and format settings
 * restore the earlier values when their scope ends by an exception. An outer guard stays alive
 * throughout, so the inner one has something other than the default to return to.
 */
#include "tests/support/SeamGuards.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ScriptedInteraction.h"

namespace {

TEST(SeamGuards, PutBackWhatWasBeforeThemAlsoWhenATestLeavesEarly) {
    ScriptedInteraction outer([](const std::string&) {});
    ScriptedInteraction inner([](const std::string&) {});
    InteractionGuard outerGuard(&outer);
    const FormatSettings before = UserFormatSettings();
    try {
        InteractionGuard innerGuard(&inner);
        // As a date value 45000.5 is noon on 15 March 2023, which the real clock no longer gives.
        ClockGuard clock([] { return 45000.5; });
        SeedGuard seed(7);
        FormatSettingsGuard settings(FormatSettings{'.', "yyyy-MM-dd"});
        EXPECT_EQ(&CurrentInteraction(), &inner);
        EXPECT_EQ(Now(), 45000.5);
        EXPECT_EQ(UserFormatSettings().ShortDateFormat, "yyyy-MM-dd");
        // Set again while the guard lives: the guard still puts back the value from before it.
        SetInteraction(nullptr);
        throw std::runtime_error("an assertion leaving the test");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(&CurrentInteraction(), &outer);
    EXPECT_NE(Now(), 45000.5);
    // Setting the override returns the one before it, so an empty result shows that seed 7 is
    // gone.
    EXPECT_EQ(SetRandomSeedOverride(std::nullopt), std::nullopt);
    EXPECT_EQ(UserFormatSettings().ShortDateFormat, before.ShortDateFormat);
    EXPECT_EQ(UserFormatSettings().DecimalSeparator, before.DecimalSeparator);
}

}  // namespace
