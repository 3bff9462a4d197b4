#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "tests/drive/Drive.h"
#include "tests/support/OutsideTools.h"

namespace {

using Lines = std::vector<std::string>;

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A notebook of four goods from January to April left open, then `commands`.
Lines RunOnNotebook(const TempDir& dir, const std::string& commands) {
    dir.write("goods.txt", "Хлеб|25,5\nМолоко|60\nСоль|12\nЧай|99,9\n");
    return RunStarted(dir,
                      "today 2026-04-30\nset txtE goods.txt\nclick expTXTdxfCB\nseed 3\n"
                      "check ChB off\nclick GdxfCB\n" +
                          commands);
}

// The lines of the first sheet in a description of the workbook.
Lines FirstSheet(Lines::const_iterator begin, Lines::const_iterator end) {
    const auto first = std::find(begin, end, "sheet 1 Январь");
    const auto next = std::find_if(
        first, end, [](const std::string& line) { return line.starts_with("sheet 2 "); });
    return Lines(first, next);
}

// A notebook left open and corrected as a user corrects it: a name and a price typed over, a
// day's row cleared, three undos and a redo, then saved; openpyxl reads what the window showed.
TEST(EditingDrive, ANotebookLeftOpenIsEditedUndoneAndSaved) {
    TempDir dir;
    const Lines lines = RunOnNotebook(dir,
                                      "select B3\ntype Батон\n"
                                      "select D3\ntype 1 299,90\n"
                                      "select A5:E5\nkey workbook Delete\n"
                                      "show workbook\n"
                                      "key workbook Ctrl+Z\nmenu Отменить\nkey workbook Ctrl+Z\n"
                                      "key workbook Ctrl+Y\n"
                                      "select B4\ntype 19,9\n"
                                      "show workbook\n"
                                      "file edited.xlsx\nmenu Сохранить как…\n");
    const auto second = std::find(lines.begin() + 1, lines.end(), lines.front());
    ASSERT_NE(second, lines.end()) << "two descriptions of the workbook";
    const Lines edited = FirstSheet(lines.begin(), second);
    const Lines undone = FirstSheet(second, lines.end());

    EXPECT_TRUE(Has(edited, "cell 3 2 text Батон"));
    EXPECT_TRUE(Has(edited, "cell 3 4 double 1299.9"));
    EXPECT_FALSE(Has(edited, "cell 5 2 text Хлеб"));
    EXPECT_TRUE(Has(edited, "cell 4 5 double 48")) << "totals are values: they stay";

    // Undone to the name, which was redone.
    EXPECT_TRUE(Has(undone, "cell 3 2 text Батон"));
    EXPECT_TRUE(Has(undone, "cell 3 4 double 12"));
    EXPECT_TRUE(Has(undone, "cell 5 2 text Хлеб"));
    EXPECT_TRUE(Has(undone, "cell 4 2 double 19.9"));

    const QJsonObject cells = ReadWithPython("openpyxl_dump.py", dir.file("edited.xlsx"))["sheets"]
                                  .toArray()[0]
                                  .toObject()["cells"]
                                  .toObject();
    EXPECT_EQ(cells["B3"].toObject()["value"].toArray(), QJsonArray({"text", "Батон"}));
    EXPECT_EQ(cells["D3"].toObject()["value"].toArray(), QJsonArray({"number", 12}));
    EXPECT_EQ(cells["B5"].toObject()["value"].toArray(), QJsonArray({"text", "Хлеб"}));
    EXPECT_EQ(cells["B4"].toObject()["value"].toArray(), QJsonArray({"number", 19.9}));
}

// A day's total checked against its lines in the status bar, and a long name read and corrected
// in the cell bar; the next month's sheet starts at A1.
TEST(EditingDrive, TheStatusBarSumsADaysLinesAndTheCellBarShowsAWholeName) {
    TempDir dir;
    const Lines lines =
        RunOnNotebook(dir,
                      "select E5:E7\nshow selectionSummary\n"
                      "select E8\nshow selectionSummary\nshow cellReference\n"
                      "select B6\nshow cellEdit\n"
                      "set cellEdit Соль поваренная пищевая «Экстра», йодированная\n"
                      "key cellEdit Enter\nshow cellEdit\n"
                      "select C3:D3\nkey workbook Ctrl+PgDown\nshow cellReference\n");
    EXPECT_EQ(lines,
              (Lines{"selectionSummary text=Количество: 3 · Сумма: 121,50 enabled=1",
                     "selectionSummary text=Количество: 1 · Сумма: 121,50 enabled=1",
                     "cellReference text=E8 enabled=1", "cellEdit text=Соль enabled=1",
                     "cellEdit text=Соль поваренная пищевая «Экстра», йодированная enabled=1",
                     "cellReference text=A1 enabled=1"}));
}

// A block of one notebook copied and pasted into a second one, and text from another program
// pasted after it.
TEST(EditingDrive, ABlockGoesThroughTheClipboardIntoASecondWorkbook) {
    TempDir dir;
    const Lines lines =
        RunOnNotebook(dir,
                      "select B3:D5\nkey workbook Ctrl+C\nclipboard\n"
                      "click GdxfCB\n"
                      "select G1\nkey workbook Ctrl+V\n"
                      "select G5\npaste Молоко «Домик»\\t1 060,00\\r\\nЧай\\t'99,9\\r\\n\n"
                      "show workbook\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "clipboard: Соль\\t4\\t12\\n\\t\\t\\nХлеб\\t1\\t25,5\\n");
    const auto second =
        std::find(lines.begin(), lines.end(), "application 2 visible=1 alerts=0 workbooks=1");
    ASSERT_NE(second, lines.end());
    const Lines pasted = FirstSheet(second, lines.end());
    for (const char* line :
         {"cell 1 7 text Соль", "cell 1 8 double 4", "cell 1 9 double 12", "cell 3 7 text Хлеб",
          "cell 3 9 double 25.5", "cell 5 7 text Молоко «Домик»", "cell 5 8 double 1060",
          "cell 6 7 text Чай", "cell 6 8 text 99,9"}) {
        EXPECT_TRUE(Has(pasted, line)) << line;
    }
    EXPECT_FALSE(Has(pasted, "cell 2 7 text ")) << "an empty field leaves an empty cell empty";
}

// A name typed on the fourth month's sheet, found from the first, and a name no sheet holds.
TEST(EditingDrive, FindsANameOnTheFourthSheet) {
    TempDir dir;
    const Lines lines = RunOnNotebook(
        dir,
        "key workbook Ctrl+PgDown, Ctrl+PgDown, Ctrl+PgDown\nselect B3\ntype Кефир «Вологодский»\n"
        "key workbook Ctrl+PgUp, Ctrl+PgUp, Ctrl+PgUp\nshow sheetTabs\n"
        "menu Найти…\nset findEdit кефир\nkey findEdit Enter\n"
        "show sheetTabs\nshow cellReference\nshow findStatus\n"
        "set findEdit Сыр\nclick findNextButton\nshow findStatus\nshow cellReference\n");
    EXPECT_EQ(
        lines,
        (Lines{"sheetTabs text=Январь enabled=1 index=0", "sheetTabs text=Апрель enabled=1 index=3",
               "cellReference text=B3 enabled=1", "findStatus text= enabled=1",
               "findStatus text=Не найдено: «Сыр». enabled=1", "cellReference text=B3 enabled=1"}));
}

// A price list shown by its import, edited, and imported again: the file is read anew and shown in
// the window that showed it, after the close question; cancelled, the edited window stays and the
// new import opens beside it.
TEST(EditingDrive, ASecondImportOfTheSameFileShowsItInTheWindowThatShowedIt) {
    TempDir dir;
    const std::string path = dir.write("prices.csv", "Прайс;\n;\nХлеб;25,5\nМолоко;60\n").string();
    const std::string import = "set excelE " + path + "\ncheck XLSChB on\nclick expXLSdxfCB\n";
    const std::string question = "question: Сохранить изменения в книге «prices.csv»?";
    const Lines lines = RunStarted(dir, import +
                                            "select B3\ntype 30\nkey workbook Ctrl+=\n"
                                            "answer no\n" +
                                            import +
                                            "show workbook\nshow zoomLevel\n"
                                            "select B3\ntype 31\n"
                                            "answer cancel\n" +
                                            import + "show goods\nshow workbook\n");
    const Lines expected{question,
                         "application 1 visible=1 alerts=1 workbooks=1",
                         "workbook 1 file=" + path + " changed=0",
                         "sheet 1 prices",
                         "cell 1 1 text Прайс",
                         "cell 3 1 text Хлеб",
                         "cell 3 2 double 25.5",
                         "cell 4 1 text Молоко",
                         "cell 4 2 double 60",
                         "zoomLevel text=110 % enabled=1",
                         question,
                         "Count 2",
                         "0\tХлеб\t25.5",
                         "1\tМолоко\t60",
                         "application 1 visible=1 alerts=1 workbooks=1",
                         "workbook 1 file=" + path + " changed=1",
                         "sheet 1 prices",
                         "cell 1 1 text Прайс",
                         "cell 3 1 text Хлеб",
                         "cell 3 2 double 31",
                         "cell 4 1 text Молоко",
                         "cell 4 2 double 60",
                         "application 2 visible=1 alerts=1 workbooks=1",
                         "workbook 1 file=" + path + " changed=0",
                         "sheet 1 prices",
                         "cell 1 1 text Прайс",
                         "cell 3 1 text Хлеб",
                         "cell 3 2 double 25.5",
                         "cell 4 1 text Молоко",
                         "cell 4 2 double 60"};
    EXPECT_EQ(lines, expected);
}

}  // namespace
