#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

inline constexpr std::string_view PeriodTooLongMessage = "Период не может быть длиннее 500 дней!";
inline constexpr std::string_view ShareAboveOneMessage =
    "Доля торговых дней должна быть не больше 1!";
inline constexpr std::string_view PagesReversedMessage =
    "Месяц окончания периода не может быть раньше месяца начала!";

// Why the Generator must not start with these inputs, or nothing when it may. Checked before
// the spreadsheet application is started: a period longer than the trading-day table, a share
// of trading days above 1 (a share text that is not a number is left to the conversion of the
// run itself), a last month number below the first.
std::optional<std::string> GeneratorRefusal(TDateTime begDate, TDateTime endDate,
                                            std::string_view shareText,
                                            const FormatSettings& settings);
