#include "spreadsheet/model/CellText.h"

#include "platform/Convert.h"
#include "platform/DateTime.h"
#include "spreadsheet/model/FormatCode.h"
#include "spreadsheet/model/NumberFormatText.h"

namespace sheet {

namespace {

// A date value in the short date format, with its time of day when `withTime` is set; a value
// of no whole days shows its time of day whatever `withTime` says.
std::string DateText(double value, bool withTime, const FormatSettings& settings) {
    if (withTime || (value >= 0 && value < 1)) return DateTimeToStr(value, settings);
    return DateToStr(value, settings);
}

}  // namespace

std::string CellText(const CellValue& value, const FormatSettings& settings) {
    switch (value.type) {
        case CellValue::Type::Empty:
            return {};
        case CellValue::Type::Text:
            return value.text;
        case CellValue::Type::Int:
            return std::to_string(std::int32_t(value.number));
        case CellValue::Type::Double:
            return FloatToStr(value.number, settings);
        case CellValue::Type::Date:
            return DateText(value.number, false, settings);
        case CellValue::Type::Bool:
            return value.number != 0 ? "ИСТИНА" : "ЛОЖЬ";
    }
    return {};
}

std::string FormattedCellText(const CellValue& value,
                              const std::optional<std::string>& numberFormat,
                              const FormatSettings& settings) {
    const bool number = value.type == CellValue::Type::Int || value.type == CellValue::Type::Double;
    if (number && numberFormat) {
        if (auto text = NumberFormatText(value.number, *numberFormat, settings)) return *text;
    }
    if (value.type == CellValue::Type::Date && numberFormat)
        return DateText(value.number, FormatShowsTime(*numberFormat), settings);
    return CellText(value, settings);
}

}  // namespace sheet
