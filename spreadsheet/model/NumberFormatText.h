#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/FormatSettings.h"

namespace sheet {

// A number as a common format code shows it: fixed decimals ("0", "0.00"), thousands groups
// ("#,##0", "#,##0.00") and percent ("0%", "0.00%"), with the settings' decimal and group
// separators. Only the code's first section counts, and bracketed parts such as "[Red]" are left
// out. An elapsed time ("[h]:mm:ss", "[mm]:ss", "[s].00") shows the number as days passed,
// its first unit counting on past the day, hour or minute ("255:10:10"). Nothing for "General"
// and for every other code: the number then shows in the general format. UTF-8.
std::optional<std::string> NumberFormatText(double number, std::string_view code,
                                            const FormatSettings& settings);

}  // namespace sheet
