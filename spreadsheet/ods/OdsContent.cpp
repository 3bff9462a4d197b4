/*
 * Turns a workbook into the XML parts of an OpenDocument spreadsheet: the content with its tables,
 * the styles and the manifest. The content takes two passes over the sheets, because automatic
 * styles stand before the tables that name them: a first pass asks for the styles a sheet needs,
 * the styles are written, and the second pass asks again and gets the same names. The sheet
 * writers share one style table, so equal formats, widths and heights have one name across the
 * book. The short head goes through QXmlStreamWriter, the tables through XmlText into a string
 * that is handed on in pieces.
 */
#include "spreadsheet/ods/OdsContent.h"

#include <QDate>
#include <QXmlStreamWriter>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "spreadsheet/files/ColumnWidths.h"
#include "spreadsheet/files/DateFormat.h"
#include "spreadsheet/model/CellText.h"
#include "spreadsheet/model/Defaults.h"
#include "spreadsheet/model/RowHeights.h"
#include "spreadsheet/ods/OdsAutomaticStyles.h"
#include "spreadsheet/ods/XmlText.h"

namespace ods {

namespace {

// The prefixes are declared as plain attributes, to match the literal prefixed names used for the
// elements. Call it straight after the root's start element, while attributes can still be added
// to that tag.
void WriteNamespaces(QXmlStreamWriter& xml) {
    xml.writeAttribute("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    xml.writeAttribute("xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    xml.writeAttribute("xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    xml.writeAttribute("xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    xml.writeAttribute("xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    xml.writeAttribute("xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
    xml.writeAttribute("office:version", "1.2");
}

// Texts of a table are handed on when they have grown to this size.
constexpr std::size_t ChunkSize = 1 << 16;

// The shortest text that reads back as the same double.
std::string_view Number(double value, char (&text)[32]) {
    // Without a precision, to_chars gives the shortest form that round-trips. The longest double,
    // such as -1.7976931348623157e+308, takes 24 characters, so 32 are enough. The result points
    // into the caller's buffer and is good only as long as that is.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return {text, std::size_t(result.ptr - text)};
}

// A date value (days since 30 December 1899, the fraction the time of day) as an ISO date, with
// its time of day when it has one.
std::string IsoDate(double value) {
    // Rounding down, not towards zero, keeps the time of day from being negative: -1.25 splits
    // into day -2 and 0.75 of a day, 18:00 on 28 December 1899.
    const double days = std::floor(value);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    // For 45356.604166666664 this gives 52200000 ms, so 2024-03-05 at 14:30. A fraction just below
    // 1 may round up to a full day; adding it to midnight then carries into the next date.
    const qint64 msecs = std::llround((value - days) * MSecsPerDay);
    if (msecs == 0) return date.toString(Qt::ISODate).toStdString();
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs).toString(Qt::ISODateWithMs).toStdString();
}

// A text as paragraphs, one a line, with runs of blanks and tabs kept.
void WriteText(XmlText& xml, std::string_view text) {
    // `run` is where the characters not yet written begin, and `blanks` counts the blanks waiting
    // to become one text:s. In "a  b" the first blank stays in the run, the second flushes "a "
    // and is counted, and the b flushes the text:s before its own run goes out. An empty line
    // still gives an empty paragraph, so line feeds at the end of a text survive.
    std::size_t begin = 0;
    while (true) {
        const std::size_t newline = text.find('\n', begin);
        const std::string_view line =
            text.substr(begin, newline == std::string_view::npos ? newline : newline - begin);
        xml.start("text:p");
        std::size_t run = 0;
        int blanks = 0;
        auto flushRun = [&](std::size_t to) {
            if (to > run) xml.characters(line.substr(run, to - run));
        };
        auto flushBlanks = [&] {
            if (blanks == 0) return;
            xml.start("text:s");
            // A text:s without a count stands for one blank.
            if (blanks > 1) xml.attribute("text:c", blanks);
            xml.end();
            blanks = 0;
        };
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c != ' ' && c != '\t') {
                flushBlanks();
                continue;
            }
            // A blank is kept as it stands only after a character that is not one.
            if (c == ' ' && i > 0 && line[i - 1] != ' ' && line[i - 1] != '\t') continue;
            // The run goes out before the blank is counted. Where blanks are already waiting, the
            // run is empty, so the two never change places.
            flushRun(i);
            if (c == ' ') {
                ++blanks;
            } else {
                // Blanks met before the tab have to be written before it.
                flushBlanks();
                xml.start("text:tab");
                xml.end();
            }
            run = i + 1;
        }
        // At most one of these two has anything to write: a line ending in counted blanks has an
        // empty run, and one ending in other characters has no blanks waiting.
        flushRun(line.size());
        flushBlanks();
        xml.end();
        if (newline == std::string_view::npos) break;
        begin = newline + 1;
    }
}

// Writes one sheet as a table. nameStyles() must run before the shared styles are written, and
// write() after that, on an unchanged sheet: the used area and the row heights are worked out
// once, in the constructor. The sheet, the styles and the settings are held by reference and must
// outlive the writer.
class SheetWriter {
public:
    SheetWriter(const sheet::Worksheet& sheet, std::string tableStyle, AutomaticStyles& styles,
                const FormatSettings& settings)
        : sheet_(sheet), tableStyle_(std::move(tableStyle)), styles_(styles), settings_(settings) {
        lastRow_ = sheet_.lastRow();
        lastCol_ = sheet_.lastCol();
        // A merged range may reach past the last cell held: with that cell at B2 and a merge of
        // A1:D5, the table needs 5 rows and 4 columns.
        for (const sheet::CellRange& merged : sheet_.merges()) {
            lastRow_ = std::max(lastRow_, merged.row2);
            lastCol_ = std::max(lastCol_, merged.col2);
        }
        // At least one height, as an empty sheet still gets a row and rowStyle(1) reads the first
        // entry.
        shownHeights_ = spreadsheet::ShownRowHeights(sheet_, std::max(1, lastRow_));
    }

    // Names every automatic style the table asks for, so that they can be written before it.
    void nameStyles() {
        // The columns and rows gone through here are those write() asks styles for, the single
        // column and row of an empty sheet included. A style first asked for in write() would come
        // too late to be in the head.
        for (int col = 1; col <= std::max(1, lastCol_); ++col)
            styles_.column(sheetfiles::PointsOfColumnWidth(width(col)));
        for (int row = 1; row <= std::max(1, lastRow_); ++row)
            rowStyle(row);
        // The type goes along with the format because a date may need a different style from a
        // number of the same format.
        sheet_.forEachCellView(1, lastRow_, [this](int, int, const sheet::CellView& cell) {
            styles_.cell(cell.format, cell.type);
        });
    }

    // Writes the table into `out` through `xml`, handing `out` to `flush` (and emptying it)
    // whenever it has grown to a chunk.
    void write(XmlText& xml, std::string& out, const std::function<void(std::string_view)>& flush) {
        xml.start("table:table");
        xml.attribute("table:name", sheet_.name());
        xml.attribute("table:style-name", tableStyle_);
        writeColumns(xml, std::max(1, lastCol_));
        const auto& titles = sheet_.printTitles();
        // A sheet with nothing in it has lastRow_ 0 and skips the loop below; a last column of 0
        // makes writeRow put one blank cell in the row.
        if (lastRow_ == 0) writeRow(xml, 1, 1, 0);
        for (int row = 1; row <= lastRow_;) {
            if (titles && row == titles->first) xml.start("table:table-header-rows");
            int repeat = 1;
            // Empty rows of one height share a single element. A run is broken at both edges of
            // the title rows, so that `row` stops exactly where they begin and where they end:
            // with titles 3 to 4 and rows 1 to 9 empty, the runs are 1-2, 3-4 and 5-9.
            while (row + repeat <= lastRow_ && emptyRow(row) && emptyRow(row + repeat) &&
                   sameHeight(row, row + repeat) && !(titles && row + repeat == titles->first) &&
                   !(titles && row + repeat - 1 == titles->last)) {
                ++repeat;
            }
            writeRow(xml, row, repeat, lastCol_);
            row += repeat;
            if (titles && row - 1 == titles->last) xml.end();
            // The size is looked at between rows only, so a piece exceeds ChunkSize by whatever
            // its last row added.
            if (out.size() >= ChunkSize) flush(out), out.clear();
        }
        xml.end();
    }

private:
    double width(int col) const {
        const auto& widths = sheet_.columnWidths();
        const auto found = widths.find(col);
        return found == widths.end() ? spreadsheet::DefaultColumnWidth : found->second;
    }

    void writeColumns(XmlText& xml, int lastCol) {
        for (int col = 1; col <= lastCol;) {
            int repeat = 1;
            // Widths are compared as numbers, so a column set to the default width joins its
            // neighbours that have none set. Widths 10, 10, 8 give one element repeated twice and
            // one alone.
            while (col + repeat <= lastCol && width(col + repeat) == width(col))
                ++repeat;
            xml.start("table:table-column");
            xml.attribute("table:style-name",
                          styles_.column(sheetfiles::PointsOfColumnWidth(width(col))));
            if (repeat > 1) xml.attribute("table:number-columns-repeated", repeat);
            xml.end();
            col += repeat;
        }
    }

    // A visited cell counts whatever its type. A row crossed by a merge is not empty either: it
    // needs its spanning or covered cells, which a repeated blank row would lose.
    bool emptyRow(int row) const {
        bool holds = false;
        sheet_.forEachCellView(row, row, [&](int, int, const sheet::CellView&) { holds = true; });
        return !holds && std::none_of(sheet_.merges().begin(), sheet_.merges().end(),
                                      [row](const sheet::CellRange& merged) {
                                          return row >= merged.row1 && row <= merged.row2;
                                      });
    }

    // Equal heights are not enough: a row set to 15 points and one whose fonts need 15 have
    // different styles and cannot share an element.
    bool sameHeight(int row, int other) const {
        const auto& heights = sheet_.rowHeights();
        return heights.contains(row) == heights.contains(other) &&
               shownHeights_[row - 1] == shownHeights_[other - 1];
    }

    // The row's style: the height set on it, or the one its fonts need.
    const std::string& rowStyle(int row) {
        return styles_.row(shownHeights_[row - 1], !sheet_.rowHeights().contains(row));
    }

    // The merged range of the row's merges that holds the column, if any.
    const sheet::CellRange* mergeAt(int col) const {
        // Only columns are compared, as writeRow has already narrowed rowMerges_ to the ranges
        // that cross the row.
        for (const sheet::CellRange* merged : rowMerges_) {
            if (col >= merged->col1 && col <= merged->col2) return merged;
        }
        return nullptr;
    }

    // `next` is the first column not yet dealt with and `blanks` the plain empty cells counted but
    // not written. With cells in columns 2 and 5 of 8, the row gets one blank, the cell, two
    // blanks and the cell; the last three blanks are dropped. A repeated row has no cells and no
    // merges, so the merges of its first row do for the whole run.
    void writeRow(XmlText& xml, int row, int repeat, int lastCol) {
        xml.start("table:table-row");
        xml.attribute("table:style-name", rowStyle(row));
        if (repeat > 1) xml.attribute("table:number-rows-repeated", repeat);
        rowMerges_.clear();
        for (const sheet::CellRange& merged : sheet_.merges()) {
            if (row >= merged.row1 && row <= merged.row2) rowMerges_.push_back(&merged);
        }
        int blanks = 0, next = 1;
        // The columns from `next` to `col` - 1, which hold nothing.
        auto writeGap = [&](int col) {
            for (; next < col; ++next) {
                const sheet::CellRange* merged = rowMerges_.empty() ? nullptr : mergeAt(next);
                if (!merged) {
                    ++blanks;
                    continue;
                }
                writeBlanks(xml, blanks);
                // Only the top left cell of a range carries the spans, even when the sheet holds
                // no cell there. For B2:C3, row 2 has the spanning cell and a covered one, row 3
                // two covered ones.
                if (row != merged->row1 || next != merged->col1) {
                    xml.start("table:covered-table-cell");
                    xml.end();
                } else {
                    writeCell(xml, nullptr, merged);
                }
            }
        };
        sheet_.forEachCellView(row, row, [&](int, int col, const sheet::CellView& cell) {
            writeGap(col);
            writeBlanks(xml, blanks);
            const sheet::CellRange* merged = rowMerges_.empty() ? nullptr : mergeAt(col);
            if (merged && (row != merged->row1 || col != merged->col1)) {
                xml.start("table:covered-table-cell");
                // A covered cell keeps its style, but its value is not written.
                writeStyle(xml, cell);
                xml.end();
            } else {
                writeCell(xml, &cell, merged);
            }
            next = col + 1;
        });
        // Counts the blanks after the last cell and writes the merged cells among them.
        writeGap(lastCol + 1);
        // Blanks at the end of a row go without saying, unless they are the whole row.
        if (lastCol == 0 || blanks == lastCol) {
            // On an empty sheet nothing was counted, but a row must have at least one cell.
            blanks = std::max(blanks, 1);
            writeBlanks(xml, blanks);
        }
        xml.end();
    }

    // Sets the caller's count back to 0, so that it can be called before any cell without a test
    // and no blank is written twice.
    void writeBlanks(XmlText& xml, int& count) {
        if (count == 0) return;
        xml.start("table:table-cell");
        if (count > 1) xml.attribute("table:number-columns-repeated", count);
        xml.end();
        count = 0;
    }

    void writeStyle(XmlText& xml, const sheet::CellView& cell) {
        const std::string& style = styles_.cell(cell.format, cell.type);
        if (!style.empty()) xml.attribute("table:style-name", style);
    }

    // A cell that is no covered one: `cell` null for one that holds nothing.
    void writeCell(XmlText& xml, const sheet::CellView* cell, const sheet::CellRange* merged) {
        xml.start("table:table-cell");
        if (cell) writeStyle(xml, *cell);
        if (merged) {
            // Both ends belong to the range: C2:E4 spans 3 columns and 3 rows. The spans come
            // before the value, whose paragraphs would close the start tag to further attributes.
            xml.attribute("table:number-columns-spanned", merged->col2 - merged->col1 + 1);
            xml.attribute("table:number-rows-spanned", merged->row2 - merged->row1 + 1);
        }
        if (cell && cell->type != sheet::CellValue::Type::Empty) writeValue(xml, *cell);
        xml.end();
    }

    // Numbers, dates and booleans are written twice: exactly, in an attribute, and as the
    // formatted text a reader sees. Text has only its paragraphs.
    void writeValue(XmlText& xml, const sheet::CellView& cell) {
        char number[32];
        switch (cell.type) {
            case sheet::CellValue::Type::Text:
                xml.attribute("office:value-type", "string");
                WriteText(xml, cell.text());
                return;
            case sheet::CellValue::Type::Int:
            case sheet::CellValue::Type::Double:
                xml.attribute("office:value-type", "float");
                xml.attribute("office:value", Number(cell.number, number));
                break;
            case sheet::CellValue::Type::Date:
                xml.attribute("office:value-type", "date");
                xml.attribute("office:date-value", IsoDate(cell.number));
                break;
            case sheet::CellValue::Type::Bool:
                xml.attribute("office:value-type", "boolean");
                xml.attribute("office:boolean-value", cell.number != 0 ? "true" : "false");
                break;
            case sheet::CellValue::Type::Empty:
                return;
        }
        WriteText(xml, sheet::FormattedCellText(sheet::CellValue{cell.type, {}, cell.number},
                                                cell.format.numberFormat, settings_));
    }

    const sheet::Worksheet& sheet_;
    std::string tableStyle_;
    AutomaticStyles& styles_;
    const FormatSettings& settings_;
    int lastRow_ = 0, lastCol_ = 0;
    // The merges crossing the row being written, refilled by writeRow; they point into the sheet's
    // own list.
    std::vector<const sheet::CellRange*> rowMerges_;
    // The height each row shows at, from row 1.
    std::vector<double> shownHeights_;
};

}  // namespace

void WriteContentXml(const sheet::Workbook& book, const PageStyles& pages,
                     const FormatSettings& settings,
                     const std::function<void(std::string_view)>& write) {
    AutomaticStyles styles(sheetfiles::ExcelDateFormat(settings.ShortDateFormat));
    std::vector<SheetWriter> sheets;
    for (int i = 0; i < book.sheetCount(); ++i) {
        // The writers are kept for the second pass, so that each sheet's extent and row heights
        // are worked out once.
        sheets.emplace_back(book.sheet(i), pages.tableStyle(i).toStdString(), styles, settings);
        sheets.back().nameStyles();
    }
    // The head, with the automatic styles that come before the tables that name them.
    QByteArray head;
    {
        QXmlStreamWriter xml(&head);
        xml.writeStartDocument();
        xml.writeStartElement("office:document-content");
        WriteNamespaces(xml);
        xml.writeStartElement("office:automatic-styles");
        pages.writeTableStyles(xml);
        styles.write(xml);
        xml.writeEndElement();
        xml.writeStartElement("office:body");
        xml.writeStartElement("office:spreadsheet");
        // Writing no characters still closes the pending start tag. Without this the head would
        // end in an unfinished tag and the tables appended after it would be malformed.
        xml.writeCharacters({});
    }
    write(std::string_view(head.constData(), std::size_t(head.size())));
    // The tables: most of the document, and most of it cells, written through a writer that
    // costs a few appends a call.
    std::string out;
    // Room for a full piece and the row that takes it past the limit.
    out.reserve(2 * ChunkSize);
    XmlText xml(out);
    for (SheetWriter& sheet : sheets)
        sheet.write(xml, out, write);
    // The head's writer is gone with these three elements still open, so they are closed by hand.
    // `out` may still hold the end of the last table, which goes out with them.
    out += "</office:spreadsheet></office:body></office:document-content>\n";
    write(out);
}

QByteArray StylesXml(const PageStyles& pages) {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement("office:document-styles");
    WriteNamespaces(xml);

    xml.writeStartElement("office:styles");
    xml.writeStartElement("style:default-style");
    xml.writeAttribute("style:family", "table-cell");
    // The attributes that follow belong to this empty element, which closes itself; the end
    // element after them closes the default style.
    xml.writeEmptyElement("style:text-properties");
    xml.writeAttribute("fo:font-family", spreadsheet::DefaultFontName);
    xml.writeAttribute("fo:font-size", QString::number(spreadsheet::DefaultFontSize) + "pt");
    xml.writeEndElement();
    // Has no properties of its own, so cells of this style look as the default style above says.
    xml.writeEmptyElement("style:style");
    xml.writeAttribute("style:name", "Default");
    xml.writeAttribute("style:family", "table-cell");
    xml.writeEndElement();

    // The page layouts come before the master pages that refer to them.
    xml.writeStartElement("office:automatic-styles");
    pages.writePageLayouts(xml);
    xml.writeEndElement();
    xml.writeStartElement("office:master-styles");
    pages.writeMasterPages(xml);
    // Also closes the master styles and the root, which are still open.
    xml.writeEndDocument();
    return document;
}

QByteArray ManifestXml() {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement("manifest:manifest");
    xml.writeAttribute("xmlns:manifest", "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
    xml.writeAttribute("manifest:version", "1.2");
    auto entry = [&xml](const char* path, const char* type) {
        xml.writeEmptyElement("manifest:file-entry");
        xml.writeAttribute("manifest:full-path", path);
        // Compared as text, not as pointers. Only the entry of the package itself carries a
        // version.
        if (std::string_view(path) == "/") xml.writeAttribute("manifest:version", "1.2");
        xml.writeAttribute("manifest:media-type", type);
    };
    // The root entry gives the type of the whole package. A part added to the package needs its
    // entry here too.
    entry("/", OdsMimeType);
    entry("content.xml", "text/xml");
    entry("styles.xml", "text/xml");
    xml.writeEndDocument();
    return document;
}

}  // namespace ods
