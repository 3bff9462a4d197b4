/*
 * Classifies number format codes by reducing them to their bare field letters and searching those,
 * while elapsed units, which sit in brackets, are matched in the raw code.
 */
#include "spreadsheet/model/FormatCode.h"

#include <cctype>
#include <regex>

namespace sheet {

std::string FormatCodeFields(std::string_view code) {
    std::string fields;
    bool quoted = false;
    int brackets = 0;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            // A code that ends in one of these characters just ends the loop.
            ++i;  // the next character is a literal or a padding
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            // A stray closing bracket must not take the depth below zero, or the fields after it
            // would be dropped.
            if (brackets > 0) --brackets;
        } else if (brackets == 0) {
            fields += char(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return fields;
}

bool IsDateFormatCode(std::string_view code) {
    // "[h]:mm:ss" still leaves ":mm:ss" among the fields, so durations have to be ruled out
    // separately.
    return FormatCodeFields(code).find_first_of("dmyhs") != std::string::npos &&
           !FormatShowsElapsedTime(code);
}

bool FormatShowsTime(std::string_view code) {
    const std::string fields = FormatCodeFields(code);
    // An m alone decides nothing here, since it may mean months.
    if (fields.find_first_of("hs") != std::string::npos) return true;
    if (fields.find("am/pm") != std::string::npos || fields.find("a/p") != std::string::npos)
        return true;
    return FormatShowsElapsedTime(code);
}

bool FormatShowsElapsedTime(std::string_view code) {
    static const std::regex elapsed(R"(\[(h+|m+|s+)\])", std::regex::icase);
    return code.find('[') != std::string_view::npos &&
           std::regex_search(code.begin(), code.end(), elapsed);
}

}  // namespace sheet
