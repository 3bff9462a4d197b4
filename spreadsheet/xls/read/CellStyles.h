#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/read/BiffText.h"

namespace xls {

// The BIFF versions read: Excel 2.x, 3.0, 4.0 worksheets (and 4.0 workbooks), Excel 5.0 to 95
// (BIFF5, BIFF7 alike) and Excel 97-2003 (BIFF8) workbooks.
enum class Biff { V2, V3, V4, V5, V8 };

// The formats of a file's cells: its FONT, FORMAT, XF and PALETTE records as read, and for
// each XF the format the workbook interns once for its cells.
class CellStyles {
public:
    explicit CellStyles(Biff biff) : biff_(biff) {}

    void font(std::string_view body, CodePageText& text);
    void format(std::string_view body, CodePageText& text);
    void xf(std::string_view body);
    void palette(std::string_view body);

    // What the cells of an XF show: the index of their format in the workbook's table, and
    // whether their numbers are dates (a date or time format; elapsed times are no dates).
    struct Style {
        sheet::FormatId format = sheet::CellFormats::Default;
        bool date = false;
    };
    const Style& style(std::uint32_t xf, sheet::Workbook& book);
    // The same for the three attribute bytes of an Excel 2.x cell, which give its number
    // format, font and alignment themselves.
    const Style& biff2Style(std::string_view attributes, sheet::Workbook& book);

private:
    struct Font {
        std::string name;
        double size = 0;
        bool bold = false;
    };
    struct Xf {
        std::uint32_t font = 0, format = 0;
        unsigned hAlign = 0, vAlign = 2;
        unsigned borders[4] = {};  // left, right, top, bottom
        unsigned pattern = 0, fillColour = 0;
    };

    Style styleOf(const Xf& xf, sheet::Workbook& book) const;

    Biff biff_;
    std::vector<Font> fonts_;
    std::map<std::uint32_t, std::string> formatCodes_;
    std::uint32_t formatCount_ = 0;  // before Excel 5.0 a format's index is its place
    std::vector<Xf> xfs_;
    std::map<unsigned, std::int32_t> palette_;
    std::vector<Style> styles_;  // by XF, worked out on first use
    std::vector<bool> known_;
    std::unordered_map<std::uint32_t, Style> biff2Styles_;
    Style none_;
};

}  // namespace xls
