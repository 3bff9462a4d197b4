#pragma once

#include "notebook/DaySales.h"

// The running totals of a notebook as its pages are written: each day adds to its month's
// total, in the order the days are written, and each month to the period's.
class SalesTotals {
public:
    void AddDay(const DaySales& day) { month_ += day.Total; }
    // Closes the current month: adds its total to the period and returns it; the next month
    // starts at 0.
    double EndMonth() {
        const double month = month_;
        period_ += month;
        month_ = 0;
        return month;
    }
    double MonthTotal() const { return month_; }
    double PeriodTotal() const { return period_; }

private:
    double month_ = 0;
    double period_ = 0;
};
