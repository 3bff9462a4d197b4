#pragma once

#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Cell.h"

namespace sheet {

// A value as a spreadsheet shows it in the general format: numbers with up to 15 significant
// digits and the settings' decimal separator, dates in their short date format (with the time of
// day where they have one), truth values as "ИСТИНА" or "ЛОЖЬ". UTF-8.
std::string CellText(const CellValue& value, const FormatSettings& settings);

}  // namespace sheet
