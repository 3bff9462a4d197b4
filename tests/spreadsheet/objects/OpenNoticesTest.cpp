/*
 * Opens a delimited text that exceeds the grid in both directions and checks that what fits is
 * read, with one notice while alerts are on and none while they are off. Both tests build the same
 * file and look at the messages the fixture collects in shown.
 */
#include "tests/spreadsheet/objects/ComponentFixture.h"
#include "tests/support/TempDir.h"

namespace {

using OpenNoticesTest = ComponentTest;

// A delimited text of more rows and columns than the grid holds.
std::string Oversize(const TempDir& dir) {
    // The loop fills 65537 rows, one too many; the last line then puts a text in row 65538, column
    // 301, past both limits.
    std::string text;
    for (int row = 1; row <= 65537; ++row)
        text += "Хлеб;45\n";
    text += std::string(300, ';') + "далеко\n";
    return dir.write("Большой прайс.csv", text).string();
}

TEST_F(OpenNoticesTest, ASheetLargerThanTheGridOpensWithWhatFitsAndTellsOnce) {
    TempDir dir;
    const std::string path = Oversize(dir);
    OleObject app = CreateOleObject("Excel.Application");
    app.get("Workbooks").call("Open", path);
    // Comparing the whole list proves a single message, although rows and columns both overflow.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "message: Книга «Большой прайс.csv» больше листа: прочитаны только первые "
                         "65536 строк и 256 столбцов."}));
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    EXPECT_EQ(sheet.get("Cells").get("Item", 65536, 1).value("Value").toText(), "Хлеб");
}

TEST_F(OpenNoticesTest, NoNoticeWhileAlertsAreOff) {
    TempDir dir;
    const std::string path = Oversize(dir);
    OleObject app = CreateOleObject("Excel.Application");
    app.put("DisplayAlerts", false);
    app.get("Workbooks").call("Open", path);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 1);
}

}  // namespace
