#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/Random.h"

struct TradingDay {
    TDateTime Date;  // keeps BegDate's time of day
    std::uint16_t Month;
};

// The trading days of a run, in ascending order of date, and the sales each of them aims at.
struct SalesPlan {
    static constexpr int Capacity = 500;

    std::array<TradingDay, Capacity> Days{};
    std::int32_t Count = 0;
    float DailyTarget = 0;
};

// Seeds `random` (Randomize), reads the taxable sum and the share of trading days, draws
// ceil(day count x share) distinct trading days uniformly from the first day-count days of the
// period and spreads the sum over day count x share. Raises the conversion error for a text
// that is not a number and the arithmetic errors of CheckedMath.h (a share or period giving a
// trading-day target of 0 divides by zero). A target that needs more distinct days than the
// period has, or more than Capacity, raises an Exception with the matching refusal message
// before any day is drawn.
SalesPlan MakeSalesPlan(TDateTime begDate, TDateTime endDate, std::string_view sumText,
                        std::string_view shareText, const FormatSettings& settings,
                        RandomGenerator& random);

// The trading days of the page of month number `month`, in ascending order of date.
std::vector<TradingDay> PageDays(const SalesPlan& plan, std::uint16_t month);
