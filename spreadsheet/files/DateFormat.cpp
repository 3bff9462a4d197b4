/*
 * Turns a Qt date format into a number format code in one pass. Letters that are no date field
 * gather in a buffer, which is written out in quotes before the next field or separator and at the
 * end: d 'de' M becomes D "de" M.
 */
#include "spreadsheet/files/DateFormat.h"

#include <cctype>

namespace sheetfiles {

std::string ExcelDateFormat(const std::string& qtFormat) {
    std::string code;
    std::string literal;  // letters that name no date field, quoted together
    auto flushLiteral = [&] {
        if (literal.empty()) return;
        code += '"' + literal + '"';
        literal.clear();
    };
    for (size_t i = 0; i < qtFormat.size(); ++i) {
        const char c = qtFormat[i];
        if (c == '\'') {
            // A quoted text in a Qt format; two quotes stand for one.
            size_t end = i + 1;
            for (; end < qtFormat.size() && qtFormat[end] != '\''; ++end)
                literal += qtFormat[end];
            // A closing quote right after the opening one is the doubled quote, which adds one
            // quote character.
            if (end == i + 1 && end < qtFormat.size()) literal += '\'';
            i = end;
        } else if (c == 'd' || c == 'M' || c == 'y') {
            flushLiteral();
            code += c == 'M' ? 'M' : char(std::toupper(static_cast<unsigned char>(c)));
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '"') {
            literal += c;
        } else {
            flushLiteral();
            code += c;
        }
    }
    flushLiteral();
    return code.empty() ? DefaultDateFormatCode : code;
}

}  // namespace sheetfiles
