#pragma once

#include <array>
#include <string_view>

// The month names of the notebook's pages: entry m - 1 belongs to month number m.
inline constexpr std::array<std::string_view, 12> MonthNames = {
    "Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
    "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь",
};
