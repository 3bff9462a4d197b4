/*
 * Turns the live applications into a flat list of text lines by walking applications, workbooks,
 * sheets and cells in nested order. No line names its parent: a line belongs to the nearest
 * heading line above it, so the order of the pushes carries the structure. The helpers above the
 * walk each render one value or one format, and describeSheet appends to the caller's list.
 */
#include "spreadsheet/objects/Describe.h"

#include <charconv>

#include "platform/Escape.h"
#include "spreadsheet/objects/Applications.h"

namespace {

// The plain form of to_chars picks the shorter of fixed and scientific notation, so 0.5 gives
// "0.5" but 100000 gives "1e+05". It writes no terminating zero, hence the end taken from
// result.ptr; 32 characters hold the longest double, so the error code isn't looked at.
std::string number(double value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string flag(bool value) {
    return value ? "1" : "0";
}

std::string valueText(const sheet::CellValue& value) {
    switch (value.type) {
        case sheet::CellValue::Type::Text:
            return "text " + EscapeLine(value.text);
        // Going through a 32-bit integer keeps whole numbers free of exponents: 100000 reads "int
        // 100000" here.
        case sheet::CellValue::Type::Int:
            return "int " + std::to_string(std::int32_t(value.number));
        case sheet::CellValue::Type::Double:
            return "double " + number(value.number);
        case sheet::CellValue::Type::Date:
            return "date " + number(value.number);
        case sheet::CellValue::Type::Bool:
            return "bool " + flag(value.number != 0);
        case sheet::CellValue::Type::Empty:
            break;
    }
    return {};
}

// Each part brings its own leading space, so the result joins straight onto the cell's position:
// "format 2 3" and " bold=0" make "format 2 3 bold=0". An attribute that is set to false or zero
// is still written; just the unset ones are left out.
std::string formatText(const sheet::CellFormat& format) {
    std::string text;
    if (format.bold) text += " bold=" + flag(*format.bold);
    if (format.size) text += " size=" + number(*format.size);
    if (format.fontName) text += " font=" + EscapeLine(*format.fontName);
    if (format.fillColor) text += " fill=" + std::to_string(*format.fillColor);
    if (format.hAlign) text += " halign=" + std::to_string(*format.hAlign);
    if (format.vAlign) text += " valign=" + std::to_string(*format.vAlign);
    if (format.hasBorders()) {
        const auto& b = format.borders;
        text += " borders=" + std::to_string(b[0]) + "," + std::to_string(b[1]) + "," +
                std::to_string(b[2]) + "," + std::to_string(b[3]);
    }
    if (format.numberFormat) text += " numfmt=" + EscapeLine(*format.numberFormat);
    return text;
}

void describeSheet(const sheet::Worksheet& sheet, std::vector<std::string>& lines) {
    for (const auto& [col, width] : sheet.columnWidths()) {
        lines.push_back("width " + std::to_string(col) + " " + number(width));
    }
    for (const auto& [row, height] : sheet.rowHeights()) {
        lines.push_back("height " + std::to_string(row) + " " + number(height));
    }
    for (const auto& merged : sheet.merges()) {
        lines.push_back("merge " + sheet::RangeAddress(merged));
    }
    if (const auto& titles = sheet.printTitles()) {
        lines.push_back("titles " + std::to_string(titles->first) + ":" +
                        std::to_string(titles->last));
    }
    // A cell with both a value and a format gives two lines, the value first; one with a format
    // alone gives no "cell" line.
    sheet.forEachCell(
        [&](int row, int col, const sheet::CellValue& value, const sheet::CellFormat& format) {
            std::string where = std::to_string(row) + " " + std::to_string(col);
            if (!value.empty()) lines.push_back("cell " + where + " " + valueText(value));
            if (!format.empty()) lines.push_back("format " + where + formatText(format));
        });
}

}  // namespace

std::vector<std::string> DescribeApplications() {
    std::vector<std::string> lines;
    // Numbers count the applications live at this call, so a later one moves up once an earlier
    // one has ended.
    int appNumber = 0;
    // The returned handles last for the whole loop, which keeps each application alive while it is
    // described.
    for (const auto& app : spreadsheet::LiveApplications()) {
        lines.push_back("application " + std::to_string(++appNumber) + " visible=" +
                        flag(app->visible()) + " alerts=" + flag(app->displayAlerts()) +
                        " workbooks=" + std::to_string(app->workbooks().size()));
        int bookNumber = 0;
        for (const auto& open : app->workbooks()) {
            const sheet::Workbook& book = *open.book;
            std::string file = book.fileName().empty() ? "-" : EscapeLine(book.fileName());
            lines.push_back("workbook " + std::to_string(++bookNumber) + " file=" + file +
                            " changed=" + flag(book.isChanged()));
            // The model counts sheets from 0, the text from 1.
            for (int j = 0; j < book.sheetCount(); ++j) {
                lines.push_back("sheet " + std::to_string(j + 1) + " " +
                                EscapeLine(book.sheet(j).name()));
                describeSheet(book.sheet(j), lines);
            }
        }
    }
    return lines;
}
