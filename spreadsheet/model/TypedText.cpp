/*
 * Turns typed text into a cell value, and a cell value back into text that can be typed again.
 * Reading tries the forms in a fixed order: a leading apostrophe, a number, a date, and whatever
 * is left stays a text. Writing a text runs it through the reader to learn whether it needs an
 * apostrophe, so both directions follow the same rules.
 */
#include "spreadsheet/model/TypedText.h"

#include <QString>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/Convert.h"
#include "platform/DateTime.h"
#include "spreadsheet/model/CellText.h"

namespace sheet {

namespace {

constexpr std::string_view NoBreakSpace = "\xC2\xA0";
constexpr std::string_view NarrowNoBreakSpace = "\xE2\x80\xAF";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of a group separator at `pos`: a blank or a no-break space; 0 for none.
std::size_t groupSeparatorAt(std::string_view text, std::size_t pos) {
    if (text[pos] == ' ') return 1;
    for (std::string_view space : {NoBreakSpace, NarrowNoBreakSpace}) {
        // substr() clips at the end of the text, so a sequence cut short there compares unequal.
        if (text.substr(pos, space.size()) == space) return space.size();
    }
    return 0;
}

// The number with its thousands groups joined ("1 234,50" -> "1234,50"), or nothing when the
// text has no group separator between digits or its groups are not of three digits.
std::optional<std::string> withoutGroupSeparators(std::string_view text, char decimal) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    std::string joined;
    std::size_t pos = begin;
    if (pos < end && (text[pos] == '+' || text[pos] == '-')) joined += text[pos++];
    int groupDigits = 0;
    bool grouped = false;
    bool first = true;
    while (pos < end && text[pos] != decimal) {
        if (isDigit(text[pos])) {
            joined += text[pos++];
            ++groupDigits;
            continue;
        }
        const std::size_t separator = groupSeparatorAt(text, pos);
        // The first group may have one to three digits, each later one exactly three: "12 34 567"
        // fails at its second separator, where groupDigits is 2.
        if (separator == 0 || groupDigits == 0 || groupDigits > 3 || (!first && groupDigits != 3)) {
            return std::nullopt;
        }
        first = false;
        grouped = true;
        groupDigits = 0;
        pos += separator;
    }
    // No separator follows the last group, so it is checked here: "1 23" fails with groupDigits at
    // 2. The rest, from the decimal separator on, is appended unexamined and left to
    // TryStrToFloat().
    if (!grouped || groupDigits != 3) return std::nullopt;
    joined.append(text.substr(pos, end - pos));
    return joined;
}

std::optional<double> numberOf(std::string_view text, const FormatSettings& settings) {
    if (auto value = TryStrToFloat(text, settings)) return value;
    if (auto joined = withoutGroupSeparators(text, settings.DecimalSeparator)) {
        return TryStrToFloat(*joined, settings);
    }
    return std::nullopt;
}

std::optional<double> dateOf(const std::string& text, const FormatSettings& settings) {
    if (text.empty() || !isDigit(text.front()) || text.size() > 32) return std::nullopt;
    return ParseShortDate(QString::fromStdString(text), settings);
}

}  // namespace

CellValue TypedValue(std::string text, const FormatSettings& settings) {
    if (text.empty()) return {};
    if (text.front() == '\'') return CellValue::Text(text.substr(1));
    if (auto number = numberOf(text, settings)) return CellValue::Double(*number);
    if (auto date = dateOf(text, settings)) return CellValue::Date(*date);
    return CellValue::Text(std::move(text));
}

std::string TypedText(const CellValue& value, const FormatSettings& settings) {
    switch (value.type) {
        case CellValue::Type::Text:
            // The text "12" reads back as a number and goes out as "'12". One that begins with an
            // apostrophe gains a second, since reading strips one.
            return TypedValue(value.text, settings) == value ? value.text : "'" + value.text;
        case CellValue::Type::Date:
            // A fraction is a time of day, which DateToStr() would leave out.
            if (std::floor(value.number) != value.number)
                return DateTimeToStr(value.number, settings);
            return DateToStr(value.number, settings);
        default:
            return CellText(value, settings);
    }
}

}  // namespace sheet
