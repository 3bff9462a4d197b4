#pragma once

#include <optional>
#include <string>

#include "platform/FormatSettings.h"
#include "spreadsheet/model/Workbook.h"

namespace sheet {

// A cell of a workbook: its worksheet from 0, its row and column from 1.
struct CellPlace {
    int sheet = 0;
    int row = 1;
    int col = 1;
    bool operator==(const CellPlace&) const = default;
};

// The first cell after `from`, sheet by sheet, row by row, column by column, going on from the
// first sheet's start after the last sheet's end, whose text as the window shows it holds `text`
// (UTF-8), the whole text or a part, without regard to case; `from` itself comes last. Nothing
// when no cell holds it, or for an empty text.
std::optional<CellPlace> FindNext(const Workbook& book, const CellPlace& from,
                                  const std::string& text, const FormatSettings& settings);

}  // namespace sheet
