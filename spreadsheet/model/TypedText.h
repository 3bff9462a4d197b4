#pragma once

#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Cell.h"

namespace sheet {

// A text typed into a cell, pasted or read from a delimited text or an HTML table, as the value
// it becomes: empty for an empty text; a number in the settings' syntax (also with blanks or
// no-break spaces between groups of thousands); a date in the settings' short date format; any
// other text as it is. A leading apostrophe keeps what follows it a text.
CellValue TypedValue(std::string text, const FormatSettings& settings);

// What the user types to get the value again (TypedValue of it gives the value back): numbers
// with up to 15 significant digits and no thousands separators, dates in the short date format
// (with their time of day where they have one), truth values as "ИСТИНА" or "ЛОЖЬ", texts as
// they are, behind an apostrophe where they would read as something else. UTF-8.
std::string TypedText(const CellValue& value, const FormatSettings& settings);

}  // namespace sheet
