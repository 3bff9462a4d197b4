/*
 * Builds libxlsxwriter formats from the model's cell formats and hands the same one out again for
 * later cells. A lookup first decides whether the cell is a date without a number format of its
 * own, then searches the cache for that case and builds the format on a miss. Small helpers turn
 * the model's numeric codes and colours into the library's.
 */
#include "spreadsheet/xlsx/XlsxFormats.h"

#include "spreadsheet/model/Defaults.h"

namespace xlsx {

namespace {

// A line style as the automation interface codes it, as an .xlsx border.
uint8_t BorderStyle(int style) {
    // Only 0 means no line; a code without a case, 1 for instance, becomes a thin line, so the
    // border is still drawn.
    switch (style) {
        case 0:
            return LXW_BORDER_NONE;
        case -4115:
            return LXW_BORDER_DASHED;
        case -4118:
            return LXW_BORDER_DOTTED;
        case 4:
            return LXW_BORDER_DASH_DOT;
        case 5:
            return LXW_BORDER_DASH_DOT_DOT;
        case 13:
            return LXW_BORDER_SLANT_DASH_DOT;
        case -4119:
            return LXW_BORDER_DOUBLE;
        default:
            return LXW_BORDER_THIN;
    }
}

uint8_t HorizontalAlignment(int code) {
    switch (code) {
        case sheet::AlignLeft:
            return LXW_ALIGN_LEFT;
        case sheet::AlignCenter:
            return LXW_ALIGN_CENTER;
        case sheet::AlignRight:
            return LXW_ALIGN_RIGHT;
        case 7:
            return LXW_ALIGN_CENTER_ACROSS;
        default:
            return LXW_ALIGN_NONE;
    }
}

uint8_t VerticalAlignment(int code) {
    switch (code) {
        case sheet::AlignTop:
            return LXW_ALIGN_VERTICAL_TOP;
        case sheet::AlignCenter:
            return LXW_ALIGN_VERTICAL_CENTER;
        default:
            return LXW_ALIGN_VERTICAL_BOTTOM;
    }
}

// 0x00BBGGRR as put through automation, as 0xRRGGBB.
lxw_color_t Rgb(std::int32_t color) {
    // Swaps the outer bytes and leaves green in place: 0x00FF8040 becomes 0x4080FF.
    return lxw_color_t(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
}

}  // namespace

XlsxFormats::XlsxFormats(lxw_workbook* book, std::string dateFormatCode)
    : book_(book), dateFormatCode_(std::move(dateFormatCode)) {}

lxw_format* XlsxFormats::get(const sheet::CellFormat& format, const sheet::CellValue& value) {
    // One cell format can serve both a date and a text, and only the date needs the short date
    // format, hence two caches under the same key.
    const bool dated = value.type == sheet::CellValue::Type::Date && !format.numberFormat;
    auto& made = dated ? dated_ : plain_;
    auto found = made.find(&format);
    // The key is the format's address, so the CellFormat must neither move nor be freed while this
    // object is in use.
    if (found == made.end()) found = made.emplace(&format, make(format, dated)).first;
    return found->second;
}

lxw_format* XlsxFormats::make(const sheet::CellFormat& format, bool dated) {
    // The workbook owns the format and frees it in workbook_close; the caches hold plain pointers
    // that end with it.
    lxw_format* made = workbook_add_format(book_);
    format_set_font_name(made, format.fontName.value_or(spreadsheet::DefaultFontName).c_str());
    format_set_font_size(made, format.size.value_or(spreadsheet::DefaultFontSize));
    if (format.bold.value_or(false)) format_set_bold(made);
    if (format.fillColor) {
        format_set_pattern(made, LXW_PATTERN_SOLID);
        format_set_bg_color(made, Rgb(*format.fillColor));
    }
    // libxlsxwriter keeps horizontal and vertical alignment apart, so the second call does not
    // undo the first, and LXW_ALIGN_NONE changes neither.
    if (format.hAlign) format_set_align(made, HorizontalAlignment(*format.hAlign));
    if (format.vAlign) format_set_align(made, VerticalAlignment(*format.vAlign));
    format_set_left(made, BorderStyle(format.borders[sheet::BorderLeft]));
    format_set_right(made, BorderStyle(format.borders[sheet::BorderRight]));
    format_set_top(made, BorderStyle(format.borders[sheet::BorderTop]));
    format_set_bottom(made, BorderStyle(format.borders[sheet::BorderBottom]));
    if (dated) {
        format_set_num_format(made, dateFormatCode_.c_str());
    } else if (format.numberFormat) {
        format_set_num_format(made, format.numberFormat->c_str());
    }
    return made;
}

}  // namespace xlsx
