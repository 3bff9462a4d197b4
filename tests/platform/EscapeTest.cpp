/*
 * Checks that EscapeLine and UnescapeLine undo each other for line breaks, tabs and backslashes,
 * while a zero byte passes unchanged.
 */
#include <gtest/gtest.h>

#include "platform/Escape.h"

namespace {

TEST(EscapeLine, KeepsOneItemOnOneLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"two\nlines", "two\\nlines"},
        {"cr\r\nlf", "cr\\r\\nlf"},
        {"a\tb", "a\\tb"},
        {"C:\\dir\\n", "C:\\\\dir\\\\n"},
        {"Хлеб\n", "Хлеб\\n"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
    };
    for (const auto& [text, line] : cases) {
        EXPECT_EQ(EscapeLine(text), line);
        EXPECT_EQ(UnescapeLine(line), text);
    }
    // An unknown escape and a lone backslash at the end are kept as they stand.
    EXPECT_EQ(UnescapeLine("a\\xb\\"), "a\\xb\\");
}

}  // namespace
