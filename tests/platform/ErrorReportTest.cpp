/*
 * Checks how a thrown error becomes the text a user sees. The fixture installs a scripted
 * interaction that appends every line it is given to a vector, so a test throws inside guarded
 * code and then compares the vector. Guarded wraps a callable for a later call, while RunGuarded
 * runs it at once.
 */
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ErrorReport.h"
#include "platform/Exception.h"
#include "platform/ScriptedInteraction.h"
#include "tests/support/SeamGuards.h"

namespace {

struct TextCase {
    std::string message;
    const char* expected;  // UTF-8
};

// The order of the members matters: the interaction's callback writes to the lines, and the guard
// holds the interaction's address, so each must be built after, and destroyed before, what it
// uses.
class ErrorReportTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    ScriptedInteraction interaction{[this](const std::string& line) { lines.push_back(line); }};
    InteractionGuard installed{&interaction};
};

TEST(ErrorReportText, AddsAFullStopOnlyAfterALastByteThatSortsAfterIt) {
    // The full stop is byte 46. A slash (47), a digit or a letter sorts after it and gets one; a
    // comma (44), hyphen (45), closing bracket (41), exclamation mark (33) or newline (10) does
    // not.
    const std::vector<TextCase> cases = {
        {"", ""},
        {"Invalid argument to date encode", "Invalid argument to date encode."},
        {"'1.5' is not a valid floating point value", "'1.5' is not a valid floating point value."},
        {"Ends in a full stop.", "Ends in a full stop."},
        {"Ends in a comma,", "Ends in a comma,"},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"Wow!", "Wow!"},
        {"a-", "a-"},
        {"path/", "path/."},
        {"0", "0."},
        {"Ошибка", "Ошибка."},
        // Windows-1251 bytes: decoded, and their last byte sorts after the full stop too.
        {"\xCE\xF8\xE8\xE1\xEA\xE0", "Ошибка."},
        {"line\n", "line\n"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ErrorReportText(c.message), QString::fromUtf8(c.expected)) << c.message;
    }
}

TEST_F(ErrorReportTest, AGuardedHandlerReportsItsErrorAndReturns) {
    auto handler = Guarded([] { throw EConvertError("'x' is not a valid floating point value"); });
    // The exception must end inside the handler; if it got out, the test would fail here.
    handler();
    EXPECT_EQ(lines, std::vector<std::string>{"error: 'x' is not a valid floating point value."});
}

TEST_F(ErrorReportTest, MemoryThatRanOutIsSaidSo) {
    RunGuarded([] { throw std::bad_alloc(); });
    // This type derives from std::bad_alloc, so it must get the same text.
    RunGuarded([] { throw std::bad_array_new_length(); });
    EXPECT_EQ(lines, (std::vector<std::string>{"error: Недостаточно памяти для этого действия.",
                                               "error: Недостаточно памяти для этого действия."}));
}

TEST_F(ErrorReportTest, AnErrorOfAnotherKindIsReportedWithAnEmptyMessage) {
    // The text of a foreign exception is not shown, and even a thrown int, which has no text, must
    // be caught.
    RunGuarded([] { throw std::runtime_error("not one of ours"); });
    RunGuarded([] { throw 42; });
    EXPECT_EQ(lines, (std::vector<std::string>{"error: ", "error: "}));
}

}  // namespace
