#pragma once

#include <cstdint>

#include "platform/DateTime.h"

// What the notebook needs to know of a reporting period before any sales are drawn.
struct PeriodFigures {
    // EndDate - BegDate + 1, truncated toward zero: both ends count when BegDate's time of
    // day is not later than EndDate's.
    std::int32_t DayCount;
    std::uint16_t FirstMonth;
    std::uint16_t LastMonth;
    // LastMonth - FirstMonth + 1; the years are not compared, so a period across a year end
    // whose last month number is smaller than its first gives 0 or less (the Generator refuses
    // a period across a year end before it lays out any page).
    std::int32_t PageCount;

    // The month number of page `page`, counted from 1.
    std::uint16_t MonthOfPage(std::int32_t page) const {
        return static_cast<std::uint16_t>(FirstMonth + page - 1);
    }
};

PeriodFigures ComputePeriodFigures(TDateTime begDate, TDateTime endDate);
