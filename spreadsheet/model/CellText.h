#pragma once

#include <optional>
#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Cell.h"

namespace sheet {

// A value as a spreadsheet shows it in the general format: numbers with up to 15 significant
// digits and the settings' decimal separator, dates as the day alone in the short date format
// (a value of no whole days is a time of day and shows its time), truth values as "ИСТИНА" or
// "ЛОЖЬ". UTF-8.
std::string CellText(const CellValue& value, const FormatSettings& settings);

// A value as a spreadsheet shows it in its cell's number format: numbers in the codes
// NumberFormatText knows, dates with their time of day where the format shows a time and they
// have one, everything else (and numbers in other codes) as CellText shows it.
std::string FormattedCellText(const CellValue& value,
                              const std::optional<std::string>& numberFormat,
                              const FormatSettings& settings);

}  // namespace sheet
