/*
 * Collects the column, row and cell styles that an OpenDocument spreadsheet uses and writes them
 * out as XML. The column, row and cell methods return a style name, making it at the first request
 * and giving the same one for the same key later. The write method then defines each name
 * collected, putting a number or date style ahead of the cell style that refers to it. It must run
 * after all names have been asked for, since a name made later would have no definition in the
 * output.
 */
#include "spreadsheet/ods/OdsAutomaticStyles.h"

#include <algorithm>
#include <cctype>

namespace ods {

namespace {

// QString::number writes a period whatever the user's locale, as the XML needs: 12.5 becomes
// "12.50pt".
QString Points(double points) {
    return QString::number(points, 'f', 2) + QStringLiteral("pt");
}

// 0x00BBGGRR as put through automation, as "#rrggbb".
QString Rgb(std::int32_t color) {
    // Red is in the lowest byte, so the bytes are taken from the bottom up: 0x00FF8000 becomes
    // "#0080ff".
    return QString::asprintf("#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                             (color >> 16) & 0xFF);
}

// A style without a case of its own becomes a thin solid line. That would include 0, so the caller
// must leave out sides that have no border.
QString Border(int style) {
    switch (style) {
        case -4115:
        case 4:
        case 5:
        case 13:
            return QStringLiteral("0.5pt dashed #000000");
        case -4118:
            return QStringLiteral("0.5pt dotted #000000");
        case -4119:
            return QStringLiteral("1.5pt double #000000");
        default:
            return QStringLiteral("0.5pt solid #000000");
    }
}

// Null means there is no alignment to write, and the caller then leaves out everything to do with
// it.
const char* TextAlign(int code) {
    switch (code) {
        case sheet::AlignLeft:
            return "start";
        case sheet::AlignCenter:
        case 7:
            return "center";
        case sheet::AlignRight:
            return "end";
        default:
            return nullptr;
    }
}

// Unlike TextAlign this has no null result: an unlisted code becomes "bottom".
const char* VerticalAlign(int code) {
    switch (code) {
        case sheet::AlignTop:
            return "top";
        case sheet::AlignCenter:
            return "middle";
        default:
            return "bottom";
    }
}

// Writes just what the format sets, and the rest comes from the parent style "Default".
// QXmlStreamWriter adds attributes to the start tag opened last, so an element's attributes must
// come before its first child.
void WriteCellStyle(QXmlStreamWriter& xml, const QString& name, const sheet::CellFormat& format,
                    const QString& dataStyle) {
    xml.writeStartElement("style:style");
    xml.writeAttribute("style:name", name);
    xml.writeAttribute("style:family", "table-cell");
    xml.writeAttribute("style:parent-style-name", "Default");
    if (!dataStyle.isEmpty()) xml.writeAttribute("style:data-style-name", dataStyle);

    xml.writeStartElement("style:table-cell-properties");
    if (format.fillColor) xml.writeAttribute("fo:background-color", Rgb(*format.fillColor));
    // The order must match the indexes of format.borders: left, right, top, bottom.
    const char* sides[4] = {"fo:border-left", "fo:border-right", "fo:border-top",
                            "fo:border-bottom"};
    for (int side = 0; side < 4; ++side) {
        if (format.borders[side] != 0)
            xml.writeAttribute(sides[side], Border(format.borders[side]));
    }
    // Worked out ahead because two elements depend on it: "fix" here tells the reader to use the
    // paragraph's alignment instead of one chosen by the value's type, and the alignment itself
    // follows below.
    const char* align = format.hAlign ? TextAlign(*format.hAlign) : nullptr;
    if (align) xml.writeAttribute("style:text-align-source", "fix");
    if (format.vAlign) xml.writeAttribute("style:vertical-align", VerticalAlign(*format.vAlign));
    xml.writeEndElement();

    if (align) {
        xml.writeStartElement("style:paragraph-properties");
        xml.writeAttribute("fo:text-align", align);
        xml.writeEndElement();
    }
    xml.writeStartElement("style:text-properties");
    if (format.fontName)
        xml.writeAttribute("fo:font-family", QString::fromStdString(*format.fontName));
    if (format.size) xml.writeAttribute("fo:font-size", Points(*format.size));
    // A bold flag set to false is written as "normal", which overrides the parent style. A flag
    // that isn't set writes nothing.
    if (format.bold) xml.writeAttribute("fo:font-weight", *format.bold ? "bold" : "normal");
    xml.writeEndElement();
    xml.writeEndElement();
}

// Opens a style of `family` and its properties element with a length; the caller closes both.
void StartLengthStyle(QXmlStreamWriter& xml, const QString& name, const char* family,
                      const char* properties, const char* attribute, double points) {
    xml.writeStartElement("style:style");
    xml.writeAttribute("style:name", name);
    xml.writeAttribute("style:family", family);
    xml.writeStartElement(properties);
    xml.writeAttribute(attribute, Points(points));
}

// A row's height is written even where it fits the row's fonts, so that other programs print
// the rows as high as this one does instead of at a height of their own.
void WriteRowStyle(QXmlStreamWriter& xml, const QString& name, double points, bool fitted) {
    StartLengthStyle(xml, name, "table-row", "style:table-row-properties", "style:row-height",
                     points);
    // StartLengthStyle leaves the properties element open, so this attribute still lands on it.
    // The two ends then close the properties and the style.
    xml.writeAttribute("style:use-optimal-row-height", fitted ? "true" : "false");
    xml.writeEndElement();
    xml.writeEndElement();
}

// Accepts codes made of 0, #, comma and period, and writes nothing when it returns false, so the
// caller can try another kind. "#,##0.00" counts one integer digit and two decimals, with
// grouping.
bool WriteNumberStyle(QXmlStreamWriter& xml, const QString& name, const std::string& code) {
    int integers = 0, decimals = 0, points = 0;
    bool grouping = false;
    for (char c : code) {
        if (c == '0') {
            (points ? decimals : integers)++;
        } else if (c == '.') {
            ++points;
        } else if (c == ',') {
            grouping = true;
        } else if (c != '#') {
            return false;
        }
    }
    // Refuses a second period, a code without a single 0 such as "#" or empty text, and a period
    // with no 0 after it, as in "0.#". ".00" passes with no integer digits.
    if (points > 1 || integers + decimals == 0 || (points && decimals == 0)) return false;
    xml.writeStartElement("number:number-style");
    xml.writeAttribute("style:name", name);
    xml.writeStartElement("number:number");
    xml.writeAttribute("number:decimal-places", QString::number(decimals));
    xml.writeAttribute("number:min-integer-digits", QString::number(integers));
    if (grouping) xml.writeAttribute("number:grouping", "true");
    xml.writeEndElement();
    xml.writeEndElement();
    return true;
}

// Day, month and year fields (D, M, Y in runs, without regard to case), quoted literals and
// separators; any other letter (hours, minutes, colours) makes it no date code.
bool WriteDateStyle(QXmlStreamWriter& xml, const QString& name, const std::string& code) {
    struct Field {
        char letter;  // 'd', 'm', 'y', or 0 for literal text
        int length;
        std::string text;
    };
    // The whole code is parsed before anything is written, because it may be refused at its last
    // character and written XML can't be taken back.
    std::vector<Field> fields;
    for (std::size_t i = 0; i < code.size();) {
        const char c = char(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == 'd' || c == 'm' || c == 'y') {
            std::size_t end = i;
            // A run ends where the letter changes, whatever the case: "DD.MM.YYYY" gives a day of
            // length 2, a month of 2 and a year of 4, with a "." literal between them.
            while (end < code.size() && std::tolower(static_cast<unsigned char>(code[end])) == c)
                ++end;
            fields.push_back({c, int(end - i), {}});
            i = end;
        } else if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string::npos) return false;
            fields.push_back({0, 0, code.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '[' || c == '\\') {
            return false;
        } else {
            fields.push_back({0, 0, std::string(1, code[i])});
            ++i;
        }
    }
    // Separators and quoted text alone, or an empty code, make no date.
    if (std::none_of(fields.begin(), fields.end(), [](const Field& f) { return f.letter; }))
        return false;
    xml.writeStartElement("number:date-style");
    xml.writeAttribute("style:name", name);
    for (const Field& field : fields) {
        if (!field.letter) {
            xml.writeTextElement("number:text", QString::fromStdString(field.text));
            continue;
        }
        // D and DD the day, DDD and DDDD its weekday; M and MM the month, MMM and MMMM its name;
        // YY and YYYY the year. The second of each pair is the long form.
        const int n = field.length;
        const bool weekday = field.letter == 'd' && n > 2;
        const bool textual = field.letter == 'm' && n > 2;
        // "MMM" is textual but not long, "MMMM" is both, and "MM" is long but not textual. For a
        // year, a run of three or more is long.
        const bool isLong = field.letter == 'y' ? n > 2 : n == 2 || n > 3;
        xml.writeStartElement(field.letter == 'y'   ? "number:year"
                              : field.letter == 'm' ? "number:month"
                              : weekday             ? "number:day-of-week"
                                                    : "number:day");
        if (isLong) xml.writeAttribute("number:style", "long");
        if (textual) xml.writeAttribute("number:textual", "true");
        xml.writeEndElement();
    }
    xml.writeEndElement();
    return true;
}

}  // namespace

// At most one of the two can accept a code, since the number writer refuses letters and the date
// writer needs a D, M or Y. When both refuse, nothing has been written.
bool WriteDataStyle(QXmlStreamWriter& xml, const QString& name, const std::string& code) {
    return WriteNumberStyle(xml, name, code) || WriteDateStyle(xml, name, code);
}

AutomaticStyles::AutomaticStyles(std::string dateFormatCode)
    : dateFormatCode_(std::move(dateFormatCode)) {}

const std::string& AutomaticStyles::cell(const sheet::CellFormat& format,
                                         sheet::CellValue::Type type) {
    // The method returns a reference, so the empty name for a cell that needs no style has to
    // outlive the call.
    static const std::string none;
    // A date whose format has no number format of its own is shown by the common date code, so it
    // needs a style even if the format is otherwise empty.
    const bool dated = type == sheet::CellValue::Type::Date && !format.numberFormat;
    if (format.empty() && !dated) return none;
    // One format may serve both dates and other values, which need different styles, so each kind
    // has its own map.
    auto& made = dated ? dated_ : plain_;
    // The key is the format's address, and cells_ keeps that address for write, so the format must
    // stay alive and in place until then.
    auto found = made.find(&format);
    if (found == made.end()) {
        // The size before the push is the index of the entry about to be added. Names count from
        // 1, so index 0 is "ce1".
        found = made.emplace(&format, cells_.size()).first;
        cells_.push_back({&format, dated, "ce" + std::to_string(cells_.size() + 1)});
    }
    return cells_[found->second].name;
}

// Widths are matched by their exact value and named in the order they are first asked for,
// starting at "co1".
const std::string& AutomaticStyles::column(double points) {
    auto found = columns_.find(points);
    if (found == columns_.end())
        found = columns_.emplace(points, "co" + std::to_string(columns_.size() + 1)).first;
    return found->second;
}

const std::string& AutomaticStyles::row(double points, bool fitted) {
    // The flag is part of the key because it is written into the style: one height, fitted and not
    // fitted, makes two styles.
    auto found = rows_.find({points, fitted});
    if (found == rows_.end()) {
        found =
            rows_.emplace(std::pair(points, fitted), "ro" + std::to_string(rows_.size() + 1)).first;
    }
    return found->second;
}

void AutomaticStyles::write(QXmlStreamWriter& xml) const {
    for (const auto& [points, name] : columns_) {
        StartLengthStyle(xml, QString::fromStdString(name), "table-column",
                         "style:table-column-properties", "style:column-width", points);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    for (const auto& [height, name] : rows_)
        WriteRowStyle(xml, QString::fromStdString(name), height.first, height.second);
    for (const CellStyle& style : cells_) {
        // The conditional yields a temporary copy, which this reference keeps alive for the rest
        // of the loop's turn. It is empty when the format has no number format and the cell isn't
        // a dated one.
        const std::optional<std::string>& code =
            style.dated ? std::optional(dateFormatCode_) : style.format->numberFormat;
        const QString name = QString::fromStdString(style.name);
        QString dataStyle;
        // The data style is a sibling of the cell style, so it must be finished before
        // WriteCellStyle opens its element. "ce3" gets "Nce3", and a code that neither writer
        // accepts leaves the cell style with no data style to refer to.
        if (code && WriteDataStyle(xml, "N" + name, *code)) dataStyle = "N" + name;
        WriteCellStyle(xml, name, *style.format, dataStyle);
    }
}

}  // namespace ods
