/*
 * Reads the shared strings part and the worksheet parts of a workbook in one forward pass each,
 * without building a tree. For a sheet, a running row and column give the place of elements that
 * carry no reference of their own. A cell's children are first gathered as raw text, then turned
 * into a typed value with the help of the shared strings, the style and the date system, and
 * passed to the sheet builder. Page settings collect in a copy that is stored once the pass is
 * over, since the scaling is spread over two elements.
 */
#include "spreadsheet/xlsx/XlsxSheet.h"

#include <QDateTime>
#include <cmath>

#include "platform/DateTime.h"
#include "spreadsheet/files/CellReference.h"
#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/model/Defaults.h"

namespace xlsx {

namespace {

using sheetfiles::ParseBool;
using sheetfiles::ParseDouble;
using sheetfiles::ParseLong;
using L = QLatin1StringView;

// Texts of the part escape characters XML cannot hold as _xHHHH_.
QString unescaped(QString text) {
    // The search resumes behind each decoded character, so nothing is decoded twice: _x005F_x000D_
    // becomes the literal text _x000D_, not a carriage return.
    qsizetype at = text.indexOf(u"_x");
    // The seven characters of an escape must all be there, which also keeps the index at + 6
    // inside the text.
    while (at >= 0 && at + 7 <= text.size()) {
        bool ok = false;
        const unsigned code = text.mid(at + 2, 4).toUInt(&ok, 16);
        if (ok && text[at + 6] == u'_') {
            text.replace(at, 7, QChar(char16_t(code)));
            at = text.indexOf(u"_x", at + 1);
        } else {
            at = text.indexOf(u"_x", at + 2);
        }
    }
    return text;
}

// The plain text of a string item (<si> or <is>) whose start is the current element.
std::string stringItem(sheetfiles::XmlReading& xml) {
    // Rich text is split into runs with a <t> each, and these are joined in order. Phonetic hints
    // (<rPh>) hold <t> elements too and are skipped so that they do not end up in the text.
    const int depth = xml.depth();
    QString text;
    while (xml.nextElementWithin(depth)) {
        if (xml.is(L("rPh"))) {
            xml.skip();
        } else if (xml.is(L("t"))) {
            text += xml.text();
        }
    }
    return unescaped(text).toStdString();
}

// An ISO 8601 date and time ("2024-01-05T10:30:00") as a date value.
std::optional<double> isoDateValue(QStringView text) {
    // Three forms are tried in turn: date with time, date alone, which counts as midnight, and
    // time alone, which gives just the fraction of a day.
    QDateTime when = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!when.isValid()) {
        const QDate date = QDate::fromString(text.toString(), Qt::ISODate);
        if (!date.isValid()) {
            const QTime time = QTime::fromString(text.toString(), Qt::ISODateWithMs);
            if (!time.isValid()) return std::nullopt;
            return time.msecsSinceStartOfDay() / MSecsPerDay;
        }
        when = QDateTime(date, QTime(0, 0));
    }
    const QDate date = when.date();
    // Years outside 1 to 9999 give no date; valueOf then keeps the cell's text as it stands.
    if (date.year() < 1 || date.year() > 9999) return std::nullopt;
    return EncodeDate(date.year(), date.month(), date.day()) +
           when.time().msecsSinceStartOfDay() / MSecsPerDay;
}

// The type a cell's "t" gives its value.
enum class CellType { Number, Shared, Text, Bool, Date };

// Error values such as #N/A are kept as text. A missing or unknown type falls to Number, the
// format's default.
CellType cellTypeOf(QStringView t) {
    if (t == u"s") return CellType::Shared;
    if (t == u"str" || t == u"e" || t == u"inlineStr") return CellType::Text;
    if (t == u"b") return CellType::Bool;
    if (t == u"d") return CellType::Date;
    return CellType::Number;
}

// What the children of one <c> held. The flags tell an absent element from an empty one, which
// matters for formulas.
struct CellText {
    CellType type = CellType::Number;
    QString value;
    bool hasValue = false;
    bool formula = false;
    std::string inlineText;
    bool hasInline = false;
};

sheet::CellValue valueOf(const CellText& cell, const XlsxBook& book,
                         const XlsxStyles::Style& style) {
    // An inline text takes precedence over <v>, whatever type the cell states.
    if (cell.hasInline) return sheet::CellValue::Text(cell.inlineText);
    if (!cell.hasValue) return {};
    if (cell.type == CellType::Shared) {
        long long index = 0;
        // With three shared strings the valid indices are 0 to 2; index 3, a negative one or one
        // that is not a number gives an empty cell.
        if (!ParseLong(cell.value, index) || index < 0 ||
            index >= (long long)book.sharedStrings.size()) {
            return {};
        }
        const std::string_view text = book.sharedStrings[std::size_t(index)];
        return text.empty() ? sheet::CellValue() : sheet::CellValue::Text(std::string(text));
    }
    if (cell.type == CellType::Text) {
        if (cell.value.isEmpty()) return {};
        return sheet::CellValue::Text(unescaped(cell.value).toStdString());
    }
    if (cell.type == CellType::Bool) return sheet::CellValue::Bool(ParseBool(cell.value, false));
    if (cell.type == CellType::Date) {
        if (auto date = isoDateValue(cell.value)) return sheet::CellValue::Date(*date);
        return sheet::CellValue::Text(cell.value.toStdString());
    }
    double number = 0;
    if (!ParseDouble(cell.value, number)) return {};
    // The file stores dates as plain numbers, so only the style tells them apart: 45296 under a
    // date style is 5 January 2024 in the 1900 system. A serial that gives no date stays a number.
    if (style.date) {
        if (auto date = sheetfiles::DateValueFromSerial(number, book.dates)) {
            return sheet::CellValue::Date(*date);
        }
    }
    return sheet::CellValue::Double(number);
}

constexpr double PointsPerInch = 72;

// How the sheet's pages are scaled: a percentage, or fitted to pages (one by one unless told).
struct PageScaling {
    // Set by either of the two elements that carry scaling; while it is false, the page set-up
    // keeps the scaling it came with.
    bool given = false;
    bool fit = false;
    int scale = 100;
    int wide = 1;
    int tall = 1;
};

}  // namespace

SharedStrings ReadSharedStrings(sheetfiles::XmlReading& xml) {
    SharedStrings strings;
    while (xml.nextElement()) {
        // Empty items are added as well, because cells refer to the strings by position.
        if (xml.is(L("si"))) strings.add(stringItem(xml));
    }
    return strings;
}

void ReadXlsxSheet(sheetfiles::XmlReading& xml, const XlsxBook& book,
                   sheetfiles::SheetBuilder& sheet) {
    // The current position, counted from 1; 0 means nothing has been read yet. It lasts across
    // elements, because rows and cells may leave out their reference.
    long long row = 0, col = 0;
    double defaultHeight = 0;
    PageScaling scaling;
    sheet::PageSetup setup = sheet.sheet().pageSetup();
    while (xml.nextElement()) {
        if (xml.is(L("pageSetUpPr"))) {
            scaling.given = true;
            scaling.fit = ParseBool(xml.attribute(L("fitToPage")), false);
        } else if (xml.is(L("pageSetup"))) {
            scaling.given = true;
            long long number = 0;
            if (ParseLong(xml.attribute(L("paperSize")), number)) setup.readPaper(int(number));
            if (ParseLong(xml.attribute(L("scale")), number)) scaling.scale = int(number);
            if (ParseLong(xml.attribute(L("fitToWidth")), number)) scaling.wide = int(number);
            if (ParseLong(xml.attribute(L("fitToHeight")), number)) scaling.tall = int(number);
            const QStringView orientation = xml.attribute(L("orientation"));
            if (orientation == u"landscape" || orientation == u"portrait") {
                setup.orientation = orientation == u"landscape"
                                        ? sheet::PageSetup::Orientation::Landscape
                                        : sheet::PageSetup::Orientation::Portrait;
            }
        } else if (xml.is(L("pageMargins"))) {
            // The file gives inches and the model holds points: 0.75 becomes 54. The values start
            // at -1, which is no possible margin.
            double margins[4] = {-1, -1, -1, -1};
            const char* names[4] = {"left", "right", "top", "bottom"};
            for (int i = 0; i < 4; ++i) {
                if (ParseDouble(xml.attribute(L(names[i])), margins[i]))
                    margins[i] *= PointsPerInch;
            }
            setup.readMargins(margins[0], margins[1], margins[2], margins[3]);
        } else if (xml.is(L("sheetFormatPr"))) {
            ParseDouble(xml.attribute(L("defaultRowHeight")), defaultHeight);
        } else if (xml.is(L("row"))) {
            long long number = 0;
            // A row without a number follows the one before it: after row 5 comes row 6. The
            // column starts over so that the first cell without a reference lands in column 1.
            row = ParseLong(xml.attribute(L("r")), number) ? number : row + 1;
            col = 0;
            // Rows past the grid are still read until cut() reports true, since a cell with
            // content there has to reach fits() below. After that, skipping the element passes
            // over its cells too.
            if (row > sheet::Worksheet::MaxRows && sheet.cut()) {
                xml.skip();
                continue;
            }
            // Excel allows row heights from 0 to 409 points; a height outside that range is
            // ignored. The sheet's default height is known by now, as sheetFormatPr stands before
            // the rows.
            double height = 0;
            // A row as high as the default font needs, where the sheet says that is its default
            // height, was not set: libxlsxwriter gives such rows that height as a set one.
            if (ParseBool(xml.attribute(L("customHeight")), false) &&
                ParseDouble(xml.attribute(L("ht")), height) && height >= 0 && height <= 409 &&
                row >= 1 && row <= sheet::Worksheet::MaxRows &&
                !(height == defaultHeight && height == spreadsheet::DefaultRowHeight)) {
                sheet.sheet().setRowHeight(int(row), height);
            }
        } else if (xml.is(L("c"))) {
            sheetfiles::CellReference reference;
            // A reference sets the row as well as the column, and later cells count on from it:
            // after C5, a cell without a reference is D5.
            if (sheetfiles::ParseCellReference(xml.attribute(L("r")), reference)) {
                row = reference.row;
                col = reference.col;
            } else {
                ++col;
            }
            if (!sheetfiles::SheetBuilder::inGrid(row, col) && sheet.cut()) {
                xml.skip();
                continue;
            }
            long long styleIndex = 0;
            ParseLong(xml.attribute(L("s")), styleIndex);
            CellText cell;
            cell.type = cellTypeOf(xml.attribute(L("t")));
            const int depth = xml.depth();
            while (xml.nextElementWithin(depth)) {
                if (xml.is(L("v"))) {
                    cell.value = xml.text();
                    cell.hasValue = true;
                } else if (xml.is(L("f"))) {
                    // Only the presence of a formula is noted; its result comes from <v>, where
                    // the saving program stored it.
                    cell.formula = true;
                    xml.skip();
                } else if (xml.is(L("is"))) {
                    cell.inlineText = stringItem(xml);
                    cell.hasInline = true;
                } else {
                    xml.skip();
                }
            }
            // Tested again after the children are read, because only now is it known whether the
            // cell has content.
            if (!sheetfiles::SheetBuilder::inGrid(row, col)) {
                // Only a cell with content past the grid is told of.
                if (cell.formula || (cell.hasValue && !cell.value.isEmpty()) ||
                    (cell.hasInline && !cell.inlineText.empty())) {
                    sheet.fits(row, col);
                }
                continue;
            }
            const XlsxStyles::Style& style = book.styles.style(styleIndex);
            // An empty <v> is a real result only for a text formula, one that returns an empty
            // string. For other types it means the result was never stored.
            if (cell.formula &&
                (!cell.hasValue || (cell.value.isEmpty() && cell.type != CellType::Text))) {
                sheet.formulaWithoutValue(row, col);
            } else {
                sheet.setValue(row, col, valueOf(cell, book, style));
            }
            // Set for cells without a value too, so that fills and borders of empty cells are
            // kept.
            sheet.setFormat(row, col, style.format);
        } else if (xml.is(L("col"))) {
            long long first = 0, last = 0;
            double width = 0;
            if (!ParseLong(xml.attribute(L("min")), first) ||
                !ParseLong(xml.attribute(L("max")), last) || first < 1) {
                continue;
            }
            const bool hidden = ParseBool(xml.attribute(L("hidden")), false);
            // A hidden column needs no width of its own, as it is stored with width 0. Others
            // count only with a custom width from 0 to 255.
            if (!hidden &&
                !(ParseBool(xml.attribute(L("customWidth")), false) &&
                  ParseDouble(xml.attribute(L("width")), width) && width >= 0 && width <= 255)) {
                continue;
            }
            const double characters = hidden ? 0 : sheetfiles::ColumnWidthOfFileWidth(width);
            // One element may span columns far past the grid, so the loop ends at MaxCols at the
            // latest.
            for (long long c = first; c <= std::min<long long>(last, sheet::Worksheet::MaxCols);
                 ++c) {
                sheet.sheet().setColumnWidth(int(c), characters);
            }
        } else if (xml.is(L("mergeCell"))) {
            sheetfiles::CellReference first, last;
            if (sheetfiles::ParseCellBlock(xml.attribute(L("ref")), first, last)) {
                sheet.merge(first.row, first.col, last.row, last.col);
            }
        }
    }
    // The fit flag comes from pageSetUpPr and the numbers from pageSetup, so they can be applied
    // together only after the loop.
    if (scaling.given) setup.readScaling(scaling.fit, scaling.scale, scaling.wide, scaling.tall);
    sheet.sheet().setPageSetup(setup);
}

}  // namespace xlsx
