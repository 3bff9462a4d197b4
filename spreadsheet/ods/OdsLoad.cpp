/*
 * Reads the bytes of an OpenDocument spreadsheet into a new workbook. The package is opened, one
 * under a password is refused, the styles of both parts are gathered, and only then are the tables
 * read, since cells, rows and columns look their styles up by name. Positions are counted along
 * the way, because the format gives repeat counts and no coordinates. Repeats are cut to the grid
 * and the cells they fill are added up over the whole book, so that a few bytes cannot ask for
 * endless cells. RefuseFile and DamagedFile end the load: the code after them counts on their not
 * returning.
 */
#include "spreadsheet/ods/OdsLoad.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/DateTime.h"
#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/files/LoadErrors.h"
#include "spreadsheet/files/ReadMemory.h"
#include "spreadsheet/files/SheetBuilder.h"
#include "spreadsheet/files/XmlReading.h"
#include "spreadsheet/files/ZipPackage.h"
#include "spreadsheet/model/FormatCode.h"
#include "spreadsheet/ods/OdsStyles.h"

namespace ods {

namespace {

using L = QLatin1StringView;

// The cells that repeated rows and columns may spread over a workbook: a few whole sheets.
constexpr long long MaxSpreadCells = 1LL << 24;
// A block of empty cells with a format is spread only when it is this small; larger ones are
// formats of whole rows or columns, which the grid does not hold.
constexpr long long MaxFormatBlock = 1024;

// More repeats or spans than a grid has are cut to this many: the cells past the grid are
// left out all the same, and the sums and products of such counts stay far from overflowing.
constexpr long long MaxCount = 1LL << 31;

// A count that is missing, unreadable or below 1 is taken as 1, so a position always moves on;
// 3000000000 is cut to 2147483648.
long long repeatOf(const sheetfiles::XmlReading& xml, QLatin1StringView name) {
    long long count = 1;
    if (!sheetfiles::ParseLong(xml.attribute(name), count) || count < 1) return 1;
    return std::min(count, MaxCount);
}

// "2024-03-05" or "2024-03-05T14:30:00" as a date value.
std::optional<double> dateValue(QStringView text) {
    QDateTime when = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    // What cannot be read as a date and time is tried again by its first ten characters alone, as
    // midnight of that date: a bad time of day costs the time, not the date.
    if (!when.isValid()) {
        const QDate date = QDate::fromString(text.left(10).toString(), Qt::ISODate);
        if (!date.isValid()) return std::nullopt;
        when = QDateTime(date, QTime(0, 0));
    }
    // The date and time are taken as written, without conversion between time zones. Years outside
    // 1 to 9999 give no value.
    const QDate date = when.date();
    if (date.year() < 1 || date.year() > 9999) return std::nullopt;
    return EncodeDate(date.year(), date.month(), date.day()) +
           when.time().msecsSinceStartOfDay() / MSecsPerDay;
}

// "PT09H05M00S" (also with days or a fraction of a second) as a fraction of a day.
std::optional<double> timeValue(QStringView text) {
    // Every part is optional, and a part left out counts as 0 below. Hours may pass 24: "PT36H"
    // gives 1.5, "-PT12H" gives -0.5 and "PT09H05M00S" gives 32700 / 86400, about 0.378.
    static const QRegularExpression pattern(
        QStringLiteral("^-?P(?:(\\d+)D)?T?(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+(?:\\.\\d+)?)S)?$"));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch()) return std::nullopt;
    const double sign = text.startsWith(u'-') ? -1 : 1;
    const double seconds = match.captured(1).toDouble() * 86400 +
                           match.captured(2).toDouble() * 3600 + match.captured(3).toDouble() * 60 +
                           match.captured(4).toDouble();
    return sign * seconds / 86400;
}

// The text of a cell: its paragraphs joined by line feeds, text:s as its blanks, text:tab and
// text:line-break as their characters.
std::string cellText(sheetfiles::XmlReading& xml) {
    const int depth = xml.depth();
    QString text;
    bool firstParagraph = true;
    while (xml.nextElementWithin(depth)) {
        // Other children, such as a comment on the cell, are skipped whole, or their own
        // paragraphs would be taken for the cell's text.
        if (!xml.is(L("p")) && !xml.is(L("h"))) {
            xml.skip();
            continue;
        }
        // A flag rather than a test for empty text, so that an empty first paragraph keeps its
        // line feed: "" and "b" give "\nb".
        if (!firstParagraph) text += u'\n';
        firstParagraph = false;
        text += xml.mixedText();
    }
    return text.toStdString();
}

struct Table {
    std::string name;
    std::optional<sheet::RowSpan> headerRows;
};

// Fills the workbook from the content part in one pass. The column styles and runs belong to the
// table being read and are cleared for each one, while the count of spread cells runs on over all
// tables. The path, styles and notes are held by reference and must outlive the reader.
class ContentReader {
public:
    ContentReader(const std::string& path, const OdsStyles& styles, sheetfiles::LoadNotes& notes)
        : path_(path), styles_(styles), notes_(notes) {}

    void read(sheetfiles::XmlReading& xml, sheet::Workbook& book) {
        while (xml.nextElement()) {
            if (!xml.is(L("table")) || !xml.hasAttribute(L("name"))) continue;
            // Tested before the sheet is added: a book with too many sheets is refused as a whole,
            // not loaded with some missing.
            if (book.sheetCount() == sheet::Workbook::MaxSheets) {
                sheetfiles::RefuseFile(path_, "в книге больше 255 листов");
            }
            sheet::Worksheet& worksheet =
                book.addSheet(xml.attribute(L("name")).toString().toStdString());
            if (const sheet::PageSetup* setup = styles_.pageSetupOfTable(
                    xml.attribute(L("style-name")).toString().toStdString()))
                worksheet.setPageSetup(*setup);
            sheetfiles::SheetBuilder builder(worksheet, notes_);
            readTable(xml, builder);
        }
    }

private:
    // The format a style name sets, or null where there is nothing to set: no name, the default
    // style, an unknown name, an empty format or one equal to the book's default. Callers rely on
    // null to drop empty cells. The pointer leads into the style table.
    const sheet::CellFormat* cellStyle(QStringView name) const {
        if (name.isEmpty() || name == u"Default") return nullptr;
        auto found = styles_.cells.find(name.toString().toStdString());
        if (found == styles_.cells.end() || found->second.empty()) return nullptr;
        return found->second == styles_.defaultCell ? nullptr : &found->second;
    }

    void readTable(sheetfiles::XmlReading& xml, sheetfiles::SheetBuilder& sheet) {
        const int depth = xml.depth();
        columnStyles_.clear();
        columnRuns_.clear();
        long long row = 1, column = 1;
        // The depth of the header group being read, 0 outside one. Its rows lie deeper, so the
        // first element at the same depth or above ends it: for a group at depth 5 with rows at 6,
        // a row at 5 is an ordinary one.
        int headerDepth = 0;
        std::optional<sheet::RowSpan> header;
        // Elements not named below are entered rather than skipped, which is how columns and rows
        // inside groups are found.
        while (xml.nextElementWithin(depth)) {
            if (headerDepth && xml.depth() <= headerDepth) headerDepth = 0;
            if (xml.is(L("table-header-rows"))) {
                headerDepth = xml.depth();
            } else if (xml.is(L("table-column"))) {
                const long long count = repeatOf(xml, L("number-columns-repeated"));
                readColumn(xml, column, count);
                column += count;
            } else if (xml.is(L("table-row"))) {
                // The columns come before the rows, so their widths are settled at the first row,
                // when the count for each style is complete. That empties the runs, so it happens
                // once a table; the call after the loop serves a table without rows.
                if (!columnRuns_.empty()) setColumnWidths(sheet);
                const long long count = repeatOf(xml, L("number-rows-repeated"));
                if (headerDepth && row <= sheet::Worksheet::MaxRows) {
                    const int last =
                        int(std::min<long long>(row + count - 1, sheet::Worksheet::MaxRows));
                    // A sheet has one span of title rows, so further header rows only move its
                    // end: row 1, then a row repeated twice, give 1-1 and then 1-3.
                    header = header ? sheet::RowSpan{header->first, last}
                                    : sheet::RowSpan{int(row), last};
                }
                // Rows past the grid are still read at first, since readCell notes there that a
                // value is lost. Once cut() is true they can be skipped.
                if (row > sheet::Worksheet::MaxRows && sheet.cut()) {
                    xml.skip();
                } else {
                    readRow(xml, sheet, row, count);
                }
                row += count;
            }
        }
        if (!columnRuns_.empty()) setColumnWidths(sheet);
        sheet.sheet().setPrintTitles(header);
    }

    void readColumn(sheetfiles::XmlReading& xml, long long first, long long count) {
        const QString cellStyleName = xml.attribute(L("default-cell-style-name")).toString();
        // For columns wholly past the grid `last` is below `first`, and nothing is kept of them.
        const long long last = std::min<long long>(first + count - 1, sheet::Worksheet::MaxCols);
        // Only styles that set something are remembered, so a cell in any other column finds none
        // and can be dropped when empty.
        if (cellStyle(cellStyleName)) {
            for (long long c = first; c <= last; ++c)
                columnStyles_[c] = cellStyleName;
        }
        if (first <= last) {
            columnRuns_.push_back(
                {first, last, xml.attribute(L("style-name")).toString().toStdString()});
        }
    }

    // Column widths but those of the style more columns have than any other, the sheet's
    // default width; where no style has the most, every column's.
    void setColumnWidths(sheetfiles::SheetBuilder& sheet) {
        std::map<std::string, long long> columns;
        for (const ColumnRun& run : columnRuns_)
            columns[run.style] += run.last - run.first + 1;
        std::string common;
        long long most = 0;
        // A tie clears the choice, and a larger count makes a new one. Styles on 2, 2 and 5
        // columns end with the third as common; on 3 and 3 columns there is none, and every known
        // width is set.
        for (const auto& [style, count] : columns) {
            if (count == most) common.clear();
            if (count > most) common = style, most = count;
        }
        for (const ColumnRun& run : columnRuns_) {
            auto width = styles_.columnWidths.find(run.style);
            if (width == styles_.columnWidths.end() || (!common.empty() && run.style == common))
                continue;
            const double characters = sheetfiles::ColumnWidthOfPoints(width->second);
            for (long long c = run.first; c <= run.last; ++c) {
                sheet.sheet().setColumnWidth(int(c), characters);
            }
        }
        columnRuns_.clear();
    }

    void readRow(sheetfiles::XmlReading& xml, sheetfiles::SheetBuilder& sheet, long long row,
                 long long rows) {
        const int depth = xml.depth();
        auto height =
            styles_.rowHeights.find(xml.attribute(L("style-name")).toString().toStdString());
        // A height above 409 points is left out, not cut down to it.
        if (height != styles_.rowHeights.end() && height->second <= 409) {
            // A twip is a twentieth of a point: 12.83 points are 256.6 twips, rounded to 257, so
            // 12.85 points.
            const double points = std::round(height->second * 20) / 20;  // whole twips
            const long long last = std::min<long long>(row + rows - 1, sheet::Worksheet::MaxRows);
            // A repeated row has its height set on its first 1024 rows at most, as the last row of
            // a table may be repeated down to the end of the grid.
            for (long long r = row; r <= last && r - row < MaxFormatBlock; ++r) {
                sheet.sheet().setRowHeight(int(r), points);
            }
        }
        long long column = 1;
        while (xml.nextElementWithin(depth)) {
            // Covered cells take up columns like any other; without counting them, the cells after
            // a merge would move to the left.
            const bool covered = xml.is(L("covered-table-cell"));
            if (!covered && !xml.is(L("table-cell"))) {
                xml.skip();
                continue;
            }
            const long long columns = repeatOf(xml, L("number-columns-repeated"));
            if (column > sheet::Worksheet::MaxCols && sheet.cut()) {
                xml.skip();
            } else {
                readCell(xml, sheet, row, rows, column, columns, covered);
            }
            column += columns;
        }
    }

    // Settles the cell's format, spans and value, then puts them on the block of `rows` by
    // `columns` cells that its repeats stand for. Whichever way the value is read, the element is
    // read to its end, so that readRow goes on with the next cell.
    void readCell(sheetfiles::XmlReading& xml, sheetfiles::SheetBuilder& sheet, long long row,
                  long long rows, long long column, long long columns, bool covered) {
        QString styleName = xml.attribute(L("style-name")).toString();
        if (styleName.isEmpty()) {
            auto columnStyle = columnStyles_.find(column);
            if (columnStyle != columnStyles_.end()) styleName = columnStyle->second;
        }
        const sheet::CellFormat* format = cellStyle(styleName);
        long long spanRows = 1, spanColumns = 1;
        sheetfiles::ParseLong(xml.attribute(L("number-rows-spanned")), spanRows);
        sheetfiles::ParseLong(xml.attribute(L("number-columns-spanned")), spanColumns);
        // A span of zero or less becomes 1, and a huge one is cut so that adding it to a row or
        // column cannot overflow.
        spanRows = std::clamp(spanRows, 1LL, MaxCount);
        spanColumns = std::clamp(spanColumns, 1LL, MaxCount);
        const bool formula = xml.hasAttribute(L("formula"));
        // Two attributes share this local name, so each is asked for with its prefix. The calcext
        // one tells errors and booleans apart where the office one does not.
        const QStringView type = xml.attributeIn(L("office"), L("value-type"));
        const bool untyped = type.isEmpty();
        const QStringView calculated = xml.attributeIn(L("calcext"), L("value-type"));
        const bool error = calculated == u"error";
        sheet::CellValue value;
        if (covered) {
            xml.skip();
        } else if (error || untyped || type == u"string") {
            std::string text = xml.attribute(L("string-value")).toString().toStdString();
            if (text.empty()) {
                text = cellText(xml);
            } else {
                xml.skip();
            }
            if (!text.empty()) value = sheet::CellValue::Text(std::move(text));
        } else {
            // A boolean by the calcext type wins over the office type, which may say float;
            // typedValue then finds it in the plain value, where "0" is false.
            value = typedValue(xml, calculated == u"boolean" ? QStringView(u"boolean") : type);
            xml.skip();
            // A time in a format that shows no time of day (an elapsed time) is a duration.
            if (type == u"time" && value.type == sheet::CellValue::Type::Date && format &&
                format->numberFormat && !sheet::IsDateFormatCode(*format->numberFormat)) {
                value.type = sheet::CellValue::Type::Double;
            }
        }
        // Only a formula without a type is reported: one with a type has been calculated, and an
        // empty string is a proper result.
        if (formula && value.empty() && untyped && !covered) {
            sheet.formulaWithoutValue(row, column);
        }
        // An empty cell without a format stores nothing, however often it is repeated, and does
        // not count towards the limit; a merge starting at it is still made.
        if (value.empty() && !format) {
            if (spanRows > 1 || spanColumns > 1) {
                sheet.merge(row, column, row + spanRows - 1, column + spanColumns - 1);
            }
            return;
        }
        // Each factor is at most 2^31, so the product fits. A format on 1000 rows by 2 columns of
        // empty cells is over 1024 and is dropped; on 500 by 2 it is kept.
        if (value.empty() && rows * columns > MaxFormatBlock) return;
        const long long lastRow = std::min<long long>(row + rows - 1, sheet::Worksheet::MaxRows);
        const long long lastColumn =
            std::min<long long>(column + columns - 1, sheet::Worksheet::MaxCols);
        // Only a lost value is worth a note, not a lost format. This stands before the grid test
        // below, so that a value starting past the grid is noted as well.
        if (!value.empty() && (lastRow < row + rows - 1 || lastColumn < column + columns - 1)) {
            notes_.cutToGrid = true;
        }
        if (!sheetfiles::SheetBuilder::inGrid(row, column)) return;
        // Counted before anything is stored, so a block that is too large is refused without being
        // written. An unrepeated cell adds 1; the limit is 16777216 for the whole book.
        spread_ += (lastRow - row + 1) * (lastColumn - column + 1);
        if (spread_ > MaxSpreadCells) sheetfiles::RefuseFile(path_, "в книге слишком много ячеек");
        for (long long r = row; r <= lastRow; ++r) {
            for (long long c = column; c <= lastColumn; ++c) {
                sheet.setValue(r, c, value);
                if (format) sheet.setFormat(r, c, *format);
                // Each copy of a repeated cell gets a merged range of its own, starting at that
                // copy.
                if (spanRows > 1 || spanColumns > 1) {
                    sheet.merge(r, c, r + spanRows - 1, c + spanColumns - 1);
                }
            }
        }
    }

    // Gives an empty value for an unknown type or an unreadable number, date or time; the cell is
    // then treated as an empty one and may keep its format. Percentages and currencies become
    // plain numbers, since their look is a matter of format.
    static sheet::CellValue typedValue(const sheetfiles::XmlReading& xml, QStringView type) {
        if (type == u"float" || type == u"percentage" || type == u"currency") {
            double number = 0;
            if (sheetfiles::ParseDouble(xml.attribute(L("value")), number)) {
                return sheet::CellValue::Double(number);
            }
        } else if (type == u"date") {
            if (auto date = dateValue(xml.attribute(L("date-value")))) {
                return sheet::CellValue::Date(*date);
            }
        } else if (type == u"time") {
            if (auto time = timeValue(xml.attribute(L("time-value")))) {
                // A time becomes a date value with only a fraction of a day; readCell turns it
                // into a number when the format is not one for dates.
                return sheet::CellValue::Date(*time);
            }
        } else if (type == u"boolean") {
            if (xml.hasAttribute(L("boolean-value"))) {
                return sheet::CellValue::Bool(
                    sheetfiles::ParseBool(xml.attribute(L("boolean-value")), false));
            }
            return sheet::CellValue::Bool(xml.attribute(L("value")) != u"0");
        }
        return {};
    }

    const std::string& path_;
    const OdsStyles& styles_;
    sheetfiles::LoadNotes& notes_;
    struct ColumnRun {
        long long first, last;
        std::string style;
    };
    // The columns of the current table as declared, cut to the grid, waiting for setColumnWidths.
    std::vector<ColumnRun> columnRuns_;
    // For each column with a default cell style that sets something, the name of that style, used
    // by cells that name none.
    std::map<long long, QString> columnStyles_;
    // The cells stored so far over all tables, never set back.
    long long spread_ = 0;
};

// Whether the package's manifest gives any member encryption data: a document saved with a
// password, whose parts are encrypted.
bool IsEncrypted(sheetfiles::ZipPackage& package, const std::string& path) {
    const std::optional<std::string> manifest = package.read("META-INF/manifest.xml");
    // A package without a manifest is taken as not encrypted, and loading goes on.
    if (!manifest) return false;
    sheetfiles::XmlReading xml(*manifest, path);
    while (xml.nextElement()) {
        if (xml.is(L("encryption-data"))) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<sheet::Workbook> LoadOds(std::string_view bytes, const std::string& path,
                                         sheetfiles::LoadNotes& notes) {
    std::unique_ptr<sheetfiles::ZipPackage> package = sheetfiles::ZipPackage::Open(bytes, path);
    if (!package) sheetfiles::DamagedFile(path);
    // Asked before any other part is read: encrypted parts are no readable XML and would pass for
    // a damaged file.
    if (IsEncrypted(*package, path)) sheetfiles::RefuseFile(path, "книга защищена паролем");
    // The content part is read twice as it is unpacked, for its styles and then for its
    // tables, rather than held whole.
    auto content = [&] {
        std::unique_ptr<QIODevice> part = package->stream("content.xml");
        if (!part) sheetfiles::DamagedFile(path);
        return sheetfiles::XmlReading(std::move(part), path);
    };
    OdsStyles styles;
    // This part may be missing, unlike the content. It is read first, as the automatic styles of
    // the content may build on the common ones.
    if (std::unique_ptr<QIODevice> common = package->stream("styles.xml")) {
        sheetfiles::XmlReading xml(std::move(common), path);
        ReadOdsStyles(xml, styles);
    }
    sheetfiles::XmlReading contentStyles = content();
    ReadOdsStyles(contentStyles, styles);
    // Left until both parts are in `styles`, so that the number formats of either can be found.
    ResolveNumberFormats(styles);
    auto book = std::make_unique<sheet::Workbook>();
    // Made before the tables are read and kept to the end of the function, so that it is in force
    // while the workbook grows.
    const sheetfiles::ReadMemoryLimit limit(*book, bytes.size());
    sheetfiles::XmlReading tables = content();
    ContentReader(path, styles, notes).read(tables, *book);
    // A content part without a single named table is no spreadsheet that can be shown.
    if (book->sheetCount() == 0) sheetfiles::DamagedFile(path);
    return book;
}

}  // namespace ods
