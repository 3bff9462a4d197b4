#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "goods/Goods.h"
#include "goods/ImportOutcome.h"

// The start row typed by the user: a whole number from 1 to 32767 (leading blanks and a sign
// allowed, nothing after the digits), or nothing.
std::optional<std::int16_t> ParseStartRow(std::string_view text);

// The column number of a price column letter: "B" 2, "C" 3, "D" 4, "F" 6, "G" 7.
std::int16_t PriceColumnNumber(std::string_view letter);

struct SpreadsheetImportOptions {
    std::string Path;  // passed to the spreadsheet application unchanged
    std::int16_t StartRow = 3;
    std::int16_t PriceColumn = 2;
    bool Visible = false;
};

// Reads goods from the first worksheet of a workbook through the spreadsheet application:
// from the start row down, the name from column A as text and the price from the price column
// as a number, until the row below has an empty name. The workbook stays open in the
// application, shown when Visible. Errors of the application or of a price conversion
// propagate and leave the list as it was.
ImportOutcome ImportGoodsFromSpreadsheet(const SpreadsheetImportOptions& options, Goods& list);
