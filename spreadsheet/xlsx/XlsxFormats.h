#pragma once

#include <xlsxwriter.h>

#include <string>
#include <unordered_map>

#include "spreadsheet/model/Cell.h"

namespace xlsx {

// The libxlsxwriter format of each distinct cell format of one workbook, made once. Formats are
// told apart by their address in the workbook's table, where each is kept once.
class XlsxFormats {
public:
    XlsxFormats(lxw_workbook* book, std::string dateFormatCode);

    // The format of a cell holding `value` with `format`: unset fonts are the program's
    // default, a date without a number format shows in the short date format.
    lxw_format* get(const sheet::CellFormat& format, const sheet::CellValue& value);

private:
    lxw_format* make(const sheet::CellFormat& format, bool dated);

    lxw_workbook* book_;
    std::string dateFormatCode_;
    std::unordered_map<const sheet::CellFormat*, lxw_format*> plain_;
    std::unordered_map<const sheet::CellFormat*, lxw_format*> dated_;
};

}  // namespace xlsx
