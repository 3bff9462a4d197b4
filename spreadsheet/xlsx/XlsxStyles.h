#pragma once

#include <string>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace xlsx {

// The cell formats of a workbook's style part, by the cell's style index (its "s").
struct XlsxStyles {
    struct Style {
        sheet::CellFormat format;
        bool date = false;  // its number format shows a date or a time
    };
    std::vector<Style> styles;

    // The style of index `index`; the default (empty) one when there is no such index.
    const Style& style(long long index) const;
};

// Reads the style part (styles.xml). Fonts are given where they differ from the workbook's
// default font (the first); fills where they are solid colours; borders, alignment and number
// formats as the part has them. `path` names the file in errors.
XlsxStyles ReadXlsxStyles(const std::string& bytes, const std::string& path);

}  // namespace xlsx
