#pragma once

#include <optional>
#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Cell.h"

namespace sheet {

// A value as a spreadsheet shows it in the general format: numbers with up to 15 significant
// digits and the settings' decimal separator, dates in their short date format (with the time of
// day where they have one), truth values as "ИСТИНА" or "ЛОЖЬ". UTF-8.
std::string CellText(const CellValue& value, const FormatSettings& settings);

// A value as a spreadsheet shows it in its cell's number format: numbers in the codes
// NumberFormatText knows, everything else (and numbers in other codes) as CellText shows it.
std::string FormattedCellText(const CellValue& value,
                              const std::optional<std::string>& numberFormat,
                              const FormatSettings& settings);

}  // namespace sheet
