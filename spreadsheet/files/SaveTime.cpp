/*
 * Stamps saved files with a time taken from the environment on every call, or from the clock when
 * the variable is unset or malformed.
 */
#include "spreadsheet/files/SaveTime.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace files {

std::time_t SaveTime() {
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        const std::string_view text(epoch);
        long long seconds = 0;
        const auto read = std::from_chars(text.data(), text.data() + text.size(), seconds);
        // from_chars stops at the first character it cannot use, so the end check is what turns
        // away "12x".
        if (!text.empty() && read.ec == std::errc() && read.ptr == text.data() + text.size() &&
            seconds >= 0) {
            return std::time_t(seconds);
        }
    }
    return std::time(nullptr);
}

}  // namespace files
