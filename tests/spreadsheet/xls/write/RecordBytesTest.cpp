/*
 * Pins down the bytes our .xls writer produces, from single records up to the whole workbook
 * stream. SharedStrings and FormatTable hand out indexes while cells are added, cell records carry
 * those indexes, and the tables are written to a RecordSink once they are filled. The tests split
 * the sink's bytes back into records and compare types, bodies and offsets, in hex where each byte
 * counts. Values that the format cannot hold have to end in FormatLimitError. The last test covers
 * how a date format becomes an Excel format code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>

#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/Palette.h"
#include "spreadsheet/xls/write/CellRecords.h"
#include "spreadsheet/xls/write/FormatLimitError.h"
#include "spreadsheet/xls/write/FormatTable.h"
#include "spreadsheet/xls/write/SharedStrings.h"
#include "spreadsheet/xls/write/SheetWriter.h"
#include "spreadsheet/xls/write/WorkbookWriter.h"
#include "tests/spreadsheet/xls/BiffBytes.h"

namespace {

using sheet::CellFormat;
using sheet::CellValue;

// Returns UTF-8, the form in which the writer takes text. The characters used here are one UTF-16
// unit each, so `count` is also the length that the record states.
std::string Utf16Repeat(const char* utf8Char, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += utf8Char;
    return text;
}

// The counts are 3 uses and 2 distinct strings. The Cyrillic text carries flag 01 and two bytes a
// character, the Latin one flag 00 and one byte. The EXTSST record after the table has buckets of
// 8 strings and points at byte 12, past the 4-byte record header and the 8 bytes of counts.
TEST(SharedStringsRecord, CyrillicAndLatinTextsAsExactBytes) {
    xls::SharedStrings strings;
    EXPECT_EQ(strings.add("Январь"), 0u);
    EXPECT_EQ(strings.add("Total"), 1u);
    EXPECT_EQ(strings.add("Январь"), 0u);
    xls::RecordSink sink;
    strings.write(sink);
    EXPECT_EQ(ToHex(sink.bytes()), ToHex(FromHex("FC 00 1F 00"
                                                 " 03 00 00 00 02 00 00 00"
                                                 " 06 00 01 2F 04 3D 04 32 04 30 04 40 04 4C 04"
                                                 " 05 00 00 54 6F 74 61 6C"
                                                 " FF 00 0A 00 08 00 0C 00 00 00 0C 00 00 00")));
}

// The second text is no valid UTF-8, as D5 opens a two-byte sequence that EB cannot continue. It
// is then read as Windows-1251 and gives the same record.
TEST(SharedStringsRecord, Windows1251TextBecomesTheSameUnicodeText) {
    xls::SharedStrings fromUtf8, fromCp1251;
    fromUtf8.add("Хлеб");
    fromCp1251.add("\xD5\xEB\xE5\xE1");
    xls::RecordSink a, b;
    fromUtf8.write(a);
    fromCp1251.write(b);
    EXPECT_EQ(ToHex(a.bytes()), ToHex(b.bytes()));
}

TEST(SharedStringsRecord, LongCyrillicTextGoesOnInContinueRecord) {
    xls::SharedStrings strings;
    // After 11 bytes of counts and header, 8213 of the 8224 are left: 4106 characters take 8212,
    // and the odd byte stays unused, as a character is not split. The other 894 go into the
    // CONTINUE record.
    strings.add(Utf16Repeat("Ж", 5000));
    xls::RecordSink sink;
    strings.write(sink);
    auto records = SplitRecords(sink.bytes());
    ASSERT_EQ(records.size(), 3u);
    // 8 bytes of counts, the 3-byte header, then as many whole characters as fit 8224 bytes.
    EXPECT_EQ(records[0].type, 0x00FC);
    ASSERT_EQ(records[0].body.size(), 8u + 3 + 4106 * 2);
    // The length 88 13 is 5000, the whole string, not the part in this record.
    EXPECT_EQ(ToHex(records[0].body.substr(8, 5)), "88 13 01 16 04");
    // The CONTINUE record starts with the option flags again: UTF-16.
    EXPECT_EQ(records[1].type, 0x003C);
    ASSERT_EQ(records[1].body.size(), 1u + 894 * 2);
    EXPECT_EQ(ToHex(records[1].body.substr(0, 3)), "01 16 04");
    EXPECT_EQ(ToHex(records[1].body.substr(records[1].body.size() - 2)), "16 04");
    EXPECT_EQ(records[2].type, 0x00FF);
}

TEST(SharedStringsRecord, StringHeaderIsNeverSplit) {
    xls::SharedStrings strings;
    strings.add(std::string(8210, 'a'));  // leaves 3 bytes: too few for a header and a character
    strings.add("Да");
    xls::RecordSink sink;
    strings.write(sink);
    auto records = SplitRecords(sink.bytes());
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].body.size(), 8u + 3 + 8210);
    EXPECT_EQ(records[1].type, 0x003C);
    // The record opens with the string's own header. The extra flags byte of the test above comes
    // only where a string is cut in the middle.
    EXPECT_EQ(ToHex(records[1].body), "02 00 01 14 04 30 04");
}

TEST(SharedStringsRecord, ExtSstPointsAtTheFirstStringOfEachBucket) {
    xls::SharedStrings strings;
    for (int i = 0; i < 3000; ++i)
        strings.add("Товар №" + std::to_string(100000 + i));
    xls::RecordSink sink;
    // The empty record moves the table 4 bytes on, so offsets counted from the table instead of
    // the stream would miss.
    sink.record(0x0042, xls::ByteBuffer());  // the table does not start the stream
    strings.write(sink);
    const std::string& stream = sink.bytes();
    auto records = SplitRecords(stream);
    ASSERT_GE(records.size(), 4u);
    EXPECT_GT(std::count_if(records.begin(), records.end(),
                            [](const BiffRecord& r) { return r.type == 0x003C; }),
              1);
    const std::string& ext = records.back().body;
    ASSERT_EQ(records.back().type, 0x00FF);
    const std::uint16_t perBucket = Get16(ext, 0);
    // 3000 / 128 is 23.4, so a bucket takes 24 strings, which makes 125 buckets.
    EXPECT_EQ(perBucket, 24);  // 3000 strings in at most 128 buckets
    ASSERT_EQ(ext.size(), 2u + 8 * 125);
    for (std::size_t bucket = 0; bucket < 125; ++bucket) {
        // An entry holds the string's place in the stream and its place within its record, the
        // 4-byte record header included. The difference of the two is where that record starts,
        // and the type read there has to be SST or CONTINUE.
        const std::uint32_t at = Get32(ext, 2 + 8 * bucket);
        const std::uint16_t inRecord = Get16(ext, 6 + 8 * bucket);
        const std::uint16_t recordType = Get16(stream, at - inRecord);
        EXPECT_TRUE(recordType == 0x00FC || recordType == 0x003C) << "bucket " << bucket;
        // "Товар №1000xx": 13 characters, UTF-16; the bucket's first string is number 24k.
        EXPECT_EQ(Get16(stream, at), 13) << "bucket " << bucket;
        EXPECT_EQ(ToHex(stream.substr(at + 2, 3)), "01 22 04") << "bucket " << bucket;
        const std::size_t recordEnd = at - inRecord + 4 + Get16(stream, at - inRecord + 2);
        // The last two digits are compared only when the string lies whole in its record, since a
        // CONTINUE would put a flags byte among the characters. Bucket 5 starts with string 120,
        // "Товар №100120", so its last four bytes are "2" and "0" in UTF-16.
        if (at + 3 + 26 <= recordEnd) {
            const std::string last = std::to_string(100000 + bucket * perBucket).substr(4);
            EXPECT_EQ(stream.substr(at + 3 + 22, 4), (std::string{last[0], 0, last[1], 0}));
        }
    }
}

TEST(SharedStringsRecord, TextsAddedByTheirStoreIndexKeepOneEntryEach) {
    sheet::TextStore store;
    const sheet::TextId bread = store.acquire("Хлеб");
    const sheet::TextId milk = store.acquire("Молоко");
    xls::SharedStrings strings;
    // Indexes follow the order in which texts are first added here, not the order in the store:
    // milk was acquired second but is string 0.
    EXPECT_EQ(strings.add(milk, store), 0u);
    EXPECT_EQ(strings.add(bread, store), 1u);
    EXPECT_EQ(strings.add(milk, store), 0u);
    xls::RecordSink sink;
    strings.write(sink);
    const auto records = SplitRecords(sink.bytes());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(Get32(records[0].body, 0), 3u);  // uses
    EXPECT_EQ(Get32(records[0].body, 4), 2u);  // distinct strings
}

TEST(SharedStringsRecord, TextAboveTheCellLimitIsRefused) {
    xls::SharedStrings strings;
    // The limit counts characters: these 32767 take twice as many bytes in UTF-8 and are still
    // accepted.
    EXPECT_NO_THROW(strings.add(Utf16Repeat("ы", 32767)));
    EXPECT_THROW(strings.add(Utf16Repeat("ы", 32768)), xls::FormatLimitError);
}

struct CellCase {
    const char* name;
    CellValue value;
    CellFormat format;
    const char* hex;  // the record; empty when the cell writes none
};

// A case prints as its name, in the test list and in a failure's report.
void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.name;
}

// A format that differs from the default in one thing. The first such format in a new table gets
// XF 16.
CellFormat Bold() {
    CellFormat format;
    format.bold = true;
    return format;
}

// The record of the one cell of a sheet, at row 3 and column `col`, holding `value` with
// `format` (its text, if any, shared string 0); empty when the cell writes none.
std::string CellRecordOf(const CellValue& value, const CellFormat& format, int col,
                         xls::FormatTable& formats) {
    // The table of formats belongs to the caller, who can write it afterwards and see what the
    // cell added to it. A cell for which HasRecord says no leaves the sink empty.
    sheet::Workbook book;
    sheet::Worksheet& sheet = book.addSheet();
    sheet.setValue(3, col, value);
    sheet.editFormat(3, col, [&](CellFormat& f) { f = format; });
    xls::RecordSink sink;
    sheet.forEachCellView(1, 3, [&](int row, int c, const sheet::CellView& cell) {
        if (xls::HasRecord(cell)) xls::WriteCell(sink, row, c, cell, xls::CellXf(formats, cell), 0);
    });
    return sink.bytes();
}

class CellRecord : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellRecord, WritesItsRecord) {
    const CellCase& c = GetParam();
    xls::FormatTable formats;
    EXPECT_EQ(ToHex(CellRecordOf(c.value, c.format, 2, formats)), ToHex(FromHex(c.hex)));
}

// Row 3 and column 2 are stored from 0, as 02 00 and 01 00, and XF 15 is the default cell format.
// An RK integer is the value shifted left by two with bit 1 set: 5 gives 22, or 16 hex, and -1
// gives -2. It has 30 bits with the sign, so 1 << 29 no longer fits and becomes a NUMBER record.
// An empty text writes a BLANK record if it has a format and nothing if it has none.
INSTANTIATE_TEST_SUITE_P(
    Values, CellRecord,
    ::testing::Values(
        CellCase{"Int", CellValue::Int(5), {}, "7E 02 0A 00 02 00 01 00 0F 00 16 00 00 00"},
        CellCase{
            "NegativeInt", CellValue::Int(-1), {}, "7E 02 0A 00 02 00 01 00 0F 00 FE FF FF FF"},
        CellCase{"IntBeyondRk",
                 CellValue::Int(1 << 29),
                 {},
                 "03 02 0E 00 02 00 01 00 0F 00 00 00 00 00 00 00 C0 41"},
        CellCase{"Double",
                 CellValue::Double(2.5),
                 {},
                 "03 02 0E 00 02 00 01 00 0F 00 00 00 00 00 00 00 04 40"},
        CellCase{"Text", CellValue::Text("Итого"), {}, "FD 00 0A 00 02 00 01 00 0F 00 00 00 00 00"},
        CellCase{"True", CellValue::Bool(true), {}, "05 02 08 00 02 00 01 00 0F 00 01 00"},
        CellCase{"False", CellValue::Bool(false), {}, "05 02 08 00 02 00 01 00 0F 00 00 00"},
        CellCase{"FormatOnly", CellValue{}, Bold(), "01 02 06 00 02 00 01 00 10 00"},
        CellCase{"EmptyTextWithFormat", CellValue::Text(""), Bold(),
                 "01 02 06 00 02 00 01 00 10 00"},
        CellCase{"EmptyText", CellValue::Text(""), {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Infinity is refused, not written as a NUMBER record.
TEST(CellRecord, NonFiniteNumberIsRefused) {
    xls::FormatTable formats;
    EXPECT_THROW(
        CellRecordOf(CellValue::Double(std::numeric_limits<double>::infinity()), {}, 1, formats),
        xls::FormatLimitError);
}

// The value is 6 in the morning of 3 January 2005. Though the cell has the default format, it gets
// XF 16 and not 15, because a date needs a number format of its own.
TEST(CellRecord, DateCellIsANumberWithTheDateFormat) {
    xls::FormatTable formats;
    EXPECT_EQ(ToHex(CellRecordOf(CellValue::Date(38355.25), {}, 1, formats)),
              ToHex(FromHex("03 02 0E 00 02 00 00 00 10 00 00 00 00 00 68 BA E2 40")));

    xls::RecordSink globals;
    formats.write(globals);
    auto records = SplitRecords(globals.bytes());
    auto format = std::find_if(records.begin(), records.end(),
                               [](const BiffRecord& r) { return r.type == 0x041E; });
    ASSERT_NE(format, records.end());
    EXPECT_EQ(ToHex(format->body), ToHex(FromHex("A4 00 0A 00 00 44 44 2E 4D 4D 2E 59 59 59 59")));
    std::vector<std::string> xfs;
    for (const auto& r : records) {
        if (r.type == 0x00E0) xfs.push_back(r.body);
    }
    // XF 0 to 15 are there before any cell asks for one; the date adds the seventeenth.
    ASSERT_EQ(xfs.size(), 17u);
    // 164 is the first number free for a workbook's own number formats, the A4 00 that opens the
    // FORMAT record above.
    EXPECT_EQ(Get16(xfs[16], 2), 164);     // XF 16: the date format
    EXPECT_EQ(Get16(xfs[16], 4), 0x0001);  // a cell format whose parent is the Normal style
}

TEST(MergedCellsRecord, RangesAsExactBytes) {
    xls::RecordSink sink;
    // A range is first row, first column, last row, last column, counted from 1. The record counts
    // from 0 and puts both rows before both columns: {3, 2, 4, 3} becomes rows 2 to 3, columns 1
    // to 2.
    xls::WriteMergedCells(sink, {{1, 1, 1, 5}, {3, 2, 4, 3}});
    EXPECT_EQ(ToHex(sink.bytes()), ToHex(FromHex("E5 00 12 00 02 00"
                                                 " 00 00 00 00 00 00 04 00"
                                                 " 02 00 03 00 01 00 02 00")));
}

// 2 bytes of count and 1027 ranges of 8 make 8218 bytes; one range more would pass the 8224 that a
// record may hold. Each further record has a count of its own.
TEST(MergedCellsRecord, MoreThan1027RangesTakeFurtherRecords) {
    std::vector<sheet::CellRange> ranges;
    for (int row = 1; row <= 1030; ++row)
        ranges.push_back({row, 1, row, 2});
    xls::RecordSink sink;
    xls::WriteMergedCells(sink, ranges);
    auto records = SplitRecords(sink.bytes());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(Get16(records[0].body, 0), 1027);
    EXPECT_EQ(records[0].body.size(), 2u + 8 * 1027);
    EXPECT_EQ(Get16(records[1].body, 0), 3);
    EXPECT_EQ(Get16(records[1].body, 2), 1027);  // the first row of range 1028, from 0
}

// The flag is part of what tells XFs apart: bold gets 16 without it and 17 with it, the default 15
// and 18. Asking by the format itself finds the same XF as asking by its index, so the table ends
// with the 16 it starts with and three more.
TEST(FormatTable, WorkbookFormatsGetTheirXfOnceByIndex) {
    sheet::CellFormats table;
    const sheet::FormatId bold = table.intern(Bold());
    xls::FormatTable formats;
    EXPECT_EQ(formats.xfFor(bold, table[bold], false), 16);
    EXPECT_EQ(formats.xfFor(bold, table[bold], true), 17);
    EXPECT_EQ(formats.xfFor(sheet::CellFormats::Default, table[0], true), 18);
    EXPECT_EQ(formats.xfFor(sheet::CellFormats::Default, table[0], false), 15);
    EXPECT_EQ(formats.xfFor(bold, table[bold], false), 16);
    EXPECT_EQ(formats.xfFor(Bold(), false), 16);
    EXPECT_EQ(formats.xfCount(), 19u);
}

TEST(FormatTable, EqualFormatsShareOneXfAndFontsSkipIndexFour) {
    xls::FormatTable formats;
    CellFormat verdana;
    verdana.fontName = "Verdana";
    verdana.size = 8;
    CellFormat grey;
    grey.fillColor = 12632256;
    grey.hAlign = sheet::AlignCenter;
    EXPECT_EQ(formats.xfFor(CellFormat{}, false), 15);
    EXPECT_EQ(formats.xfFor(verdana, false), 16);
    EXPECT_EQ(formats.xfFor(grey, false), 17);
    EXPECT_EQ(formats.xfFor(verdana, false), 16);
    EXPECT_EQ(formats.xfFor(verdana, true), 18);
    EXPECT_EQ(formats.xfFor(Bold(), false), 19);

    xls::RecordSink sink;
    formats.write(sink);
    std::vector<std::string> fonts, xfs;
    for (const auto& r : SplitRecords(sink.bytes())) {
        if (r.type == 0x0031) fonts.push_back(r.body);
        if (r.type == 0x00E0) xfs.push_back(r.body);
    }
    // Verdana with the flag has its own XF but shares the font, and grey changes no font at all,
    // so only two fonts are added to the four.
    ASSERT_EQ(fonts.size(), 6u);  // four default fonts, Verdana 8, bold Arial
    // Font heights are in twentieths of a point: size 8 is 160.
    EXPECT_EQ(Get16(fonts[4], 0), 160);
    EXPECT_EQ(Get16(xfs[16], 0), 5);  // the fifth FONT record is font 5
    EXPECT_EQ(Get16(xfs[17], 0), 0);
    // Bold Arial is the sixth FONT record but font 6, because no font has the number 4.
    EXPECT_EQ(Get16(xfs[19], 0), 6);
    EXPECT_EQ(ToHex(fonts[5].substr(0, 8)), "C8 00 01 00 FF 7F BC 02");  // bold flag, weight 700
    EXPECT_EQ(Get16(xfs[17], 18), 22 | 64 << 7);  // solid fill in palette colour 22
}

// Excel takes sizes from 1 to 409 points. NaN is neither below nor above a bound, so it is listed
// to make sure that a range check catches it too.
TEST(FormatTable, FontSizeOutsideTheFormatIsRefused) {
    for (double size : {0.5, 410.0, std::numeric_limits<double>::quiet_NaN()}) {
        xls::FormatTable formats;
        CellFormat format;
        format.size = size;
        EXPECT_THROW(formats.xfFor(format, false), xls::FormatLimitError) << size;
    }
}

// Colours are written blue, green, red from the highest byte, so 0x0000FF is red and 0xFF0000
// blue. 0xBEBFC1 is no palette colour; it lies one or two steps a channel from 0xC0C0C0 and gets
// the same index, 22.
TEST(Palette, NearestColourIndex) {
    struct Case {
        std::int32_t bgr;
        int index;
    };
    for (auto [bgr, index] :
         {Case{12632256, 22}, Case{0x000000, 8}, Case{0xFFFFFF, 9}, Case{0x0000FF, 10},
          Case{0xFF0000, 12}, Case{0xBEBFC1, 22}, Case{0x969696, 55}}) {
        EXPECT_EQ(xls::NearestPaletteIndex(bgr), index) << std::hex << bgr;
    }
}

TEST(SheetStream, DimensionsComeBeforeTheFirstCellAndRowsBeforeTheirCells) {
    sheet::Workbook book;
    auto& s = book.addSheet("Январь");
    s.setColumnWidth(2, 50);
    s.setValue(2, 2, CellValue::Text("Наименование"));
    s.setValue(40, 5, CellValue::Double(1.5));
    s.setRowHeight(1, 30);
    s.merge({1, 1, 1, 5});
    xls::FormatTable formats;
    xls::SharedStrings strings;
    xls::RecordSink sink;
    // AddSheetCells is an argument, so it has run before WriteSheet begins: by then the formats
    // and strings of the cells are in the tables.
    xls::WriteSheet(sink, s, true, formats, xls::AddSheetCells(s, formats, strings));

    std::vector<std::uint16_t> types;
    for (const auto& r : SplitRecords(sink.bytes()))
        types.push_back(r.type);
    // Cells come in blocks of 32 rows, in each block first all the ROW records and then the cells.
    // Row 1 has no cell but a ROW record, because its height was set.
    const std::vector<std::uint16_t> expected = {
        0x0809,                          // BOF
        0x0081, 0x0014, 0x0015,          // WSBOOL, HEADER, FOOTER
        0x0026, 0x0027, 0x0028, 0x0029,  // the four margins
        0x00A1, 0x007D, 0x0200,          // SETUP, COLINFO, DIMENSIONS
        0x0208, 0x0208, 0x00FD,          // block of rows 1-32: ROW 1, ROW 2, its cell
        0x0208, 0x0203,                  // block of rows 33-64: ROW 40, its cell
        0x023E, 0x00E5, 0x000A,          // WINDOW2, MERGEDCELLS, EOF
    };
    EXPECT_EQ(types, expected);
    auto records = SplitRecords(sink.bytes());
    // Fit to pages (bit 8) beside the usual options; no header; the footer in UTF-16.
    EXPECT_EQ(ToHex(records[1].body), "C1 05");
    EXPECT_EQ(ToHex(records[2].body), "");
    // 13 00 is a length of 19 characters, and the text begins with "&C", which centres what
    // follows.
    EXPECT_EQ(ToHex(records[3].body).substr(0, 20), "13 00 01 26 00 43 00");
    // 15 mm is 0.5906 inch.
    EXPECT_EQ(ToHex(records[4].body), "BA 5C 2E 97 CB E5 E2 3F");
    // A4, 100 %, from page 1, one page wide and as many tall as needed, portrait, 600 dpi,
    // header and footer 0.3 inch from the edge, one copy.
    EXPECT_EQ(ToHex(records[8].body),
              "09 00 64 00 01 00 01 00 00 00 02 00 58 02 58 02 33 33 33 33 33 33 D3 3F 33 33 33 "
              "33 33 33 D3 3F 01 00");
    // Width 50 with the cell's padding: (50 * 7 + 5) / 7 * 256 is 12983.
    EXPECT_EQ(ToHex(records[9].body), "01 00 01 00 B7 32 0F 00 02 00 00 00");
    // Rows 1 to 40 and columns 1 to 5, the start counted from 0 and the end being one past the
    // last. Only cells count: row 1 has a height and a merge but no cell, so the area starts at
    // row 2.
    EXPECT_EQ(ToHex(records[10].body), "01 00 00 00 28 00 00 00 01 00 05 00 00 00");
    // 58 02 is 600 twentieths of a point, the 30 points set above, and the 40 in the options marks
    // the height as set by hand. ROW 2 has 255, which is 12.75 points, without that mark.
    EXPECT_EQ(ToHex(records[11].body), "00 00 00 00 00 00 58 02 00 00 00 00 40 01 0F 00");
    EXPECT_EQ(ToHex(records[12].body), "01 00 01 00 02 00 FF 00 00 00 00 00 00 01 0F 00");

    // A sheet set to print landscape at 80 %: SETUP says so, and WSBOOL no longer fits.
    sheet::PageSetup setup;
    setup.orientation = sheet::PageSetup::Orientation::Landscape;
    setup.zoom = 80;
    setup.paperSize = sheet::PaperA3;
    s.setPageSetup(setup);
    xls::RecordSink scaled;
    // The tables are used a second time, so equal formats and texts keep their indexes. The sink
    // is new and holds this copy of the sheet alone.
    xls::WriteSheet(scaled, s, true, formats, xls::AddSheetCells(s, formats, strings));
    records = SplitRecords(scaled.bytes());
    EXPECT_EQ(ToHex(records[1].body), "C1 04");
    // 08 is A3 paper and 50 hex is 80 %. The last two bytes are the options, where the portrait
    // bit, 02 before, is now clear.
    EXPECT_EQ(ToHex(records[8].body).substr(0, 35), "08 00 50 00 01 00 01 00 00 00 00 00");
}

TEST(WorkbookStream, BoundSheetOffsetsPointAtTheSheetsBof) {
    sheet::Workbook book;
    for (const char* name : {"Январь", "Февраль", "Март"}) {
        auto& s = book.addSheet(name);
        s.setValue(3, 2, CellValue::Text(std::string(name) + " итог"));
    }
    const std::string stream = xls::WriteWorkbookStream(book);
    auto records = SplitRecords(stream);
    std::vector<std::uint32_t> offsets;
    for (const auto& r : records) {
        if (r.type == 0x0085) offsets.push_back(Get32(r.body, 0));
    }
    ASSERT_EQ(offsets.size(), 3u);
    for (std::uint32_t offset : offsets) {
        EXPECT_EQ(Get16(stream, offset), 0x0809);
        // The kind of substream stands 6 bytes into a BOF record, after the 4-byte header and the
        // 2-byte version.
        EXPECT_EQ(Get16(stream, offset + 6), 0x0010);  // a worksheet substream
    }
    EXPECT_EQ(Get16(stream, 6), 0x0005);  // the stream starts with the globals
    // Filled with zero bytes to 4096, so that it never goes into the mini stream.
    ASSERT_EQ(stream.size(), 4096u);
    // Searched from the end, because the globals and each sheet close with an EOF record of their
    // own.
    auto lastEof = std::find_if(records.rbegin(), records.rend(),
                                [](const BiffRecord& r) { return r.type == 0x000A; });
    ASSERT_NE(lastEof, records.rend());
    EXPECT_EQ(stream.find_first_not_of('\0', lastEof->offset + 4), std::string::npos);
    // Makes sure that there was much to fill, so that the size of 4096 does not come from the
    // records themselves.
    EXPECT_GT(stream.size() - lastEof->offset, 1000u);
}

// The names are empty, hold a character that Excel forbids, begin with an apostrophe, or are
// longer than 31 characters (the last has 40). Two names that differ only in letter case count as
// the same.
TEST(WorkbookStream, SheetNamesThatExcelRefusesAreRefused) {
    for (const char* name :
         {"", "Лист:1", "a/b", "[x]", "'Лист", "Оченьдлинноеимялистабольшетридцатиодного"}) {
        sheet::Workbook book;
        // The name is set on the sheet without complaint; the refusal comes when the stream is
        // written.
        book.addSheet("x").setName(name);
        EXPECT_THROW(xls::WriteWorkbookStream(book), xls::FormatLimitError) << name;
    }
    sheet::Workbook twins;
    twins.addSheet("Январь");
    twins.addSheet("ЯНВАРЬ");
    EXPECT_THROW(xls::WriteWorkbookStream(twins), xls::FormatLimitError);
}

}  // namespace

namespace {

// The letters of the date pattern become capitals and keep their number, while text in single
// quotes moves into double quotes with its case unchanged. An empty pattern gives DD.MM.YYYY.
TEST(DateFormatCode, FollowsTheShortDateFormat) {
    const std::pair<const char*, const char*> cases[] = {
        {"dd.MM.yyyy", "DD.MM.YYYY"},
        {"M/d/yy", "M/D/YY"},
        {"yyyy-MM-dd", "YYYY-MM-DD"},
        {"d MMM yyyy", "D MMM YYYY"},
        {"dd.MM.yyyy'г.'", "DD.MM.YYYY\"г.\""},
        {"dd.MM.yyyy 'г'", "DD.MM.YYYY \"г\""},
        {"", "DD.MM.YYYY"},
    };
    for (const auto& [qt, excel] : cases) {
        SCOPED_TRACE(qt);
        EXPECT_EQ(sheetfiles::ExcelDateFormat(qt), excel);
    }
}

}  // namespace
