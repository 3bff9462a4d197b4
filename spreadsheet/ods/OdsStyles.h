#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "spreadsheet/files/XmlReading.h"
#include "spreadsheet/model/Cell.h"
#include "spreadsheet/model/PageSetup.h"

namespace ods {

// The styles of an OpenDocument spreadsheet that its cells, columns and rows name.
struct OdsStyles {
    std::map<std::string, sheet::CellFormat> cells;  // by style name
    // The document's default cell style: a cell style that gives no more than it is no style.
    sheet::CellFormat defaultCell;
    std::map<std::string, double> columnWidths;  // in points
    std::map<std::string, double> rowHeights;    // in points, only those not optimal
    // The data style each cell style names, and the data styles as format codes.
    std::map<std::string, std::string> cellDataStyles;
    std::map<std::string, std::string> dataStyles;
    // The data styles a data style's conditions apply first (style:map), in their order: a
    // text style for "hh:mm;@" maps its numbers to the time style of "hh:mm".
    std::map<std::string, std::vector<std::string>> dataStyleMaps;
    // The page layouts as page set-ups, the layout of each master page, the master page of each
    // table style.
    std::map<std::string, sheet::PageSetup> pageLayouts;
    std::map<std::string, std::string> masterPageLayouts;
    std::map<std::string, std::string> tableMasterPages;

    // The page set-up a table of that style prints with, or nothing when its styles give none.
    const sheet::PageSetup* pageSetupOfTable(const std::string& tableStyle) const;
};

// Adds the styles of one part (styles.xml, or content.xml's automatic styles) to `styles`.
// Data styles become format codes ("dd.mm.yyyy", "#,##0.00"). The reading stops at the part's
// body.
void ReadOdsStyles(sheetfiles::XmlReading& xml, OdsStyles& styles);
// Gives each cell style the number format of its data style, once every part is read.
void ResolveNumberFormats(OdsStyles& styles);

// A length as OpenDocument writes it ("2.258cm", "0.1in", "12pt") in points.
std::optional<double> LengthInPoints(const QString& length);

}  // namespace ods
