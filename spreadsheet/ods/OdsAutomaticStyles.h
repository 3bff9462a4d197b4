#pragma once

#include <QString>
#include <QXmlStreamWriter>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "spreadsheet/model/Cell.h"

namespace ods {

// The automatic styles of a content document: one cell style per distinct cell format (with a
// data style for its number format), one column style per width and one row style per height
// (and per whether the height was set or fits the row's fonts),
// each named when first asked for, all written before the tables. Cell formats are told apart
// by their address in the workbook's table, where each is kept once.
class AutomaticStyles {
public:
    explicit AutomaticStyles(std::string dateFormatCode);

    // The cell style of a cell holding a value of `type` with `format`; empty for the default
    // style.
    const std::string& cell(const sheet::CellFormat& format, sheet::CellValue::Type type);
    const std::string& column(double points);
    // A row `points` high: a height set on it, or, when `fitted`, the one its fonts need.
    const std::string& row(double points, bool fitted);

    // The styles, inside the content's automatic styles.
    void write(QXmlStreamWriter& xml) const;

private:
    std::string dateFormatCode_;
    // A cell style: its format, and whether the short date format stands in for its number format.
    struct CellStyle {
        const sheet::CellFormat* format;
        bool dated;
        std::string name;
    };
    std::unordered_map<const sheet::CellFormat*, std::size_t> plain_, dated_;
    std::vector<CellStyle> cells_;
    std::map<double, std::string> columns_;
    std::map<std::pair<double, bool>, std::string> rows_;
};

// Writes the data style `name` of a number format code: codes such as "0", "0.00" and
// "#,##0.00" as number styles, codes of day, month and year fields ("DD.MM.YYYY") as date
// styles. False, writing nothing, for any other code: such a cell shows in the general format.
bool WriteDataStyle(QXmlStreamWriter& xml, const QString& name, const std::string& code);

}  // namespace ods
