/*
 * Derives the day and page counts from the two dates: 5 to 7 August at equal times of day gives 3
 * days and 1 page.
 */
#include "notebook/PeriodFigures.h"

#include "platform/CheckedMath.h"

PeriodFigures ComputePeriodFigures(TDateTime begDate, TDateTime endDate) {
    PeriodFigures figures{};
    figures.DayCount = CheckedTrunc(CheckedResult(endDate - begDate + 1));
    figures.FirstMonth = DecodeDate(begDate).month;
    figures.LastMonth = DecodeDate(endDate).month;
    figures.PageCount = figures.LastMonth - figures.FirstMonth + 1;
    return figures;
}
