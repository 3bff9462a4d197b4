#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

inline constexpr std::string_view PeriodTooLongMessage = "Период не может быть длиннее 500 дней!";
inline constexpr std::string_view PeriodReversedMessage =
    "Дата окончания периода не может быть раньше даты начала!";
inline constexpr std::string_view PeriodAcrossYearsMessage =
    "Период должен лежать в пределах одного календарного года!";
inline constexpr std::string_view ShareAboveOneMessage =
    "Доля торговых дней должна быть не больше 1!";

// Why the Generator must not start with these inputs, or nothing when it may. Checked before
// the spreadsheet application is started, in this order: a period longer than the trading-day
// table; a last day before the first (whole days compared, times of day aside); a first and
// last day in different years, as the notebook has one page per month of one year; a share of
// trading days above 1 (a share text that is not a number is left to the conversion of the
// run itself).
std::optional<std::string> GeneratorRefusal(TDateTime begDate, TDateTime endDate,
                                            std::string_view shareText,
                                            const FormatSettings& settings);
