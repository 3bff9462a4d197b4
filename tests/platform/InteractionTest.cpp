/*
 * Checks that CurrentInteraction returns the very object last installed and throws while there is
 * none.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Interaction.h"
#include "platform/ScriptedInteraction.h"

namespace {

TEST(CurrentInteraction, IsTheInstalledOneAndWithNoneARaisedError) {
    EXPECT_THROW(CurrentInteraction(), std::logic_error);
    ScriptedInteraction first([](const std::string&) {});
    ScriptedInteraction second([](const std::string&) {});
    SetInteraction(&first);
    EXPECT_EQ(&CurrentInteraction(), &first);
    SetInteraction(&second);
    EXPECT_EQ(&CurrentInteraction(), &second);
    // Null uninstalls, so no pointer to the two local objects outlives the test.
    SetInteraction(nullptr);
    EXPECT_THROW(CurrentInteraction(), std::logic_error);
}

}  // namespace
