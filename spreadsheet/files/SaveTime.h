#pragma once

#include <ctime>

namespace files {

// The time a saved file is stamped with (document properties, zip members): SOURCE_DATE_EPOCH,
// the reproducible-builds convention, when it holds seconds since 1970 as a decimal number,
// else now. The same workbook saved twice under it gives the same bytes.
std::time_t SaveTime();

}  // namespace files
