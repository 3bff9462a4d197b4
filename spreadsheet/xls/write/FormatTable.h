#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "spreadsheet/files/DateFormat.h"
#include "spreadsheet/model/Cell.h"
#include "spreadsheet/model/CellFormats.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

// The fonts and cell formats (XF records) of a workbook, each distinct one written once.
// XF 0 to 14 are style formats, XF 15 the default cell format; the cells' own formats follow.
class FormatTable {
public:
    static constexpr std::uint16_t DefaultXf = 15;
    // Excel 97-2003 keeps at most 4000 XF records and 512 fonts.
    static constexpr std::size_t MaxXfRecords = 4000;
    static constexpr std::size_t MaxFonts = 512;
    // The number format of date cells, a FORMAT record of its own.
    static constexpr std::uint16_t DateFormatIndex = 164;

    // `dateFormatCode` is the number format code of date cells (see DateFormat.h).
    explicit FormatTable(std::string dateFormatCode = sheetfiles::DefaultDateFormatCode)
        : dateFormatCode_(std::move(dateFormatCode)) {}

    // The XF index of a cell with this format; `date` adds the date number format.
    // Raises FormatLimitError past the limits above, or for a font the format cannot hold.
    std::uint16_t xfFor(const sheet::CellFormat& format, bool date);
    // The same for the format `id` of the workbook's table, worked out once for each.
    std::uint16_t xfFor(sheet::FormatId id, const sheet::CellFormat& format, bool date);

    std::size_t xfCount() const { return DefaultXf + 1 + cellXfs_.size(); }
    std::size_t fontCount() const { return DefaultFonts + fonts_.size(); }

    // FONT records, the FORMAT record, XF records, the STYLE record of the Normal style.
    void write(RecordSink& sink) const;

private:
    static constexpr std::size_t DefaultFonts = 4;

    struct Font {
        std::u16string name;
        std::uint16_t height;  // twips
        bool bold;
    };
    struct CellXf {
        std::uint16_t font;
        std::uint16_t numberFormat;
        std::uint8_t hAlign;
        std::uint8_t vAlign;
        std::uint8_t borders[4];  // left, right, top, bottom
        std::uint8_t fill;        // a palette index, 0 for no fill
    };

    std::uint16_t fontFor(const sheet::CellFormat& format);

    std::string dateFormatCode_;
    std::vector<Font> fonts_;  // after the default fonts
    std::unordered_map<std::string, std::uint16_t> fontIndex_;
    std::vector<CellXf> cellXfs_;  // after the default cell format
    std::unordered_map<std::uint64_t, std::uint16_t> xfIndex_;
    // XF indices by workbook format, of cells without and with a date; 0 while not known.
    std::vector<std::uint16_t> xfOfFormat_[2];
};

}  // namespace xls
