#pragma once

#include <string>

namespace sheetfiles {

// The number format of date cells under the Russian settings the program is made for.
inline constexpr const char* DefaultDateFormatCode = "DD.MM.YYYY";

// A Qt date format (a short date format of the locale settings, "dd.MM.yyyy", "M/d/yy") as
// the number format code of date cells: day, month and year fields kept, other letters as
// quoted literals, separators as they are. An empty format gives DefaultDateFormatCode.
std::string ExcelDateFormat(const std::string& qtFormat);

}  // namespace sheetfiles
