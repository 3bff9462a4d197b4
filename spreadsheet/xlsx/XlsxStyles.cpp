/*
 * Turns the XML of a style part into one finished cell format per cell style index. A single pass
 * over the elements fills separate tables of number formats, fonts, fills, borders and cell
 * records, choosing the table by the enclosing section and the element's depth. The cell records
 * refer to the other tables by number, so they are resolved only after the pass has ended. Lookups
 * afterwards go by position in the resulting list, with an empty style for an index outside it.
 */
#include "spreadsheet/xlsx/XlsxStyles.h"

#include <map>
#include <optional>

#include "spreadsheet/files/BuiltinFormats.h"
#include "spreadsheet/files/LineStyles.h"
#include "spreadsheet/files/SerialDate.h"
#include "spreadsheet/files/XmlReading.h"
#include "spreadsheet/model/FormatCode.h"

namespace xlsx {

namespace {

using sheetfiles::ParseBool;
using sheetfiles::ParseDouble;
using sheetfiles::ParseLong;
using L = QLatin1StringView;

// A size of 0 or an empty name means that the font did not state it; the resolving loop then
// leaves that part of the format unset.
struct Font {
    std::string name;
    double size = 0;
    bool bold = false;
};

// `font`, `fill` and `border` are positions in their tables, while `numFmt` is an id looked up by
// key. The alignments stay empty unless an alignment child names a supported one.
struct Xf {
    long long numFmt = 0, font = 0, fill = 0, border = 0;
    std::optional<int> hAlign, vAlign;
};

// An ARGB colour ("FFFF0000") as the automation interface puts it, 0x00BBGGRR.
std::optional<std::int32_t> colourOf(QStringView argb) {
    // Only RRGGBB and AARRGGBB lengths pass; an empty text gives no colour.
    if (argb.size() != 8 && argb.size() != 6) return std::nullopt;
    bool ok = false;
    // Taking the last six digits drops the alpha pair where there is one.
    const unsigned rgb = argb.right(6).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    // Swaps the red and blue bytes: "FF336699" is read as 0x336699 and becomes 0x996633.
    return std::int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

// Names not listed here, such as "justify", give no value, so the format's alignment stays unset.
std::optional<int> horizontalOf(QStringView name) {
    if (name == u"left") return sheet::AlignLeft;
    if (name == u"center" || name == u"centerContinuous") return sheet::AlignCenter;
    if (name == u"right") return sheet::AlignRight;
    return std::nullopt;
}

std::optional<int> verticalOf(QStringView name) {
    if (name == u"top") return sheet::AlignTop;
    if (name == u"center") return sheet::AlignCenter;
    if (name == u"bottom") return sheet::AlignBottom;
    return std::nullopt;
}

// The result indexes a border's four-element array, so the side constants must stay within 0 to 3.
// Other children, such as "diagonal", give -1, which the caller must test before indexing.
int borderSideOf(QStringView name) {
    if (name == u"left" || name == u"start") return sheet::BorderLeft;
    if (name == u"right" || name == u"end") return sheet::BorderRight;
    if (name == u"top") return sheet::BorderTop;
    if (name == u"bottom") return sheet::BorderBottom;
    return -1;
}

// The range is checked while the index is still signed, so a negative one gives null instead of
// turning into a huge position. The pointer is good only until the vector changes.
template <typename T>
const T* at(const std::vector<T>& items, long long index) {
    return index >= 0 && index < (long long)items.size() ? &items[std::size_t(index)] : nullptr;
}

}  // namespace

const XlsxStyles::Style& XlsxStyles::style(long long index) const {
    // Static because a reference to it is returned and must outlive the call.
    static const Style none;
    const Style* found = at(styles, index);
    return found ? *found : none;
}

XlsxStyles ReadXlsxStyles(const std::string& bytes, const std::string& path) {
    std::map<long long, std::string> numFmts;
    std::vector<Font> fonts;
    // Holds an entry for every fill, empty where it is not a solid colour, so that positions keep
    // matching the fillId values.
    std::vector<std::optional<std::int32_t>> fills;
    std::vector<std::array<int, 4>> borders;
    std::vector<Xf> xfs;

    sheetfiles::XmlReading xml(bytes, path);
    enum class Section { Other, NumFmts, Fonts, Fills, Borders, CellXfs };
    Section section = Section::Other;
    while (xml.nextElement()) {
        if (xml.depth() == 2) {
            // Each element at depth 2 sets the section anew. The similar `cellStyleXfs` list thus
            // falls under Other, and its `xf` items cannot shift the positions of those in
            // `cellXfs`.
            section = xml.is(L("numFmts"))   ? Section::NumFmts
                      : xml.is(L("fonts"))   ? Section::Fonts
                      : xml.is(L("fills"))   ? Section::Fills
                      : xml.is(L("borders")) ? Section::Borders
                      : xml.is(L("cellXfs")) ? Section::CellXfs
                                             : Section::Other;
            continue;
        }
        if (section == Section::Other || xml.depth() < 3) continue;
        if (section == Section::NumFmts && xml.is(L("numFmt"))) {
            long long id = 0;
            if (ParseLong(xml.attribute(L("numFmtId")), id)) {
                numFmts[id] = xml.attribute(L("formatCode")).toString().toStdString();
            }
        } else if (section == Section::Fonts) {
            if (xml.depth() == 3) fonts.emplace_back();
            if (xml.depth() != 4 || fonts.empty()) continue;
            Font& font = fonts.back();
            // A bare `b` element without `val` means bold, hence the default of true.
            if (xml.is(L("b"))) font.bold = ParseBool(xml.attribute(L("val")), true);
            if (xml.is(L("sz"))) ParseDouble(xml.attribute(L("val")), font.size);
            if (xml.is(L("name"))) font.name = xml.attribute(L("val")).toString().toStdString();
        } else if (section == Section::Fills) {
            if (xml.depth() == 3) fills.emplace_back();
            if (xml.depth() == 4 && xml.is(L("patternFill")) &&
                xml.attribute(L("patternType")) != u"solid") {
                // Passes over the children of a pattern that is not solid, so its `fgColor` is not
                // taken for a fill colour.
                xml.skip();
            } else if (xml.depth() == 5 && xml.is(L("fgColor")) && !fills.empty()) {
                fills.back() = colourOf(xml.attribute(L("rgb")));
            }
        } else if (section == Section::Borders) {
            // The new array starts as four zeros, so sides the element does not mention stay 0.
            if (xml.depth() == 3) borders.emplace_back();
            if (xml.depth() != 4 || borders.empty()) continue;
            const int side = borderSideOf(xml.name());
            if (side >= 0) {
                borders.back()[std::size_t(side)] =
                    sheetfiles::LineStyleOfName(xml.attribute(L("style")));
            }
        } else if (section == Section::CellXfs) {
            if (xml.depth() == 3 && xml.is(L("xf"))) {
                Xf& xf = xfs.emplace_back();
                ParseLong(xml.attribute(L("numFmtId")), xf.numFmt);
                ParseLong(xml.attribute(L("fontId")), xf.font);
                ParseLong(xml.attribute(L("fillId")), xf.fill);
                ParseLong(xml.attribute(L("borderId")), xf.border);
            } else if (xml.depth() == 4 && xml.is(L("alignment")) && !xfs.empty()) {
                xfs.back().hAlign = horizontalOf(xml.attribute(L("horizontal")));
                xfs.back().vAlign = verticalOf(xml.attribute(L("vertical")));
            }
        }
    }

    XlsxStyles result;
    const Font defaultFont = fonts.empty() ? Font() : fonts.front();
    for (const Xf& xf : xfs) {
        // One style is added per record, in the order read and even if its references lead
        // nowhere, because a cell's index counts these positions.
        XlsxStyles::Style& style = result.styles.emplace_back();
        sheet::CellFormat& format = style.format;
        if (const Font* font = at(fonts, xf.font)) {
            if (font->bold) format.bold = true;
            // With a default size of 11, a font of 11 leaves the size unset and one of 14 sets it.
            // Bold, above, is not compared with the default font.
            if (font->size > 0 && font->size != defaultFont.size) format.size = font->size;
            if (!font->name.empty() && font->name != defaultFont.name) format.fontName = font->name;
        }
        // Two things can be missing: the table entry, when the index is out of range, and the
        // colour inside the entry.
        if (const auto* fill = at(fills, xf.fill); fill && *fill) format.fillColor = **fill;
        if (const auto* border = at(borders, xf.border)) format.borders = *border;
        format.hAlign = xf.hAlign;
        format.vAlign = xf.vAlign;
        // A format defined in the part takes precedence over a built-in one with the same id. A
        // custom "General" leaves the number format unset, but the date flag is still worked out
        // from its code.
        if (auto custom = numFmts.find(xf.numFmt); custom != numFmts.end()) {
            if (custom->second != "General") format.numberFormat = custom->second;
            style.date = sheet::IsDateFormatCode(custom->second);
        } else {
            format.numberFormat = sheetfiles::BuiltinFormatCode(int(xf.numFmt));
            style.date = sheetfiles::IsBuiltinDateFormat(int(xf.numFmt));
        }
    }
    return result;
}

}  // namespace xlsx
