/*
 * Builds tiny sample files in the formats the fuzz targets read, each from fixed values held in
 * the code, so every run describes the same content. The table and workbook samples go through the
 * project's own writers, the zipped spreadsheets through a local helper on libgsf, and the text
 * formats are written as literal bytes. Callers read the file back as soon as a writer returns, so
 * each writer has to finish and close its output first. For targets that lay inputs over a sample,
 * changing that sample also changes what an existing overlay input turns into.
 */
#include "fuzz/ValidInputs.h"

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/AccessFrames.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/database/TableWriters.h"

// Each row lists its values in the order of the columns, so a new column needs a value at the same
// place in every row. The loop varies them: for i = 0, 1, 2 the price is 0, 1.5, 3, the flag 0, 1,
// 0 and the rate 0, 0.125, 0.25, which fits the three decimals of RATE.
void WriteValidDbase(const std::filesystem::path& file) {
    std::vector<DbaseColumn> columns = {{"NAME", 'C', 12},   {"PRICE", 'N', 10, 2},
                                        {"DAY", 'D', 8},     {"FLAG", 'L', 1},
                                        {"RATE", 'F', 8, 3}, {"NOTE", 'M', 10}};
    TableRows rows;
    for (int i = 0; i < 3; ++i) {
        // The name is spelled as Windows-1251 bytes, because a plain literal would put the
        // source's UTF-8 into the table.
        rows.push_back({std::string("\xcc\xee\xeb\xee\xea\xee"), 1.5 * i, DateValue{45000.0 + i},
                        double(i % 2), 0.125 * i, std::string("7")});
    }
    WriteDbaseTable(file, "LDID/201", columns, rows, {1});
}

// Nine columns of different types and nine values a row, matched by position. The code page 1251
// passed to the writer has to agree with the bytes of the name, which are already encoded that
// way.
void WriteValidParadox(const std::filesystem::path& file) {
    std::vector<ParadoxColumn> columns = {
        {"Name", pxfAlpha, 12},  {"Price", pxfNumber, 8},   {"Count", pxfLong, 4},
        {"Day", pxfDate, 4},     {"Sum", pxfBCD, 2},        {"Memo", pxfMemoBLOb, 14},
        {"Flag", pxfLogical, 1}, {"When", pxfTimestamp, 8}, {"Small", pxfShort, 2}};
    TableRows rows;
    for (int i = 0; i < 3; ++i) {
        // The last column goes 0, -1, -2, so negative short integers occur, and the timestamps end
        // in .5, half a day, so they carry a time as well as a date.
        rows.push_back({std::string("\xcc\xee\xeb\xee\xea\xee"), 1.5 * i, double(i),
                        DateValue{45000.0 + i}, 2.25 * i, std::string("memo"), double(i % 2),
                        DateValue{45000.5 + i}, double(-i)});
    }
    WriteParadoxTable(file, 1251, columns, rows);
}

// Texts in the shared strings, numbers, dates, booleans, formats, merged cells, two sheets.
void WriteValidXls(const std::filesystem::path& file) {
    sheet::Workbook book;
    // Everything that goes through this reference is done before the second sheet is added, so it
    // is not used after the workbook has grown.
    auto& first = book.addSheet("Январь");
    first.setColumnWidth(2, 50);
    first.merge({1, 1, 1, 5});
    // The text sits in the corner cell of the merged block; the block's other cells get no value.
    first.setValue(1, 1, sheet::CellValue::Text("Январь"));
    first.setValue(3, 1, sheet::CellValue::Date(38355.5));
    first.setValue(3, 2, sheet::CellValue::Text("Хлеб"));
    first.setValue(3, 3, sheet::CellValue::Int(3));
    first.setValue(3, 4, sheet::CellValue::Double(12.5));
    first.setValue(4, 5, sheet::CellValue::Bool(true));
    // This cell gets a fill but no value, so the sheet also holds a formatted blank. 12632256 is
    // 0xC0C0C0, a light grey whose three colour bytes are equal.
    first.editFormat(2, 2, [](sheet::CellFormat& f) { f.fillColor = 12632256; });
    book.addSheet("Итоги").setValue(2, 2, sheet::CellValue::Text("Итого за период:"));
    xls::SaveWorkbook(book, file.string());
}

// Records with blanks, a CR LF, a Windows-1251 name and no line end after the last.
void WriteValidGoodsText(const std::filesystem::path& file) {
    // Binary mode keeps the CR LF and the bare LF as spelled here. The stream is a temporary, so
    // it is flushed and closed at the end of the statement.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << " Хлеб белый | 25,5\r\n\xcc\xee\xeb\xee\xea\xee|60\n\nСоль|12";
}

namespace {

// Writes the members, in their order, as a zip of stored members; folders by "/".
void WriteStoredZip(const std::filesystem::path& file,
                    const std::vector<std::pair<std::string, std::string>>& members) {
    // Without an output file nothing is built and the caller gets no word of it; the null error
    // argument drops the reason.
    GsfOutput* sink = gsf_output_stdio_new(file.c_str(), nullptr);
    if (!sink) return;
    GsfOutfile* zip = gsf_outfile_zip_new(sink, nullptr);
    // Maps a folder's path, without a closing slash, to its object in the archive. The empty path
    // stands for the archive itself, so top-level members and first-level folders find their
    // parent in the same way as deeper ones.
    std::map<std::string, GsfOutfile*> folders{{"", zip}};
    for (const auto& [name, text] : members) {
        std::string parent;
        std::size_t begin = 0;
        // Walks the name slash by slash. For "xl/_rels/workbook.xml.rels" it makes "xl" under the
        // root, then "_rels" under "xl", and leaves `begin` at 9, where the member's own name
        // starts.
        for (std::size_t slash; (slash = name.find('/', begin)) != std::string::npos;
             begin = slash + 1) {
            const std::string folder = name.substr(0, slash);
            // Members share folders, as "xl/workbook.xml" and "xl/styles.xml" do, so a folder is
            // created only the first time it is met.
            if (!folders.count(folder)) {
                folders[folder] = GSF_OUTFILE(gsf_outfile_new_child(
                    folders[parent], name.substr(begin, slash - begin).c_str(), TRUE));
            }
            parent = folder;
        }
        // The compression level is a construction property and has to be given here, before any
        // data is written. The property list ends with the null pointer.
        GsfOutput* member =
            gsf_outfile_new_child_full(folders[parent], name.substr(begin).c_str(), FALSE,
                                       "compression-level", GSF_ZIP_STORED, nullptr);
        gsf_output_write(member, text.size(), reinterpret_cast<const guint8*>(text.data()));
        // The archive takes the data of one member at a time, so this one is closed before the
        // next is written.
        gsf_output_close(member);
        g_object_unref(member);
    }
    // The map is sorted and a parent's path is a prefix of its children's, so going backwards
    // closes children before parents and the archive itself last: for the .xlsx sample
    // "xl/worksheets", "xl/_rels", "xl", "_rels", then "".
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        gsf_output_close(GSF_OUTPUT(folder->second));
        // The archive is in the map too, but its reference is released after the loop; releasing
        // it here as well would drop it twice.
        if (folder->second != zip) g_object_unref(folder->second);
    }
    g_object_unref(zip);
    g_object_unref(sink);
}

}  // namespace

// Shared and inline strings, numbers with a date format, a boolean, an error, formulas with and
// without results, fonts, fills, borders, widths, heights, a merge and print titles.
void WriteValidXlsx(const std::filesystem::path& file) {
    // The common start of the namespaces and of the relationship types; each use appends its own
    // tail.
    const std::string ns = "http://schemas.openxmlformats.org/";
    // The parts refer to each other by position, counted from zero, so inserting an entry shifts
    // the others. Cell A1 holds string 0 and style 2: the bold font, yellow fill and bordered
    // format. C2 uses style 1, the dd.mm.yyyy format, and its 45356.5 is noon on 5 March 2024. The
    // third cell of row 1 and the whole second row carry no reference, so a reader has to work out
    // their place from what precedes them. The shared strings are addressed by an absolute target,
    // the other parts by relative ones.
    WriteStoredZip(
        file,
        {
            {"[Content_Types].xml",
             "<Types xmlns=\"" + ns +
                 "package/2006/content-types\"><Override PartName=\"/xl/"
                 "workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument."
                 "spreadsheetml.sheet.main+xml\"/></Types>"},
            {"_rels/.rels", "<Relationships xmlns=\"" + ns +
                                "package/2006/relationships\"><Relationship Id=\"r1\" "
                                "Type=\"" +
                                ns +
                                "officeDocument/2006/relationships/officeDocument\" "
                                "Target=\"xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml",
             "<workbook xmlns=\"" + ns + "spreadsheetml/2006/main\" xmlns:r=\"" + ns +
                 "officeDocument/2006/relationships\"><workbookPr date1904=\"0\"/><sheets><sheet "
                 "name=\"Прайс\" sheetId=\"1\" r:id=\"r1\"/></sheets><definedNames><definedName "
                 "name=\"_xlnm.Print_Titles\" localSheetId=\"0\">'Прайс'!$1:$2</definedName>"
                 "</definedNames></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<Relationships xmlns=\"" + ns +
                 "package/2006/relationships\">"
                 "<Relationship Id=\"r1\" Type=\"" +
                 ns +
                 "officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"r2\" Type=\"" +
                 ns +
                 "officeDocument/2006/relationships/styles\" "
                 "Target=\"styles.xml\"/>"
                 "<Relationship Id=\"r3\" Type=\"" +
                 ns +
                 "officeDocument/2006/relationships/"
                 "sharedStrings\" Target=\"/xl/sharedStrings.xml\"/></Relationships>"},
            {"xl/styles.xml",
             "<styleSheet xmlns=\"" + ns +
                 "spreadsheetml/2006/main\"><numFmts><numFmt numFmtId=\"164\" "
                 "formatCode=\"dd.mm.yyyy\"/></numFmts><fonts><font><sz val=\"11\"/><name "
                 "val=\"Calibri\"/></font><font><b/><sz val=\"14\"/><name "
                 "val=\"Arial\"/></font></fonts>"
                 "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
                 "patternType=\"solid\"><fgColor rgb=\"FFFFFF00\"/></patternFill></fill></fills>"
                 "<borders><border/><border><left style=\"thin\"/><bottom "
                 "style=\"double\"/></border>"
                 "</borders><cellXfs><xf/><xf numFmtId=\"164\"/><xf fontId=\"1\" fillId=\"1\" "
                 "borderId=\"1\"><alignment horizontal=\"center\" vertical=\"top\"/></xf><xf "
                 "numFmtId=\"2\"/></cellXfs></styleSheet>"},
            {"xl/sharedStrings.xml",
             "<sst xmlns=\"" + ns +
                 "spreadsheetml/2006/main\"><si><t>Хлеб</t></si><si><r><t>Мол</t>"
                 "</r><r><t xml:space=\"preserve\">око "
                 "_x000D_</t></r><rPh><t>x</t></rPh></si></sst>"},
            {"xl/worksheets/sheet1.xml",
             "<worksheet xmlns=\"" + ns +
                 "spreadsheetml/2006/main\"><cols><col min=\"1\" max=\"2\" "
                 "width=\"20.7\" customWidth=\"1\"/></cols><sheetData><row r=\"1\" ht=\"30\" "
                 "customHeight=\"1\"><c r=\"A1\" s=\"2\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"3\">"
                 "<v>45.5</v></c><c t=\"inlineStr\"><is><t>шт</t></is></c></row><row><c r=\"A2\" "
                 "t=\"s\"><v>1</v></c><c r=\"B2\"><f>B1*2</f><v>91</v></c><c r=\"C2\" "
                 "s=\"1\"><v>45356.5"
                 "</v></c><c r=\"D2\" t=\"b\"><v>1</v></c><c r=\"E2\" t=\"e\"><v>#DIV/0!</v></c><c "
                 "r=\"F2\" t=\"str\"><f>A1</f><v>Хлеб</v></c><c r=\"G2\"><f>1+1</f></c></row>"
                 "</sheetData><mergeCells><mergeCell ref=\"A3:C4\"/></mergeCells></worksheet>"},
        });
}

// Repeated rows and columns, blanks, paragraphs, a merge with covered cells, dates, times,
// booleans, an error result, header rows, column and cell styles with a data style.
void WriteValidOds(const std::filesystem::path& file) {
    const std::string office = "urn:oasis:names:tc:opendocument:xmlns:";
    // Starts with a space because it is appended directly to the name of the root element.
    const std::string namespaces =
        " xmlns:office=\"" + office + "office:1.0\" xmlns:table=\"" + office +
        "table:1.0\" xmlns:text=\"" + office + "text:1.0\" xmlns:style=\"" + office +
        "style:1.0\" xmlns:fo=\"" + office + "xsl-fo-compatible:1.0\" xmlns:number=\"" + office +
        "datastyle:1.0\" xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:"
        "xmlns:calcext:1.0\"";
    // OpenDocument wants `mimetype` as the first member and uncompressed, which the order of this
    // list and the stored members provide. The repeat counts make a short file describe a huge
    // sheet: the last row element alone stands for 1048570 rows of 1024 blank cells, over a
    // billion. In the header the first cell spans two columns and is followed by one covered cell,
    // so the next text belongs to the third column. The failed formula is typed as a float of 0,
    // and only the calcext type and the text show the error.
    WriteStoredZip(
        file,
        {
            {"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml",
             "<office:document-content" + namespaces +
                 "><office:automatic-styles>"
                 "<style:style style:name=\"co1\" style:family=\"table-column\">"
                 "<style:table-column-properties style:column-width=\"2in\"/></style:style>"
                 "<style:style style:name=\"ro1\" "
                 "style:family=\"table-row\"><style:table-row-properties "
                 "style:row-height=\"1cm\" style:use-optimal-row-height=\"false\"/></style:style>"
                 "<number:date-style style:name=\"N1\"><number:day "
                 "number:style=\"long\"/><number:text>."
                 "</number:text><number:month number:style=\"long\"/><number:text>.</number:text>"
                 "<number:year number:style=\"long\"/></number:date-style>"
                 "<style:style style:name=\"ce1\" style:family=\"table-cell\" "
                 "style:data-style-name=\"N1\"><style:table-cell-properties "
                 "fo:background-color=\"#ffff00\" "
                 "fo:border-bottom=\"0.06pt solid #000000\" style:vertical-align=\"middle\"/>"
                 "<style:paragraph-properties fo:text-align=\"center\"/><style:text-properties "
                 "fo:font-weight=\"bold\" fo:font-size=\"14pt\" "
                 "style:font-name=\"Arial\"/></style:style>"
                 "</office:automatic-styles><office:body><office:spreadsheet><table:table "
                 "table:name=\"Прайс\"><table:table-column "
                 "table:style-name=\"co1\"/><table:table-column "
                 "table:number-columns-repeated=\"1023\"/"
                 "><table:table-header-rows><table:table-row "
                 "table:style-name=\"ro1\"><table:table-cell table:number-columns-spanned=\"2\" "
                 "office:value-type=\"string\"><text:p>Товар</text:p></table:table-cell>"
                 "<table:covered-table-cell/><table:table-cell "
                 "office:value-type=\"string\"><text:p>Цена"
                 "</text:p></table:table-cell></table:table-row></"
                 "table:table-header-rows><table:table-row>"
                 "<table:table-cell><text:p>Хлеб<text:s "
                 "text:c=\"2\"/>белый</text:p><text:p>нарезной"
                 "</text:p></table:table-cell><table:table-cell office:value-type=\"float\" "
                 "office:value=\"45.5\"/><table:table-cell table:style-name=\"ce1\" "
                 "office:value-type=\"date\" office:date-value=\"2024-03-05T14:30:00\"/>"
                 "</table:table-row><table:table-row "
                 "table:number-rows-repeated=\"3\"><table:table-cell "
                 "office:value-type=\"time\" office:time-value=\"PT09H05M00S\"/><table:table-cell "
                 "office:value-type=\"boolean\" office:boolean-value=\"true\" "
                 "table:number-columns-repeated=\"2\"/><table:table-cell table:formula=\"of:=1/0\" "
                 "office:value-type=\"float\" office:value=\"0\" "
                 "calcext:value-type=\"error\"><text:p>"
                 "#DIV/0!</text:p></table:table-cell><table:table-cell "
                 "table:formula=\"of:=[.A1]\"/>"
                 "</table:table-row><table:table-row "
                 "table:number-rows-repeated=\"1048570\"><table:table-cell "
                 "table:number-columns-repeated=\"1024\"/></table:table-row></table:table>"
                 "</office:spreadsheet></office:body></office:document-content>"},
        });
}

// A header, quoted fields with delimiters, quotes and a line end, thousands separators, a date.
void WriteValidDelimitedText(const std::filesystem::path& file) {
    // The literal is broken after \xA0 because a hex escape takes every hex digit that follows,
    // and the 2, 3 and 4 would become part of it. \xC2\xA0 is a no-break space in UTF-8, a second
    // kind of thousands separator. The quoted fields give a name with inner quotes, from the
    // doubled ones, and a name holding both the delimiter and a line feed.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "\xEF\xBB\xBFТовар;Цена;Дата\r\n\"Хлеб \"\"Дарницкий\"\"\";45,50;05.03.2024\r\n"
           "\"Молоко;\n1 л\";1 234,50;\r\nСоль;1\xC2\xA0"
           "234;x\n";
}

// Markup that a reader has to repair and lay out: cells and a nested row without end tags, a table
// inside a cell, and spans that shift columns. The cell "a, b" covers two rows, so 7.25 in the
// last row belongs to the second column. Two cells mark numbers by attribute: `sdval` carries the
// value 1.5 beside the text "x", while `x:num` leaves it in the text.
void WriteValidHtmlTable(const std::filesystem::path& file) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << "<!DOCTYPE html><html><head><meta charset=\"windows-1251\"></head><body><table>"
           "<tr><th colspan=2>\xD2\xEE\xE2\xE0\xF0</th><th>Цена</th></tr>"
           "<tr><td rowspan=2>a<br>b</td><td>1 234,50<td sdval=\"1.5\">x</tr>"
           "<tr><td x:num>7.25</td><td><table><tr><td>c</table></td></tr></table></body></html>";
}

// The frames follow the order of the stream: the fields, then the rows, then the end. A row frame
// holds its values one after another, in the order and number of the fields declared before it.
void WriteValidAccessRows(const std::filesystem::path& file) {
    using namespace accesspipe;
    std::FILE* out = std::fopen(file.c_str(), "wb");
    WriteFrame(out, FrameType::Field, FieldPayload(FieldType::Text, "Название"));
    WriteFrame(out, FrameType::Field, FieldPayload(FieldType::Number, "Цена"));
    WriteFrame(out, FrameType::Field, FieldPayload(FieldType::Date, "Дата"));
    std::string row;
    AppendText(row, "Хлеб");
    AppendNumber(row, 25.5);
    AppendDate(row, 45000);
    WriteFrame(out, FrameType::Row, row);
    // The buffer is reused; without clearing it the second row would carry six values for three
    // fields.
    row.clear();
    // One empty value for each field: a row without data still has the full number of values.
    AppendEmpty(row);
    AppendEmpty(row);
    AppendEmpty(row);
    WriteFrame(out, FrameType::Row, row);
    WriteFrame(out, FrameType::End, {});
    // Closing flushes the buffered frames, so the caller can read the whole file on return.
    std::fclose(out);
}
