/*
 * Runs the checks on the Generator's inputs in turn and returns the message of the first that
 * fails, so one refusal hides later ones.
 */
#include "notebook/GeneratorRefusal.h"

#include <tuple>

#include "notebook/PeriodFigures.h"
#include "notebook/SalesPlan.h"
#include "platform/Convert.h"

std::optional<std::string> GeneratorRefusal(TDateTime begDate, TDateTime endDate,
                                            std::string_view shareText,
                                            const FormatSettings& settings) {
    if (ComputePeriodFigures(begDate, endDate).DayCount > SalesPlan::Capacity)
        return std::string(PeriodTooLongMessage);
    const DateParts first = DecodeDate(begDate);
    const DateParts last = DecodeDate(endDate);
    // Tuples compare year, then month, then day: 31 January to 1 February passes because the month
    // decides before the day.
    if (std::tie(last.year, last.month, last.day) < std::tie(first.year, first.month, first.day))
        return std::string(PeriodReversedMessage);
    if (last.year != first.year) return std::string(PeriodAcrossYearsMessage);
    const std::optional<double> share = TryStrToFloat(shareText, settings);
    // A share of exactly 1 passes.
    if (share && *share > 1) return std::string(ShareAboveOneMessage);
    return std::nullopt;
}
