#include "spreadsheet/ods/OdsContent.h"

#include <QDate>
#include <QXmlStreamWriter>
#include <charconv>
#include <cmath>

#include "platform/DateTime.h"
#include "spreadsheet/Defaults.h"
#include "spreadsheet/model/CellText.h"
#include "spreadsheet/ods/OdsAutomaticStyles.h"
#include "spreadsheet/xls/DateFormat.h"

namespace ods {

namespace {

void WriteNamespaces(QXmlStreamWriter& xml) {
    xml.writeAttribute("xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    xml.writeAttribute("xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0");
    xml.writeAttribute("xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    xml.writeAttribute("xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    xml.writeAttribute("xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0");
    xml.writeAttribute("xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");
    xml.writeAttribute("office:version", "1.2");
}

QString Number(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return QString::fromLatin1(text, int(result.ptr - text));
}

// A date value (days since 30 December 1899, the fraction the time of day) as an ISO date, with
// its time of day when it has one.
QString IsoDate(double value) {
    const double days = std::floor(value);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    const qint64 msecs = std::llround((value - days) * MSecsPerDay);
    if (msecs == 0) return date.toString(Qt::ISODate);
    return QDateTime(date, QTime(0, 0)).addMSecs(msecs).toString(Qt::ISODateWithMs);
}

// A text as paragraphs, one a line, with runs of blanks and tabs kept.
void WriteText(QXmlStreamWriter& xml, const QString& text) {
    for (const QString& line : text.split(u'\n')) {
        xml.writeStartElement(QStringLiteral("text:p"));
        QString run;
        int blanks = 0;
        auto flushBlanks = [&] {
            if (blanks == 0) return;
            xml.writeEmptyElement(QStringLiteral("text:s"));
            if (blanks > 1) xml.writeAttribute(QStringLiteral("text:c"), QString::number(blanks));
            blanks = 0;
        };
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // A blank is kept as it stands only after a character that is not one.
            if (c == u' ' && i > 0 && line[i - 1] != u' ' && line[i - 1] != u'\t') {
                run += c;
            } else if (c == u' ') {
                if (!run.isEmpty()) xml.writeCharacters(run), run.clear();
                ++blanks;
            } else if (c == u'\t') {
                if (!run.isEmpty()) xml.writeCharacters(run), run.clear();
                flushBlanks();
                xml.writeEmptyElement(QStringLiteral("text:tab"));
            } else {
                flushBlanks();
                run += c;
            }
        }
        if (!run.isEmpty()) xml.writeCharacters(run);
        flushBlanks();
        xml.writeEndElement();
    }
}

class SheetWriter {
public:
    SheetWriter(QXmlStreamWriter& xml, const sheet::Worksheet& sheet, AutomaticStyles& styles,
                const FormatSettings& settings)
        : xml_(xml), sheet_(sheet), styles_(styles), settings_(settings) {}

    void write() {
        xml_.writeStartElement(QStringLiteral("table:table"));
        xml_.writeAttribute(QStringLiteral("table:name"), QString::fromStdString(sheet_.name()));
        int lastRow = sheet_.lastRow(), lastCol = sheet_.lastCol();
        for (const sheet::CellRange& merged : sheet_.merges()) {
            lastRow = std::max(lastRow, merged.row2);
            lastCol = std::max(lastCol, merged.col2);
        }
        writeColumns(std::max(1, lastCol));
        const auto& titles = sheet_.printTitles();
        if (lastRow == 0) writeRow(1, 1, 0);
        for (int row = 1; row <= lastRow;) {
            if (titles && row == titles->first)
                xml_.writeStartElement(QStringLiteral("table:table-header-rows"));
            int repeat = 1;
            while (row + repeat <= lastRow && emptyRow(row) && emptyRow(row + repeat) &&
                   sameHeight(row, row + repeat) && !(titles && row + repeat == titles->first) &&
                   !(titles && row + repeat - 1 == titles->last)) {
                ++repeat;
            }
            writeRow(row, repeat, lastCol);
            row += repeat;
            if (titles && row - 1 == titles->last) xml_.writeEndElement();
        }
        xml_.writeEndElement();
    }

private:
    double width(int col) const {
        const auto& widths = sheet_.columnWidths();
        const auto found = widths.find(col);
        return found == widths.end() ? spreadsheet::DefaultColumnWidth : found->second;
    }

    void writeColumns(int lastCol) {
        for (int col = 1; col <= lastCol;) {
            int repeat = 1;
            while (col + repeat <= lastCol && width(col + repeat) == width(col))
                ++repeat;
            xml_.writeEmptyElement(QStringLiteral("table:table-column"));
            xml_.writeAttribute(QStringLiteral("table:style-name"),
                                styles_.column(spreadsheet::ColumnWidthPoints(width(col))));
            if (repeat > 1)
                xml_.writeAttribute(QStringLiteral("table:number-columns-repeated"),
                                    QString::number(repeat));
            col += repeat;
        }
    }

    bool emptyRow(int row) const {
        for (int col = 1; col <= sheet_.lastCol(); ++col) {
            if (sheet_.holds(row, col) || sheet_.mergeAt(row, col)) return false;
        }
        return true;
    }

    bool sameHeight(int row, int other) const {
        const auto& heights = sheet_.rowHeights();
        const auto a = heights.find(row), b = heights.find(other);
        if (a == heights.end() || b == heights.end()) return a == b;
        return a->second == b->second;
    }

    void writeRow(int row, int repeat, int lastCol) {
        xml_.writeStartElement(QStringLiteral("table:table-row"));
        const auto& heights = sheet_.rowHeights();
        if (const auto found = heights.find(row); found != heights.end())
            xml_.writeAttribute(QStringLiteral("table:style-name"), styles_.row(found->second));
        if (repeat > 1)
            xml_.writeAttribute(QStringLiteral("table:number-rows-repeated"),
                                QString::number(repeat));
        int blanks = 0;
        for (int col = 1; col <= lastCol; ++col) {
            const sheet::CellRange* merged = sheet_.mergeAt(row, col);
            const bool covered = merged && (row != merged->row1 || col != merged->col1);
            const bool holds = sheet_.holds(row, col);
            if (!covered && !holds && !merged) {
                ++blanks;
                continue;
            }
            writeBlanks(blanks);
            if (covered) {
                xml_.writeEmptyElement(QStringLiteral("table:covered-table-cell"));
                if (holds) writeStyle(sheet_.format(row, col), sheet_.value(row, col));
            } else {
                writeCell(row, col, merged);
            }
        }
        if (lastCol == 0 || blanks == lastCol) {
            blanks = std::max(blanks, 1);
            writeBlanks(blanks);
        }
        xml_.writeEndElement();
    }

    void writeBlanks(int& count) {
        if (count == 0) return;
        xml_.writeEmptyElement(QStringLiteral("table:table-cell"));
        if (count > 1)
            xml_.writeAttribute(QStringLiteral("table:number-columns-repeated"),
                                QString::number(count));
        count = 0;
    }

    void writeStyle(const sheet::CellFormat& format, const sheet::CellValue& value) {
        const QString style = styles_.cell(format, value);
        if (!style.isEmpty()) xml_.writeAttribute(QStringLiteral("table:style-name"), style);
    }

    void writeCell(int row, int col, const sheet::CellRange* merged) {
        const sheet::CellValue value = sheet_.value(row, col);
        xml_.writeStartElement(QStringLiteral("table:table-cell"));
        const sheet::CellFormat& format = sheet_.format(row, col);
        writeStyle(format, value);
        if (merged) {
            xml_.writeAttribute(QStringLiteral("table:number-columns-spanned"),
                                QString::number(merged->col2 - merged->col1 + 1));
            xml_.writeAttribute(QStringLiteral("table:number-rows-spanned"),
                                QString::number(merged->row2 - merged->row1 + 1));
        }
        if (!value.empty()) {
            switch (value.type) {
                case sheet::CellValue::Type::Text:
                    xml_.writeAttribute(QStringLiteral("office:value-type"),
                                        QStringLiteral("string"));
                    break;
                case sheet::CellValue::Type::Int:
                case sheet::CellValue::Type::Double:
                    xml_.writeAttribute(QStringLiteral("office:value-type"),
                                        QStringLiteral("float"));
                    xml_.writeAttribute(QStringLiteral("office:value"), Number(value.number));
                    break;
                case sheet::CellValue::Type::Date:
                    xml_.writeAttribute(QStringLiteral("office:value-type"),
                                        QStringLiteral("date"));
                    xml_.writeAttribute(QStringLiteral("office:date-value"), IsoDate(value.number));
                    break;
                case sheet::CellValue::Type::Bool:
                    xml_.writeAttribute(QStringLiteral("office:value-type"),
                                        QStringLiteral("boolean"));
                    xml_.writeAttribute(
                        QStringLiteral("office:boolean-value"),
                        value.number != 0 ? QStringLiteral("true") : QStringLiteral("false"));
                    break;
                case sheet::CellValue::Type::Empty:
                    break;
            }
            WriteText(xml_, QString::fromStdString(
                                sheet::FormattedCellText(value, format.numberFormat, settings_)));
        }
        xml_.writeEndElement();
    }

    QXmlStreamWriter& xml_;
    const sheet::Worksheet& sheet_;
    AutomaticStyles& styles_;
    const FormatSettings& settings_;
};

}  // namespace

QByteArray ContentXml(const sheet::Workbook& book, const FormatSettings& settings) {
    AutomaticStyles styles(xls::ExcelDateFormat(settings.ShortDateFormat));
    // Written into texts, which cost far less a call than a device, and encoded once.
    QString tables;
    {
        QXmlStreamWriter xml(&tables);
        for (int i = 0; i < book.sheetCount(); ++i)
            SheetWriter(xml, book.sheet(i), styles, settings).write();
    }
    // The styles come before the tables that name them, but are known only once the tables
    // are written.
    QString document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement("office:document-content");
    WriteNamespaces(xml);
    styles.write(xml);
    xml.writeStartElement("office:body");
    xml.writeStartElement("office:spreadsheet");
    xml.writeCharacters({});
    document += tables;
    document += u"</office:spreadsheet></office:body></office:document-content>\n";
    return document.toUtf8();
}

QByteArray StylesXml() {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.writeStartDocument();
    xml.writeStartElement("office:document-styles");
    WriteNamespaces(xml);

    xml.writeStartElement("office:styles");
    xml.writeStartElement("style:default-style");
    xml.writeAttribute("style:family", "table-cell");
    xml.writeEmptyElement("style:text-properties");
    xml.writeAttribute("fo:font-family", spreadsheet::DefaultFontName);
    xml.writeAttribute("fo:font-size", QString::number(spreadsheet::DefaultFontSize) + "pt");
    xml.writeEndElement();
    xml.writeEmptyElement("style:style");
    xml.writeAttribute("style:name", "Default");
    xml.writeAttribute("style:family", "table-cell");
    xml.writeEndElement();

    // A4 portrait with margins of 15 mm and the page number below, as the program prints.
    xml.writeStartElement("office:automatic-styles");
    xml.writeStartElement("style:page-layout");
    xml.writeAttribute("style:name", "pm1");
    xml.writeEmptyElement("style:page-layout-properties");
    xml.writeAttribute("fo:page-width", "210mm");
    xml.writeAttribute("fo:page-height", "297mm");
    xml.writeAttribute("style:print-orientation", "portrait");
    for (const char* side :
         {"fo:margin-top", "fo:margin-bottom", "fo:margin-left", "fo:margin-right"})
        xml.writeAttribute(side, "15mm");
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement("office:master-styles");
    xml.writeStartElement("style:master-page");
    xml.writeAttribute("style:name", "Default");
    xml.writeAttribute("style:page-layout-name", "pm1");
    xml.writeStartElement("style:footer");
    xml.writeStartElement("style:region-center");
    xml.writeStartElement("text:p");
    xml.writeCharacters("Страница ");
    xml.writeTextElement("text:page-number", "1");
    xml.writeCharacters(" из ");
    xml.writeTextElement("text:page-count", "1");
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
        if (std::string_view(path) == "/") xml.writeAttribute("manifest:version", "1.2");
        xml.writeAttribute("manifest:media-type", type);
    };
    entry("/", OdsMimeType);
    entry("content.xml", "text/xml");
    entry("styles.xml", "text/xml");
    xml.writeEndDocument();
    return document;
}

}  // namespace ods
