/*
 * Turns the style elements of an OpenDocument XML part into lookup tables by style name, in the
 * units and codes of the workbook model. ReadOdsStyles walks the part up to its body and hands
 * each kind of element to a helper that consumes it from the shared reader. Cell styles and data
 * styles are gathered apart, as one only names the other; ResolveNumberFormats joins them and so
 * has to run after the reading. Page set-ups stay as links too, followed by pageSetupOfTable when
 * a table asks for its own.
 */
#include "spreadsheet/ods/OdsStyles.h"

#include <QRegularExpression>
#include <cmath>

#include "spreadsheet/files/LineStyles.h"
#include "spreadsheet/files/XmlReading.h"

namespace ods {

namespace {

using L = QLatin1StringView;

// A colour "#rrggbb" as the automation interface puts it, 0x00BBGGRR.
std::optional<std::int32_t> colourOf(QStringView text) {
    // A value that is not a six-digit colour, such as "transparent", counts as no colour.
    if (text.size() != 7 || text[0] != u'#') return std::nullopt;
    bool ok = false;
    const unsigned rgb = text.mid(1).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Red and blue change places and green stays: "#ff8000" becomes 0x0080FF.
    return std::int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

// The line style of a border "0.06pt solid #000000"; 0 for "none".
int borderOf(QStringView text) {
    // The words may come in any order: one that names no line, like a width or a colour, gives 0
    // and is passed over.
    for (QStringView word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (const int style = sheetfiles::LineStyleOfName(word)) return style;
    }
    return 0;
}

// "start" and "end" are taken as left and right whatever the writing direction; other names, such
// as "justify", leave the alignment unset.
std::optional<int> horizontalOf(QStringView name) {
    if (name == u"start" || name == u"left") return sheet::AlignLeft;
    if (name == u"center") return sheet::AlignCenter;
    if (name == u"end" || name == u"right") return sheet::AlignRight;
    return std::nullopt;
}

// Names other than these two, "bottom" among them, leave the alignment unset.
std::optional<int> verticalOf(QStringView name) {
    if (name == u"top") return sheet::AlignTop;
    if (name == u"middle") return sheet::AlignCenter;
    return std::nullopt;
}

// A literal of a data style as a format code: kept as it is when it holds no letters.
std::string literal(const QString& text) {
    // Bare letters could be taken for fields of the format code, so one letter puts the whole text
    // in quotes: " г." becomes "\" г.\"", while ":" stays bare. Quotes inside the text are
    // dropped, as they would end the quoted part early.
    for (QChar c : text) {
        if (c.isLetter() || c == u'"') {
            QString quoted = text;
            quoted.remove(u'"');
            std::string code(1, '"');
            code += quoted.toStdString();
            code += '"';
            return code;
        }
    }
    return text.toStdString();
}

// Reads the current data style element into a format code. A time style that does not
// truncate on overflow shows elapsed time: its first field is bracketed ("[hh]:mm:ss").
std::string dataStyleCode(sheetfiles::XmlReading& xml, std::vector<std::string>& maps) {
    // A missing "truncate-on-overflow" counts as true, which makes the style an ordinary clock
    // time.
    const int depth = xml.depth();
    bool elapsed = xml.is(L("time-style")) &&
                   !sheetfiles::ParseBool(xml.attribute(L("truncate-on-overflow")), true);
    std::string code;
    // A field of the time, bracketed when it is the first of an elapsed time.
    auto timeField = [&](const char* field) {
        // Clearing the flag here keeps the brackets to the first field, whichever that is: minutes
        // and seconds alone give "[mm]:ss".
        code += elapsed ? std::string("[") + field + "]" : std::string(field);
        elapsed = false;
    };
    while (xml.nextElementWithin(depth)) {
        const bool isLong = xml.attribute(L("style")) == u"long";
        if (xml.is(L("map"))) {
            // Only the name is kept, since the style it points to may not have been read yet;
            // ResolveNumberFormats looks it up.
            maps.push_back(xml.attribute(L("apply-style-name")).toString().toStdString());
            continue;
        }
        if (xml.is(L("day"))) {
            code += isLong ? "dd" : "d";
        } else if (xml.is(L("day-of-week"))) {
            code += isLong ? "dddd" : "ddd";
        } else if (xml.is(L("month"))) {
            if (sheetfiles::ParseBool(xml.attribute(L("textual")), false)) {
                code += isLong ? "mmmm" : "mmm";
            } else {
                code += isLong ? "mm" : "m";
            }
        } else if (xml.is(L("year"))) {
            code += isLong ? "yyyy" : "yy";
        } else if (xml.is(L("hours"))) {
            timeField(isLong ? "hh" : "h");
        } else if (xml.is(L("minutes"))) {
            timeField(isLong ? "mm" : "m");
        } else if (xml.is(L("seconds"))) {
            timeField(isLong ? "ss" : "s");
            long long places = 0;
            // Three places give "ss.000"; more than nine are cut to nine.
            if (sheetfiles::ParseLong(xml.attribute(L("decimal-places")), places) && places > 0) {
                code += '.';
                code.append(std::size_t(std::min(places, 9LL)), '0');
            }
        } else if (xml.is(L("am-pm"))) {
            code += "AM/PM";
        } else if (xml.is(L("number")) || xml.is(L("scientific-number"))) {
            long long places = 0, integers = 1;
            sheetfiles::ParseLong(xml.attribute(L("decimal-places")), places);
            sheetfiles::ParseLong(xml.attribute(L("min-integer-digits")), integers);
            // The counts come from the document and become string lengths, so they are held to 0
            // to 15 before use.
            places = std::clamp(places, 0LL, 15LL);
            integers = std::clamp(integers, 0LL, 15LL);
            std::string number = integers > 0 ? std::string(std::size_t(integers), '0') : "#";
            if (sheetfiles::ParseBool(xml.attribute(L("grouping")), false)) {
                // The group pattern replaces the plain digits: one integer digit with two decimals
                // gives "#,##0.00", three integer digits without decimals "#,##000".
                number = "#,##" + std::string(integers > 1 ? "" : "0");
                if (integers > 1) number += std::string(std::size_t(integers), '0');
            }
            if (places > 0) number += "." + std::string(std::size_t(places), '0');
            if (xml.is(L("scientific-number"))) number += "E+00";
            code += number;
            // Passes over what the number element holds, so that its children are not taken for
            // parts of the format.
            xml.skip();
        } else if (xml.is(L("fraction"))) {
            // The fraction's own digit counts are not read: each one gets this same code.
            code += "# ?/?";
        } else if (xml.is(L("text"))) {
            code += literal(xml.text());
        } else if (xml.is(L("currency-symbol"))) {
            // A symbol such as "₽" is no letter and stays bare, while "руб." is quoted.
            code += literal(xml.text());
        } else if (xml.is(L("text-content"))) {
            code += "@";
        }
    }
    // Elements without a branch above add nothing, so the code can be empty; ResolveNumberFormats
    // then leaves the cell's format alone.
    return code;
}

// The properties of the cell style whose element starts at `depth`.
sheet::CellFormat cellFormatOf(sheetfiles::XmlReading& xml, int depth) {
    sheet::CellFormat format;
    while (xml.nextElementWithin(depth)) {
        if (xml.is(L("table-cell-properties"))) {
            format.fillColor = colourOf(xml.attribute(L("background-color")));
            // The common border goes to the four sides first, so that a side's own attribute can
            // then override it.
            const int all = borderOf(xml.attribute(L("border")));
            format.borders = {all, all, all, all};
            const std::pair<QLatin1StringView, int> sides[] = {
                {L("border-left"), sheet::BorderLeft},
                {L("border-right"), sheet::BorderRight},
                {L("border-top"), sheet::BorderTop},
                {L("border-bottom"), sheet::BorderBottom}};
            for (const auto& [attribute, side] : sides) {
                // Asks whether the attribute is there, not what it gives: "none" on one side must
                // clear the common line, while a missing attribute must keep it.
                if (xml.hasAttribute(attribute)) {
                    format.borders[std::size_t(side)] = borderOf(xml.attribute(attribute));
                }
            }
            format.vAlign = verticalOf(xml.attribute(L("vertical-align")));
        } else if (xml.is(L("paragraph-properties"))) {
            format.hAlign = horizontalOf(xml.attribute(L("text-align")));
        } else if (xml.is(L("text-properties"))) {
            if (xml.attribute(L("font-weight")) == u"bold") format.bold = true;
            // A size that is no length, such as a percentage, leaves the format's initial size.
            if (auto size = LengthInPoints(xml.attribute(L("font-size")).toString())) {
                format.size = *size;
            }
            const QStringView font = xml.attribute(L("font-name"));
            if (!font.isEmpty()) format.fontName = font.toString().toStdString();
        }
    }
    return format;
}

}  // namespace

// The number must have a unit and no sign, so "120%", "-1cm" and a bare "0" give nothing. "2.54cm"
// gives 72, and a pixel counts as 1/96 inch.
std::optional<double> LengthInPoints(const QString& length) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(cm|mm|in|pt|pc|px)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(length);
    if (!match.hasMatch()) return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == u"cm") return value * 72 / 2.54;
    if (unit == u"mm") return value * 72 / 25.4;
    if (unit == u"in") return value * 72;
    if (unit == u"pc") return value * 12;
    if (unit == u"px") return value * 0.75;
    // The pattern lets through only the units above and "pt".
    return value;
}

// A page layout: the page's size and orientation, its margins, the bottom one reaching up to
// the cells over the footer, and its scale: "style:scale-to" per cent, or fitted to
// "style:scale-to-X" by "style:scale-to-Y" pages.
sheet::PageSetup pageLayoutOf(sheetfiles::XmlReading& xml) {
    sheet::PageSetup setup;
    double footer = 0;
    bool inFooter = false;
    const int depth = xml.depth();
    while (xml.nextElementWithin(depth)) {
        // Header and footer keep their sizes in a child element of the same name, so the flag
        // remembers whose child comes next.
        if (xml.is(L("header-style")) || xml.is(L("footer-style"))) {
            inFooter = xml.is(L("footer-style"));
            continue;
        }
        if (xml.is(L("header-footer-properties"))) {
            if (!inFooter) continue;
            // The footer's height and the gap above it both lie between the page's margin and the
            // cells.
            for (const char* name : {"min-height", "margin-top"}) {
                footer += LengthInPoints(xml.attribute(L(name)).toString()).value_or(0);
            }
            continue;
        }
        if (!xml.is(L("page-layout-properties"))) continue;
        const auto width = LengthInPoints(xml.attribute(L("page-width")).toString());
        const auto height = LengthInPoints(xml.attribute(L("page-height")).toString());
        // A size without a known paper code leaves the paper as it was but still sets the
        // orientation; a square page counts as portrait.
        if (width && height) {
            if (const auto code = sheet::PaperCodeOfSize(*width, *height)) setup.readPaper(*code);
            setup.orientation = *width > *height ? sheet::PageSetup::Orientation::Landscape
                                                 : sheet::PageSetup::Orientation::Portrait;
        }
        // Read after the size, so that a stated orientation wins over the one the measurements
        // suggest.
        const QStringView orientation = xml.attribute(L("print-orientation"));
        if (orientation == u"landscape")
            setup.orientation = sheet::PageSetup::Orientation::Landscape;
        if (orientation == u"portrait") setup.orientation = sheet::PageSetup::Orientation::Portrait;
        const auto margin = [&xml](const char* name) {
            // No length can be negative here, so -1 marks a margin that is missing or unreadable.
            return LengthInPoints(xml.attribute(L(name)).toString()).value_or(-1);
        };
        setup.readMargins(margin("margin-left"), margin("margin-right"), margin("margin-top"),
                          margin("margin-bottom"));
        long long wide = 0, tall = 0;
        const QStringView scale = xml.attribute(L("scale-to"));
        // Either attribute is enough to mean fitting to pages, and it wins over a percentage in
        // "style:scale-to".
        if (xml.hasAttribute(L("scale-to-X")) || xml.hasAttribute(L("scale-to-Y"))) {
            sheetfiles::ParseLong(xml.attribute(L("scale-to-X")), wide);
            sheetfiles::ParseLong(xml.attribute(L("scale-to-Y")), tall);
            setup.readScaling(true, 100, int(wide), int(tall));
        } else if (scale.endsWith(u'%')) {
            double percent = 0;
            // The percentage is rounded to a whole number: "85.5%" is read as 86.
            if (sheetfiles::ParseDouble(scale.chopped(1), percent))
                setup.readScaling(false, int(std::lround(percent)), 0, 0);
        }
    }
    // Waits for the end of the layout, as the sum needs both the page's margin and the footer's
    // properties. A margin of 7.62mm under a footer of 11.43mm gives 19.05mm, or 54 points.
    if (footer > 0) setup.readMargins(-1, -1, -1, setup.bottomMargin + footer);
    return setup;
}

// Nothing is cleared first, so a further part read into the same `styles` adds to the tables.
void ReadOdsStyles(sheetfiles::XmlReading& xml, OdsStyles& styles) {
    while (xml.nextElement()) {
        if (xml.is(L("body"))) break;  // the styles come before the body
        // Data styles are told by the ending of their element's name, as in "date-style" or
        // "time-style". A "default-style" without a name goes on to the branch below.
        if (xml.name().endsWith(u"-style") && xml.hasAttribute(L("name")) && !xml.is(L("style"))) {
            // Copied before dataStyleCode moves the reader on, after which this element's
            // attributes are out of reach.
            const std::string name = xml.attribute(L("name")).toString().toStdString();
            std::vector<std::string> maps;
            styles.dataStyles[name] = dataStyleCode(xml, maps);
            if (!maps.empty()) styles.dataStyleMaps[name] = std::move(maps);
            continue;
        }
        if (xml.is(L("default-style"))) {
            if (xml.attribute(L("family")) == u"table-cell")
                styles.defaultCell = cellFormatOf(xml, xml.depth());
            continue;
        }
        if (xml.is(L("page-layout"))) {
            const std::string name = xml.attribute(L("name")).toString().toStdString();
            styles.pageLayouts[name] = pageLayoutOf(xml);
            continue;
        }
        if (xml.is(L("master-page"))) {
            styles.masterPageLayouts[xml.attribute(L("name")).toString().toStdString()] =
                xml.attribute(L("page-layout-name")).toString().toStdString();
            continue;
        }
        if (!xml.is(L("style"))) continue;
        // Each family has tables of its own, so a column style and a cell style may share a name.
        const std::string name = xml.attribute(L("name")).toString().toStdString();
        const QString family = xml.attribute(L("family")).toString();
        const int depth = xml.depth();
        if (family == u"table") {
            styles.tableMasterPages[name] =
                xml.attribute(L("master-page-name")).toString().toStdString();
        } else if (family == u"table-column") {
            while (xml.nextElementWithin(depth)) {
                if (!xml.is(L("table-column-properties"))) continue;
                if (auto width = LengthInPoints(xml.attribute(L("column-width")).toString())) {
                    styles.columnWidths[name] = *width;
                }
            }
        } else if (family == u"table-row") {
            while (xml.nextElementWithin(depth)) {
                // A height is kept only where "use-optimal-row-height" is plainly false; when the
                // attribute is missing, the row counts as fitted to its content and gets no entry.
                if (!xml.is(L("table-row-properties")) ||
                    sheetfiles::ParseBool(xml.attribute(L("use-optimal-row-height")), true)) {
                    continue;
                }
                if (auto height = LengthInPoints(xml.attribute(L("row-height")).toString())) {
                    styles.rowHeights[name] = *height;
                }
            }
        } else if (family == u"table-cell") {
            // Has to come before cellFormatOf, which moves the reader past the element that holds
            // this attribute.
            styles.cellDataStyles[name] =
                xml.attribute(L("data-style-name")).toString().toStdString();
            styles.cells[name] = cellFormatOf(xml, depth);
        }
    }
}

// Follows three names, for instance "ta1" to "Mp1" to "pm1", and gives null as soon as one is not
// found. The pointer leads into pageLayouts, so it holds no longer than this object and that
// entry.
const sheet::PageSetup* OdsStyles::pageSetupOfTable(const std::string& tableStyle) const {
    const auto master = tableMasterPages.find(tableStyle);
    if (master == tableMasterPages.end()) return nullptr;
    const auto layout = masterPageLayouts.find(master->second);
    if (layout == masterPageLayouts.end()) return nullptr;
    const auto setup = pageLayouts.find(layout->second);
    return setup == pageLayouts.end() ? nullptr : &setup->second;
}

// Run it once the styles are read, since a name not found by then is passed over. The formats are
// built anew and assigned, so a second run gives the same result.
void ResolveNumberFormats(OdsStyles& styles) {
    for (auto& [name, format] : styles.cells) {
        auto dataStyle = styles.cellDataStyles.find(name);
        if (dataStyle == styles.cellDataStyles.end()) continue;
        auto code = styles.dataStyles.find(dataStyle->second);
        if (code == styles.dataStyles.end() || code->second.empty()) continue;
        // The sections of the conditions first, then the style's own: "hh:mm;@".
        std::string sections;
        auto maps = styles.dataStyleMaps.find(dataStyle->second);
        if (maps != styles.dataStyleMaps.end()) {
            for (const std::string& mapped : maps->second) {
                auto section = styles.dataStyles.find(mapped);
                // A condition whose style is unknown loses its section; the others keep their
                // order.
                if (section != styles.dataStyles.end()) sections += section->second + ";";
            }
        }
        // A text style "@" with a condition naming a style "hh:mm" gives "hh:mm;@"; without
        // conditions the style's own code stands alone.
        format.numberFormat = sections + code->second;
    }
}

}  // namespace ods
