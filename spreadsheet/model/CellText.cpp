#include "spreadsheet/model/CellText.h"

#include "platform/Convert.h"
#include "platform/DateTime.h"
#include "spreadsheet/model/NumberFormatText.h"

namespace sheet {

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
            return DateTimeToStr(value.number, settings);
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
    return CellText(value, settings);
}

}  // namespace sheet
