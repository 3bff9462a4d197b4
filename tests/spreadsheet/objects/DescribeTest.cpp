/*
 * Builds workbooks through late-bound get, put and call handles, then compares the text that
 * DescribeApplications returns with an expected list, line for line and in order. The description
 * covers the applications alive at that moment, so the handles a test still holds decide what
 * appears in it. One test fills a single formatted sheet to fix the line formats and their order.
 * The other keeps several applications to fix the numbering, the file entry and the escaping of
 * special characters.
 */
#include "spreadsheet/objects/Describe.h"

#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

class DescribeTest : public ComponentTest {};

// The expected lines run from the application to its workbook and sheet, then widths, heights and
// merges, then cells row by row with a value line ahead of the format line of the same cell. A
// format line names just the properties that were put: row 1 shows no font name, and row 3, never
// formatted, has no format lines.
TEST_F(DescribeTest, TheStartOfAnUnsavedNotebook) {
    OleObject app = CreateOleObject("Excel.Application");
    app.put("Visible", true);
    // This has to precede Add, since it sets how many sheets the new workbook gets; the expected
    // list has a single sheet line.
    app.put("SheetsInNewWorkbook", 1);
    app.get("Workbooks").call("Add");
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    sheet.put("Name", "Март");
    const int widths[] = {20, 50, 7, 8, 12};
    for (int c = 1; c <= 5; ++c)
        sheet.get("Columns").get("Item", c).put("ColumnWidth", widths[c - 1]);
    OleObject range = sheet.get("Range", "A1:E1");
    range.call("Merge");
    // The merged range keeps its value in A1 alone, so there is one cell line for row 1, while the
    // font and alignment reach the five cells and give five format lines.
    range.put("Value", "Март");
    range.get("Font").put("Size", 12);
    range.get("Font").put("Bold", true);
    range.put("HorizontalAlignment", -4108);
    range.put("VerticalAlignment", -4108);
    range.put("RowHeight", 30);
    sheet.get("Cells").get("Item", 2, 1).put("Value", "Место");
    // The variable moves from the title to A2:B2, so the font and border puts further down format
    // row 2 and leave the merged title alone.
    range = sheet.get("Range", "A2:B2");
    range.get("Interior").put("Color", 12632256);
    range.put("HorizontalAlignment", -4108);
    OleObject cells = sheet.get("Cells");
    // The date is described as its day number: 1 March 2026 becomes 46082.
    cells.get("Item", 3, 1).put("Value", Variant::FromDate(EncodeDate(2026, 3, 1)));
    cells.get("Item", 3, 2).put("Value", "Хлеб");
    cells.get("Item", 3, 3).put("Value", 3);
    cells.get("Item", 3, 4).put("Value", 25.5);
    // The sum is not exactly 0.3 in binary. Expecting 0.30000000000000004 makes sure that the
    // description keeps enough digits to give back the same double.
    cells.get("Item", 3, 5).put("Value", 0.1 + 0.2);
    range.get("Font").put("Name", "Verdana");
    range.get("Font").put("Size", 8);
    for (int b = 1; b <= 4; ++b)
        range.get("Borders").get("Item", b).put("LineStyle", 1);
    app.put("DisplayAlerts", false);

    EXPECT_EQ(DescribeApplications(), (Lines{
                                          "application 1 visible=1 alerts=0 workbooks=1",
                                          "workbook 1 file=- changed=1",
                                          "sheet 1 Март",
                                          "width 1 20",
                                          "width 2 50",
                                          "width 3 7",
                                          "width 4 8",
                                          "width 5 12",
                                          "height 1 30",
                                          "merge A1:E1",
                                          "cell 1 1 text Март",
                                          "format 1 1 bold=1 size=12 halign=-4108 valign=-4108",
                                          "format 1 2 bold=1 size=12 halign=-4108 valign=-4108",
                                          "format 1 3 bold=1 size=12 halign=-4108 valign=-4108",
                                          "format 1 4 bold=1 size=12 halign=-4108 valign=-4108",
                                          "format 1 5 bold=1 size=12 halign=-4108 valign=-4108",
                                          "cell 2 1 text Место",
                                          "format 2 1 size=8 font=Verdana fill=12632256 "
                                          "halign=-4108 borders=1,1,1,1",
                                          "format 2 2 size=8 font=Verdana fill=12632256 "
                                          "halign=-4108 borders=1,1,1,1",
                                          "cell 3 1 date 46082",
                                          "cell 3 2 text Хлеб",
                                          "cell 3 3 int 3",
                                          "cell 3 4 double 25.5",
                                          "cell 3 5 double 0.30000000000000004",
                                      }));
}

TEST_F(DescribeTest, NumbersTheLiveApplicationsAndEscapesTexts) {
    TempDir dir;
    OleObject first = newApplication(2);
    OleObject second = CreateOleObject("Excel.Application");
    OleObject third = newApplication();
    OleObject sheet = third.get("Worksheets").get("Item", 1);
    // Tab, backslash, carriage return and line feed are expected as two-character escapes, so a
    // text with line breaks still takes one line of the description.
    sheet.get("Cells").get("Item", 1, 1).put("Value", "a\tb\\c\r\nd");
    sheet.get("Cells").get("Item", 1, 2).put("Value", false);
    // False put explicitly differs from a property never put: A2 gets a line with bold=0, though
    // the cell has no value.
    sheet.get("Range", "A2").get("Font").put("Bold", false);
    std::string path = dir.file("x\ty.xls").string();
    // Saving after the cells are filled makes this workbook changed=0 with a path. The workbook
    // added next has no file, yet is unchanged too, because nothing was put into it.
    third.get("Workbooks").get("Item", 1).call("SaveAs", path);
    third.get("Workbooks").call("Add");
    // With the second application gone, the third is described as application 2: the numbers are
    // places among the living, not fixed at creation.
    second.release();

    EXPECT_EQ(DescribeApplications(),
              (Lines{
                  "application 1 visible=0 alerts=1 workbooks=1",
                  "workbook 1 file=- changed=0",
                  "sheet 1 Лист1",
                  "sheet 2 Лист2",
                  "application 2 visible=0 alerts=1 workbooks=2",
                  "workbook 1 file=" + dir.path().string() + "/x\\ty.xls changed=0",
                  "sheet 1 Лист1",
                  "cell 1 1 text a\\tb\\\\c\\r\\nd",
                  "cell 1 2 bool 0",
                  "format 2 1 bold=0",
                  "workbook 2 file=- changed=0",
                  "sheet 1 Лист1",
              }));
}

}  // namespace
