/*
 * Looks up the format code for a number format id in a fixed table, by linear search. An id
 * outside the table, 0 included, gives nullopt, so the caller can tell "no code" from a code.
 */
#include "spreadsheet/files/BuiltinFormats.h"

#include <array>
#include <string_view>
#include <utility>

namespace sheetfiles {

std::optional<std::string> BuiltinFormatCode(int id) {
    static constexpr std::array<std::pair<int, std::string_view>, 27> codes{{
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/??"},
        {14, "mm-dd-yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mmss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    }};
    for (const auto& [code, text] : codes) {
        if (code == id) return std::string(text);
    }
    return std::nullopt;
}

}  // namespace sheetfiles
