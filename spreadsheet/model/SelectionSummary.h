#pragma once

#include <string>
#include <vector>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Worksheet.h"

namespace sheet {

// The numbers among the selected cells: how many there are and their sum. Dates, truth values
// and texts are not numbers here; a cell in two of the ranges counts once.
struct SelectionSummary {
    int count = 0;
    double sum = 0;
};
SelectionSummary SummarizeSelection(const Worksheet& sheet, const std::vector<CellRange>& ranges);

// "Количество: 4 · Сумма: 1234,50", the sum with two decimals in the settings' syntax; empty
// while no number is selected. UTF-8.
std::string SelectionSummaryText(const SelectionSummary& summary, const FormatSettings& settings);

}  // namespace sheet
