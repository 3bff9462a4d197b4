/*
 * Turns the period, the taxable sum and the share into a dated plan. MakeSalesPlan computes a
 * trading-day target, checks that enough days exist for it, draws days until the target is
 * reached, then sorts them and stamps each with its month. PageDays filters that sorted list, so a
 * page keeps the order of dates.
 */
#include "notebook/SalesPlan.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "notebook/GeneratorRefusal.h"
#include "notebook/PeriodFigures.h"
#include "platform/CheckedMath.h"
#include "platform/Convert.h"
#include "platform/Exception.h"

namespace {

// Drawing the trading days needs ceil(target) distinct days among the |day count| that a draw
// can reach, and the table holds Capacity of them. Anything more would never finish or would
// run past the table.
void RequireRoomFor(float tradingDayTarget, std::int32_t dayCount) {
    const double needed = std::ceil(tradingDayTarget);
    if (needed > std::abs(static_cast<double>(dayCount))) {
        throw Exception(std::string(ShareAboveOneMessage));
    }
    if (needed > SalesPlan::Capacity) throw Exception(std::string(PeriodTooLongMessage));
}

}  // namespace

SalesPlan MakeSalesPlan(TDateTime begDate, TDateTime endDate, std::string_view sumText,
                        std::string_view shareText, const FormatSettings& settings,
                        RandomGenerator& random) {
    random.Randomize();
    const std::int32_t dayCount = ComputePeriodFigures(begDate, endDate).DayCount;
    const float taxableSum = CheckedToSingle(StrToFloat(sumText, settings));
    const float share = CheckedToSingle(StrToFloat(shareText, settings));
    const float tradingDayTarget = CheckedToSingle(static_cast<double>(dayCount) * share);
    RequireRoomFor(tradingDayTarget, dayCount);

    SalesPlan plan;
    const auto chosen = [&plan] { return plan.Days.begin() + plan.Count; };
    // The target may be fractional: 31 days at a share of 0.5 give 15.5, and the loop stops at 16
    // days.
    while (plan.Count < tradingDayTarget) {
        const TDateTime candidate = begDate + random.Draw(dayCount);
        // Exact comparison of the dates works because the same draw added to the same begDate
        // gives the same value.
        const bool taken = std::any_of(plan.Days.begin(), chosen(), [candidate](const auto& day) {
            return day.Date == candidate;
        });
        if (taken) continue;
        plan.Days[plan.Count++].Date = candidate;
    }
    // Divides by the fractional target, not by Count: a sum of 31000 over 15.5 aims each of the 16
    // days at 2000.
    plan.DailyTarget = CheckedToSingle(CheckedDivide(taxableSum, tradingDayTarget));

    // Sorts the first Count entries only; the unused ones hold date 0 and would move ahead of
    // present-day dates.
    std::sort(plan.Days.begin(), chosen(),
              [](const auto& a, const auto& b) { return a.Date < b.Date; });
    std::for_each(plan.Days.begin(), chosen(),
                  [](TradingDay& day) { day.Month = DecodeDate(day.Date).month; });
    return plan;
}

std::vector<TradingDay> PageDays(const SalesPlan& plan, std::uint16_t month) {
    std::vector<TradingDay> days;
    std::copy_if(plan.Days.begin(), plan.Days.begin() + plan.Count, std::back_inserter(days),
                 [month](const TradingDay& day) { return day.Month == month; });
    return days;
}
