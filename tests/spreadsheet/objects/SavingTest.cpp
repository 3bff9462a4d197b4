/*
 * Drives saving, opening, closing, exporting and printing through the automation handles and
 * checks three things: the files on disk, the workbook's own state (file name and changed flag),
 * and the questions or messages shown to the user. Most tests start from filledApplication, whose
 * workbook has unsaved changes and no file. Answers and file choices are queued in interaction
 * before the call that will ask for them, and shown collects what was asked. Refusals and failures
 * are expected as component errors whose text componentErrorOf returns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Exception.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

class SavingTest : public ComponentTest {
protected:
    // A new application whose workbook holds "Хлеб" in A1 and 25.5 in B1 of its sheet "Март".
    OleObject filledApplication() {
        // The workbook is left changed and without a file, which the tests of closing and
        // exporting rely on. The returned handle keeps the application alive.
        OleObject app = newApplication();
        OleObject sheet = app.get("Worksheets").get("Item", 1);
        sheet.put("Name", "Март");
        sheet.get("Cells").get("Item", 1, 1).put("Value", "Хлеб");
        sheet.get("Cells").get("Item", 1, 2).put("Value", 25.5);
        return app;
    }

    TempDir dir;
};

TEST_F(SavingTest, SaveAsWritesTheWorkbookThatOpenReadsBack) {
    OleObject app = filledApplication();
    // A reference to the live workbook, not a copy, so the checks after SaveAs see the new name
    // and the cleared flag.
    const sheet::Workbook& book = *model(app).activeWorkbook();
    EXPECT_TRUE(book.isChanged());
    std::string path = dir.file("тетрадь.xls").string();
    app.get("Workbooks").get("Item", 1).call("SaveAs", path);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(book.fileName(), path);
    EXPECT_FALSE(book.isChanged());
    EXPECT_TRUE(shown.empty());

    OleObject reader = CreateOleObject("Excel.Application");
    // The reader first gets a blank workbook of its own. Finding "Март" afterwards through
    // Worksheets then proves that Open made the opened workbook the active one.
    reader.put("SheetsInNewWorkbook", 2);
    reader.get("Workbooks").call("Add");
    reader.get("Workbooks").call("Open", path);
    // The opened workbook is the active one, unchanged, under its file's name.
    OleObject sheet = reader.get("Worksheets").get("Item", 1);
    EXPECT_EQ(sheet.value("Name").toText(), "Март");
    EXPECT_EQ(sheet.get("Cells").get("Item", 1, 1).value("Value").toText(), "Хлеб");
    EXPECT_DOUBLE_EQ(sheet.get("Cells").get("Item", 1, 2).value("Value").toDouble(), 25.5);
    const auto& opened = model(reader).activeWorkbook();
    EXPECT_EQ(opened->fileName(), path);
    EXPECT_FALSE(opened->isChanged());
    EXPECT_EQ(model(reader).bookName(*opened), "тетрадь.xls");
}

TEST_F(SavingTest, ReplacingAFileAsksWhileAlertsAreOn) {
    std::string path = dir.write("old.xls", "прежний файл").string();
    OleObject app = filledApplication();
    OleObject book = app.get("Workbooks").get("Item", 1);
    const std::string question = "question: Файл «" + path + "» уже существует. Заменить его?";

    // A refusal leaves file and workbook as they were, so the second answer can be tried on the
    // same ones.
    for (const char* answer : {"no", "cancel"}) {
        SCOPED_TRACE(answer);
        // The list grows from call to call; without clearing, the second round would find two
        // questions.
        shown.clear();
        interaction.QueueAnswer(answer);
        EXPECT_EQ(
            componentErrorOf([&] { book.call("SaveAs", path); }),
            "Книга не сохранена: файл «" + path + "» уже существует, и заменять его не стали");
        EXPECT_EQ(shown, Lines{question});
        EXPECT_EQ(ReadFileBytes(path), "прежний файл");
        EXPECT_TRUE(model(app).activeWorkbook()->fileName().empty());
        EXPECT_TRUE(model(app).activeWorkbook()->isChanged());
    }

    shown.clear();
    interaction.QueueAnswer("yes");
    book.call("SaveAs", path);
    EXPECT_EQ(shown, Lines{question});
    EXPECT_NE(ReadFileBytes(path), "прежний файл");
    EXPECT_EQ(model(app).activeWorkbook()->fileName(), path);
}

TEST_F(SavingTest, WithAlertsOffAFileIsReplacedWithoutAQuestion) {
    std::string path = dir.write("old.xls", "прежний файл").string();
    OleObject app = filledApplication();
    // No answer is queued, since with alerts off SaveAs must replace the file on its own.
    app.put("DisplayAlerts", false);
    app.get("Workbooks").get("Item", 1).call("SaveAs", path);
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(ReadFileBytes(path), "прежний файл");
}

TEST_F(SavingTest, FailedSavesAndOpensRaiseTheComponentsError) {
    OleObject app = filledApplication();
    OleObject book = app.get("Workbooks").get("Item", 1);
    std::string text = dir.file("notebook.txt").string();
    EXPECT_EQ(componentErrorOf([&] { book.call("SaveAs", text); }),
              "Формат «.txt» не поддерживается: книгу можно сохранить как .xls, .xlsx, .ods, "
              ".csv или .pdf.");
    // The folder does not exist. The wording is left open here; what counts is that the failure
    // reaches the client as a component error.
    std::string missingFolder = dir.file("нет/такой.xls").string();
    EXPECT_NE(componentErrorOf([&] { book.call("SaveAs", missingFolder); }), "no error");
    EXPECT_FALSE(std::filesystem::exists(text));
    EXPECT_TRUE(model(app).activeWorkbook()->fileName().empty());

    std::string missing = dir.file("нет.xls").string();
    std::string message = componentErrorOf([&] { app.get("Workbooks").call("Open", missing); });
    EXPECT_NE(message.find(missing), std::string::npos) << message;
    // The import passes its path edit unchanged, also when it is empty.
    EXPECT_NE(componentErrorOf([&] { app.get("Workbooks").call("Open", ""); }), "no error");
    // The failed opens added nothing: the count is still the one workbook from the start.
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 1);
}

TEST_F(SavingTest, CloseOffersAChangedWorkbookForSavingWhileAlertsAreOn) {
    OleObject app = filledApplication();
    OleObject book = app.get("Workbooks").get("Item", 1);
    // Taken from the model instead of being written out, so the test does not depend on what a
    // workbook without a file is called.
    const std::string name = model(app).bookName(*model(app).activeWorkbook());

    interaction.QueueAnswer("cancel");
    // Cancelling raises an error, so a client that called Close learns that the workbook is still
    // open.
    EXPECT_EQ(componentErrorOf([&] { book.call("Close"); }),
              "Книга «" + name + "» не закрыта: закрытие отменено");
    EXPECT_EQ(shown, Lines{"question: Сохранить изменения в книге «" + name + "»?"});

    // Yes on a workbook without a file asks for one; cancelling that keeps it open.
    shown.clear();
    interaction.QueueAnswer("yes");
    // An empty choice plays the user cancelling the file dialog. The answer to the question is
    // used first, then this one.
    interaction.QueueFile(std::nullopt);
    EXPECT_EQ(componentErrorOf([&] { book.call("Close"); }),
              "Книга «" + name + "» не закрыта: сохранение отменено");
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 1);

    // The chosen name has no extension, and the save is expected to add one: "закрытая" ends up on
    // disk as "закрытая.xls".
    std::string path = dir.file("закрытая").string();
    interaction.QueueAnswer("yes");
    interaction.QueueFile(QString::fromStdString(path));
    book.call("Close");
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
    EXPECT_TRUE(std::filesystem::exists(path + ".xls"));
}

TEST_F(SavingTest, CloseWithSaveChangesFalseDiscardsWithoutAQuestion) {
    OleObject app = filledApplication();
    // Alerts are still on here, yet the explicit false settles the matter: the changes are dropped
    // and nobody is asked.
    app.get("Workbooks").get("Item", 1).call("Close", false);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
}

}  // namespace

namespace {

TEST_F(SavingTest, SaveAsMakesXlsxAndOdsTheWorkbooksFileButCsvAndPdfAreExports) {
    OleObject app = filledApplication();
    app.put("DisplayAlerts", false);
    OleObject book = app.get("Workbooks").get("Item", 1);
    // The local name hides the fixture's model(), even within its own initialiser, hence this->.
    const sheet::Workbook& model = *this->model(app).activeWorkbook();
    // The exports come first, while the workbook has no file and is changed, so a wrongly adopted
    // name or a cleared flag would show. The capital letters in .PDF also check that case does not
    // matter.
    for (const char* name : {"лист.csv", "книга.PDF"}) {
        book.call("SaveAs", dir.file(name).string());
        EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
        EXPECT_TRUE(model.fileName().empty()) << name;
        EXPECT_TRUE(model.isChanged()) << name;
    }
    // The text follows Russian conventions: a UTF-8 mark, a semicolon between cells, 25.5 written
    // as 25,5, and CRLF at the end of the line.
    EXPECT_EQ(ReadFileBytes(dir.file("лист.csv")), "\xEF\xBB\xBFХлеб;25,5\r\n");
    // The first pass clears the changed flag, so for .ods the new file name is the telling check.
    for (const char* name : {"книга.xlsx", "книга.ods"}) {
        book.call("SaveAs", dir.file(name).string());
        EXPECT_EQ(model.fileName(), dir.file(name).string());
        EXPECT_FALSE(model.isChanged());
    }
    EXPECT_TRUE(shown.empty());
}

TEST_F(SavingTest, ExportAsFixedFormatWritesAPdfAndLeavesTheWorkbookAsItWas) {
    OleObject app = filledApplication();
    OleObject book = app.get("Workbooks").get("Item", 1);
    const auto path = dir.file("книга.pdf");
    // A file already stands at the target and alerts are not switched off. Unlike SaveAs, the
    // export replaces it without a question.
    dir.write("книга.pdf", "прежний файл");
    book.call("ExportAsFixedFormat", 0, path.string());
    EXPECT_EQ(ReadFileBytes(path).substr(0, 5), "%PDF-");
    EXPECT_TRUE(model(app).activeWorkbook()->fileName().empty());
    EXPECT_TRUE(model(app).activeWorkbook()->isChanged());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(componentErrorOf([&] { book.call("ExportAsFixedFormat", 1, path.string()); }),
              "Книгу можно выгрузить только в PDF (тип 0), а не в тип 1");
}

TEST_F(SavingTest, PrintOutPrintsOnTheDefaultPrinterOrSaysThereIsNone) {
    OleObject app = filledApplication();
    OleObject book = app.get("Workbooks").get("Item", 1);
    EXPECT_EQ(componentErrorOf([&] { book.call("PrintOut"); }), "Принтер не установлен.");
    EXPECT_TRUE(shown.empty());
    const auto path = dir.file("напечатано.pdf");
    // With a file queued, the print job goes to that path as a PDF; without one, the call above
    // reports that there is no printer. The record in shown also gives the page count.
    interaction.QueueFile(QString::fromStdString(path.string()));
    book.call("PrintOut");
    EXPECT_EQ(shown, Lines{"print: " + path.string() + " 1 pages"});
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SavingTest, PageSetupHoldsThePrintTitleRows) {
    OleObject app = filledApplication();
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    // The model counts sheets from 0 while Item counts from 1, so both names mean the same sheet.
    const sheet::Worksheet& model = this->model(app).activeWorkbook()->sheet(0);
    EXPECT_EQ(sheet.get("PageSetup").value("PrintTitleRows").toText(), "");
    struct Case {
        const char* put;
        const char* read;
        sheet::RowSpan rows;
    };
    // Dollar signs are optional on input and present when read back: "3:5" is stored as rows 3 to
    // 5 and returned as "$3:$5". A single row becomes a span of itself, so "$4" reads as "$4:$4".
    for (const Case& c : {Case{"$1:$2", "$1:$2", {1, 2}}, Case{"3:5", "$3:$5", {3, 5}},
                          Case{"$4", "$4:$4", {4, 4}}}) {
        sheet.get("PageSetup").put("PrintTitleRows", c.put);
        EXPECT_EQ(sheet.get("PageSetup").value("PrintTitleRows").toText(), c.read);
        EXPECT_EQ(model.printTitles(), c.rows);
    }
    // In turn: cells instead of rows, a reversed span, a row below 1, a row past 65536, and a
    // dollar sign without a number.
    for (const char* bad : {"A1:B2", "$2:$1", "0:1", "1:65537", "$"}) {
        EXPECT_EQ(componentErrorOf([&] { sheet.get("PageSetup").put("PrintTitleRows", bad); }),
                  std::string("Неверные строки заголовков «") + bad +
                      "»: нужны вида $1:$2, от строки 1 до 65536")
            << bad;
    }
    // The empty text removes the title rows, and it is also what a sheet that never had them
    // returns.
    sheet.get("PageSetup").put("PrintTitleRows", "");
    EXPECT_EQ(model.printTitles(), std::nullopt);
}

}  // namespace
