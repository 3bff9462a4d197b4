#pragma once

#include <string>
#include <string_view>

namespace sheet {

// The fields of a number format code, lower-cased: the code without its quoted texts, escaped
// characters ("\x"), paddings ("_x", "*x") and [bracketed] parts ("dd.mm.yyyy" stays,
// "0.00 \"руб.\"" gives "0.00 ").
std::string FormatCodeFields(std::string_view code);

// Whether a number format code shows its number as a date or a time of day, the one rule of
// every reader: a day, month, year, hour or second field (d, m, y, h, s) outside quoted texts,
// escaped characters and [brackets] ("dd.mm.yyyy", not "0.00\" m/s\""), and no elapsed time
// ("[h]:mm:ss" is a duration, its number no date).
bool IsDateFormatCode(std::string_view code);

// Whether a number format code shows a time of day: an hour or second field, AM/PM or A/P, or
// elapsed hours, minutes or seconds ("[h]:mm"). Day, month and year fields alone show no time.
bool FormatShowsTime(std::string_view code);

// Whether a number format code shows elapsed hours, minutes or seconds ("[h]:mm:ss", "[mm]:ss",
// "[s]"): a duration, which may pass 24 hours, not a time of day.
bool FormatShowsElapsedTime(std::string_view code);

}  // namespace sheet
