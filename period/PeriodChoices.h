#pragma once

#include <array>

#include "platform/DateTime.h"

// What the period dialog offers, for the dialog and for the batch mode's period options.

// The pickers' date and time in the dialog's design: 8 August 2002 at 14:09:30.780 and at
// 14:09:32.468. Only their times of day matter: a picked date carries them.
inline constexpr TDateTime BegDTPDesignDate = 37476.5899395833;
inline constexpr TDateTime EndDTPDesignDate = 37476.5899591204;

// The months of the month list, item i being month i + 1.
inline constexpr std::array<const char*, 12> PeriodMonthNames = {
    "январь", "февраль", "март",     "апрель",  "май",    "июнь",
    "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};
