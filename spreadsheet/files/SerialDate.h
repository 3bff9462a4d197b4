#pragma once

#include <optional>

namespace sheetfiles {

// The day numbering of a workbook file: serial 1 is 1 January 1900, or 2 January 1904.
enum class DateSystem { From1900, From1904 };

// The date value (days since 30 December 1899) of a serial a file stores for a date cell.
// The 1900 system counts a 29 February 1900 that never was: serials below 60 are one day
// behind the date values, serial 60 reads as 28 February 1900. A serial with no whole part is
// a time of day in either system. Nothing for a serial below 0 or past 31 December 9999.
std::optional<double> DateValueFromSerial(double serial, DateSystem system);

// The serial a writer stores for a date value, the inverse of DateValueFromSerial: date values
// below 61 are written one day lower in the 1900 system, a time of day as it is.
double SerialFromDateValue(double value, DateSystem system);

// Whether a built-in number format shows its number as a date or a time of day, by its code
// (sheet::IsDateFormatCode): formats 14 to 22, 45 and 47.
bool IsBuiltinDateFormat(int id);

}  // namespace sheetfiles
