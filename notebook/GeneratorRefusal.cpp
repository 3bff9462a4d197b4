/*
 * Tests a run's inputs in a fixed order, period length, then share, then month order, and returns
 * the message of the first test that fails, so several bad inputs still give one message.
 */
#include "notebook/GeneratorRefusal.h"

#include "notebook/PeriodFigures.h"
#include "notebook/SalesPlan.h"
#include "platform/Convert.h"

std::optional<std::string> GeneratorRefusal(TDateTime begDate, TDateTime endDate,
                                            std::string_view shareText,
                                            const FormatSettings& settings) {
    const PeriodFigures figures = ComputePeriodFigures(begDate, endDate);
    if (figures.DayCount > SalesPlan::Capacity) return std::string(PeriodTooLongMessage);
    const std::optional<double> share = TryStrToFloat(shareText, settings);
    if (share && *share > 1) return std::string(ShareAboveOneMessage);
    if (figures.PageCount < 1) return std::string(PagesReversedMessage);
    return std::nullopt;
}
