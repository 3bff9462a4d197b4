/*
 * Generates notebooks with MakeNotebook and checks the worksheets cell by cell, either from the
 * saved xls file or from the workbook of an application left open. The fixture fills the inputs
 * and a list of six goods, and installs a scripted interaction in place of a user; a test changes
 * the inputs it cares about before the run. readPage then walks a worksheet, checks its arithmetic
 * and hands back the totals for the test's own expectations. Applications still live at the end of
 * a test are told to quit by the fixture's destructor.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/OleObject.h"
#include "notebook/MonthNames.h"
#include "notebook/Notebook.h"
#include "platform/Exception.h"
#include "platform/ScriptedInteraction.h"
#include "spreadsheet/objects/Applications.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/support/SeamGuards.h"
#include "tests/support/TempDir.h"

namespace {

using sheet::CellValue;
using sheet::Worksheet;

// What one worksheet of a notebook holds below its heading row.
struct PageContent {
    // Runs parallel to linesPerDay: both get one entry per day block, so an index means the same
    // day in each.
    std::vector<double> dayTotals;
    std::vector<int> linesPerDay;
    // Stays -1, with the row at 0, when readPage gives up before it reaches the month total.
    double monthTotal = -1;
    int monthTotalRow = 0;
};

// Takes the numeric field without looking at the cell's type, so a test that cares about the type
// checks it separately.
double number(const Worksheet& sheet, int row, int col) {
    return sheet.value(row, col).number;
}
bool empty(const Worksheet& sheet, int row, int col) {
    return sheet.value(row, col).empty();
}

// Walks the day blocks from row 3: a date in A on a day's first row with its first line, the
// further lines with A empty, the day total alone in E; then "Всего за месяц:". Checks each
// line's sum and that the month total is the sum of the day totals in order.
PageContent readPage(const Worksheet& sheet) {
    PageContent page;
    int row = 3;
    while (sheet.value(row, 2).text != "Всего за месяц:") {
        EXPECT_EQ(sheet.value(row, 1).type, CellValue::Type::Date) << "row " << row;
        // Without this return a worksheet lacking the month total row would be walked downwards
        // without end. A fatal assertion cannot do it, because those need a function that returns
        // void.
        if (sheet.value(row, 1).type != CellValue::Type::Date) return page;
        int lines = 0;
        while (!empty(sheet, row, 2)) {
            EXPECT_TRUE(lines == 0 || empty(sheet, row, 1)) << "row " << row;
            EXPECT_GE(number(sheet, row, 3), 1);
            EXPECT_EQ(number(sheet, row, 5), number(sheet, row, 3) * number(sheet, row, 4));
            ++lines;
            ++row;
        }
        // A day without lines has its date on the total's own row, so column A must be empty here
        // only when lines came before.
        for (int col = lines ? 1 : 2; col <= 4; ++col)
            EXPECT_TRUE(empty(sheet, row, col));
        page.dayTotals.push_back(number(sheet, row, 5));
        page.linesPerDay.push_back(lines);
        ++row;
    }
    page.monthTotalRow = row;
    page.monthTotal = number(sheet, row, 5);
    // Added in page order, because floating-point addition in another order could differ in the
    // last bits and fail the exact comparison below.
    double sum = 0;
    for (double total : page.dayTotals)
        sum += total;
    EXPECT_EQ(page.monthTotal, sum);
    return page;
}

// Sets up March 2026 with a sum of 20000 and a share of 0,6, that is 31 * 0,6 = 18,6 trading days,
// for which the tests expect 19. Tests alter inputs and list before they call MakeNotebook. The
// order of the members matters for construction and teardown.
class Notebook : public testing::Test {
protected:
    // The callback stores into shown, which is declared ahead of interaction and so exists for as
    // long as interaction does.
    Notebook() : interaction([this](const std::string& line) { shown.push_back(line); }) {
        RegisterSpreadsheetComponent();
        inputs.BegDate = EncodeDate(2026, 3, 1);
        inputs.EndDate = EndOfAMonth(2026, 3);
        inputs.SumText = "20000";
        inputs.ShareText = "0,6";
        inputs.WorkDir = dir.path().string();
        inputs.Settings = FormatSettings::Russian();
        const char* names[] = {"Хлеб", "Молоко", "Соль", "Чай", "Сахар", "Масло"};
        const double prices[] = {25.5, 60, 12, 99.9, 70, 180};
        for (int i = 0; i < 6; ++i) {
            list->Names[i] = names[i];
            list->Prices[i] = prices[i];
        }
        // Count decides how much of the arrays is in use: a test that sets it to 0 gets an empty
        // list although the names stay filled.
        list->Count = 6;
    }
    // The body runs before the members are destroyed, so the applications quit while the
    // interaction still exists. Left open, they would be counted by the next test that looks at
    // LiveApplications.
    ~Notebook() override {
        for (const auto& app : spreadsheet::LiveApplications())
            OleObject(app).call("Quit");
    }

    // The notebook as saved, read back.
    std::unique_ptr<sheet::Workbook> run() {
        // Works only with AutoSave on and no FileName given, because the result is read from the
        // file under the automatic name and not from the application.
        RandomGenerator random;
        MakeNotebook(inputs, *list, random);
        return xls::LoadWorkbook(NotebookFileName(inputs));
    }
    // The workbook of the application a run left open.
    static const sheet::Workbook& openWorkbook() {
        // For runs that end without closing their application, through AutoSave being off or an
        // error. The reference is meant for use while that application stays open, which the
        // fixture ends in its destructor.
        auto apps = spreadsheet::LiveApplications();
        EXPECT_EQ(apps.size(), 1u);
        return *apps.back()->activeWorkbook();
    }

    TempDir dir;
    std::vector<std::string> shown;
    ScriptedInteraction interaction;
    // Declared after interaction so that it goes first at teardown, while the object it points to
    // is still alive.
    InteractionGuard installed{&interaction};
    FormatSettingsGuard settings{FormatSettings::Russian()};
    SeedGuard seed{1};
    NotebookInputs inputs;
    std::unique_ptr<Goods> list = std::make_unique<Goods>();
};

TEST_F(Notebook, OneMonthIsOneLaidOutWorksheetWithBothTotals) {
    auto book = run();
    // The name joins the two dates with nothing between them, each in the short date format of the
    // inputs' settings.
    EXPECT_EQ(NotebookFileName(inputs), dir.path().string() + "/copybook01.03.202631.03.2026.xls");
    EXPECT_TRUE(spreadsheet::LiveApplications().empty());  // saved and ended
    ASSERT_EQ(book->sheetCount(), 1);
    const Worksheet& sheet = book->sheet(0);
    EXPECT_EQ(sheet.name(), "Март");
    EXPECT_EQ(sheet.value(1, 1).text, "Март");
    const char* headings[] = {"Место", "Наименование товара", "Кол-во", "Цена", "Сумма, руб"};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(sheet.value(2, c).text, headings[c - 1]);

    PageContent page = readPage(sheet);
    EXPECT_EQ(page.dayTotals.size(), 19u);  // 31 days at 0,6
    EXPECT_EQ(sheet.value(page.monthTotalRow + 1, 2).text, "Итого за период:");
    EXPECT_EQ(number(sheet, page.monthTotalRow + 1, 5), page.monthTotal);
    // The target of one day is 20000 / 18,6 = 1075,27, by the unrounded number of days, while 19
    // days are filled. The tolerance lets each day miss its target by the price of the dearest
    // item, 180.
    EXPECT_NEAR(page.monthTotal, 19 * 1075.27, 19 * 180.0);
}

TEST_F(Notebook, LayoutAndFormatsAsTheOpenWorkbookHoldsThem) {
    // Without the automatic save the application stays open, so the formats are read from the live
    // workbook and not from a file.
    inputs.AutoSave = false;
    RandomGenerator random;
    MakeNotebook(inputs, *list, random);
    EXPECT_FALSE(std::filesystem::exists(NotebookFileName(inputs)));
    auto apps = spreadsheet::LiveApplications();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_TRUE(apps[0]->visible());
    EXPECT_FALSE(apps[0]->displayAlerts());
    const sheet::Workbook& book = *apps[0]->activeWorkbook();
    EXPECT_TRUE(book.isChanged());
    const Worksheet& sheet = book.sheet(0);

    EXPECT_EQ(sheet.columnWidths(),
              (std::map<int, double>{{1, 20}, {2, 50}, {3, 7}, {4, 8}, {5, 12}}));
    EXPECT_EQ(sheet.rowHeights(), (std::map<int, double>{{1, 30}}));
    ASSERT_EQ(sheet.merges().size(), 1u);
    EXPECT_EQ(sheet.merges()[0], (sheet::CellRange{1, 1, 1, 5}));
    for (int c = 1; c <= 5; ++c) {
        const sheet::CellFormat& title = sheet.format(1, c);
        EXPECT_EQ(title.bold, true);
        EXPECT_EQ(title.size, 12);
        EXPECT_EQ(title.hAlign, sheet::AlignCenter);
        EXPECT_EQ(title.vAlign, sheet::AlignCenter);
        const sheet::CellFormat& heading = sheet.format(2, c);
        EXPECT_EQ(heading.fillColor, 12632256);
        EXPECT_EQ(heading.hAlign, sheet::AlignCenter);
        EXPECT_EQ(heading.fontName, "Verdana");
        EXPECT_EQ(heading.size, 8);
        EXPECT_EQ(heading.borders, (std::array<int, 4>{1, 1, 1, 1}));
    }
    PageContent page = readPage(sheet);
    const int totalRow = page.monthTotalRow + 1;
    EXPECT_EQ(sheet.format(totalRow, 2).bold, true);
    EXPECT_EQ(sheet.format(totalRow, 5).bold, true);
    // Row 4 is the second line of the first day, so this relies on that day having at least two
    // lines; on a day total's row the quantity column would be empty.
    EXPECT_EQ(sheet.value(4, 3).type, CellValue::Type::Int);
    EXPECT_EQ(sheet.value(page.monthTotalRow, 5).type, CellValue::Type::Double);
}

// The notebook left open and unsaved is proposed, when the user saves it, under the name and
// in the folder its auto-save would have given it.
TEST_F(Notebook, AnUnsavedNotebookIsProposedUnderItsAutoSaveName) {
    inputs.AutoSave = false;
    RandomGenerator random;
    MakeNotebook(inputs, *list, random);
    auto apps = spreadsheet::LiveApplications();
    ASSERT_EQ(apps.size(), 1u);
    sheet::Workbook& book = *apps[0]->activeWorkbook();
    // An empty answer plays a user who closes the file dialog without choosing: the call returns
    // false, and the proposed path can still be read. Each dialog gets an answer of its own,
    // queued beforehand.
    interaction.QueueFile(std::nullopt);
    EXPECT_FALSE(apps[0]->saveWorkbookToChosenFile(book));
    EXPECT_EQ(interaction.proposedFile().toStdString(),
              dir.path().string() + "/copybook01.03.202631.03.2026.xls");
    interaction.QueueFile(std::nullopt);
    EXPECT_FALSE(apps[0]->exportPdfToChosenFile(book));
    EXPECT_EQ(interaction.proposedFile().toStdString(),
              dir.path().string() + "/copybook01.03.202631.03.2026.pdf");

    // A workbook of its own, without a title, keeps the name it has.
    OleObject(apps[0]).get("Workbooks").call("Add");
    interaction.QueueFile(std::nullopt);
    EXPECT_FALSE(apps[0]->saveWorkbookToChosenFile(*apps[0]->activeWorkbook()));
    EXPECT_EQ(interaction.proposedFile().toStdString(),
              dir.path().string() + "/" + apps[0]->bookName(*apps[0]->activeWorkbook()) + ".xls");
}

TEST_F(Notebook, DefaultPeriodGivesNineMonthsAndThePeriodTotalOnTheLast) {
    inputs.BegDate = StartOfAYear(2025);
    // 100 days before the end of 2025 is 22 September, day 265 of the year, and 265 * 0,6 gives
    // the 159 trading days expected at the end.
    inputs.EndDate = EndOfAYear(2025) - 100;
    inputs.AutoSave = false;
    RandomGenerator random;
    MakeNotebook(inputs, *list, random);
    const sheet::Workbook& book = openWorkbook();
    ASSERT_EQ(book.sheetCount(), 9);
    double periodTotal = 0;
    size_t days = 0;
    for (int j = 0; j < 9; ++j) {
        const Worksheet& sheet = book.sheet(j);
        EXPECT_EQ(sheet.name(), MonthNames[j]);
        PageContent page = readPage(sheet);
        periodTotal += page.monthTotal;
        days += page.dayTotals.size();
        const bool last = j == 8;
        EXPECT_EQ(sheet.value(page.monthTotalRow + 1, 2).text, last ? "Итого за период:" : "");
        // The heading row's font name and borders are expected on the last worksheet alone; the
        // other eight must have neither.
        EXPECT_EQ(sheet.format(2, 1).fontName.has_value(), last);
        EXPECT_EQ(sheet.format(2, 1).hasBorders(), last);
        if (last) {
            // Exact again: the month totals were added in the order of the worksheets.
            EXPECT_EQ(number(sheet, page.monthTotalRow + 1, 5), periodTotal);
        }
    }
    EXPECT_EQ(days, 159u);
}

TEST_F(Notebook, PageWithoutTradingDaysAndEmptyGoodsList) {
    // Two days at 0,5: one trading day, so one of the two months has none.
    inputs.BegDate = EncodeDate(2026, 1, 31);
    inputs.EndDate = EncodeDateTime(2026, 2, 1, 23, 59, 59, 999);
    inputs.ShareText = "0,5";
    list->Count = 0;
    auto book = run();
    ASSERT_EQ(book->sheetCount(), 2);
    std::vector<PageContent> pages = {readPage(book->sheet(0)), readPage(book->sheet(1))};
    EXPECT_EQ(pages[0].dayTotals.size() + pages[1].dayTotals.size(), 1u);
    for (const PageContent& page : pages) {
        EXPECT_EQ(page.monthTotal, 0);
        for (int lines : page.linesPerDay)
            EXPECT_EQ(lines, 0);
        // With no goods each trading day takes a single row for its date and its total of 0, so
        // the month total comes right after them. The month without trading days has it in row 3.
        EXPECT_EQ(page.monthTotalRow, 3 + int(page.dayTotals.size()));
    }
}

TEST_F(Notebook, AnItemDearerThanTheTargetLeavesSomeDaysWithoutLines) {
    list->Names[0] = "Шуба";
    // With a share of 1 the target of a day is 20000 / 31, about 645, far below this price, so a
    // day can either overshoot with one line or stay empty.
    list->Prices[0] = 5000;
    list->Count = 1;
    inputs.ShareText = "1";
    auto book = run();
    PageContent page = readPage(book->sheet(0));
    ASSERT_EQ(page.dayTotals.size(), 31u);
    int without = 0;
    for (size_t d = 0; d < page.dayTotals.size(); ++d) {
        EXPECT_LE(page.linesPerDay[d], 1);
        if (page.linesPerDay[d] == 0) {
            ++without;
            EXPECT_EQ(page.dayTotals[d], 0);
        }
    }
    // Both bounds count: 31 would mean that the item was never sold, and 0 that it was sold every
    // day.
    EXPECT_GT(without, 0);
    EXPECT_LT(without, 31);
}

TEST_F(Notebook, HiddenRunSavesAsTheGivenFileAndReturnsThePeriodTotal) {
    inputs.Visible = false;
    inputs.FileName = dir.file("март.xls").string();
    RandomGenerator random;
    const NotebookResult result = MakeNotebook(inputs, *list, random);
    EXPECT_EQ(result.SavedFiles, std::vector<std::string>{inputs.FileName});
    const double total = result.PeriodTotal;
    // A given FileName replaces the automatic name, so no second file may appear under that one.
    EXPECT_FALSE(std::filesystem::exists(NotebookFileName(inputs)));
    EXPECT_TRUE(spreadsheet::LiveApplications().empty());
    const auto book = xls::LoadWorkbook(inputs.FileName);
    const PageContent page = readPage(book->sheet(0));
    EXPECT_EQ(number(book->sheet(0), page.monthTotalRow + 1, 5), total);
    // The period is a single month, so its total and the month's are the same number.
    EXPECT_EQ(page.monthTotal, total);
}

TEST_F(Notebook, SecondRunReplacesTheFileWithoutAQuestion) {
    std::string path = NotebookFileName(inputs);
    // Puts a file where the run is going to save, so that a question about overwriting would have
    // its occasion; shown must still be empty after both runs.
    dir.write(std::filesystem::path(path).filename().string(), "old content");
    const double first = readPage(run()->sheet(0)).monthTotal;
    inputs.SumText = "2000";
    const double second = readPage(run()->sheet(0)).monthTotal;
    EXPECT_TRUE(shown.empty());
    EXPECT_NE(first, second);
    EXPECT_NEAR(second, 19 * 2000 / 18.6, 19 * 180.0);
}

TEST_F(Notebook, TheFileNameIsValidUnderEveryLocale) {
    using namespace std::string_literals;
    // The two bytes a file name cannot hold here, the slash and the zero byte, come out as points:
    // en_US writes 3/1/26, which becomes 3.1.26. A backslash is an ordinary character and stays.
    struct Case {
        const char* locale;
        std::string dateFormat;  // instead of the locale's, when set
        std::string name;
    } cases[] = {
        {"en_US", "", "copybook3.1.263.31.26.xls"},
        {"en_GB", "", "copybook01.03.202631.03.2026.xls"},
        {"ru_RU", "", "copybook01.03.202631.03.2026.xls"},
        {"de_DE", "", "copybook01.03.2631.03.26.xls"},
        {"C", "", "copybook01.03.202631.03.2026.xls"},
        {"sv_SE", "", "copybook2026-03-012026-03-31.xls"},
        {"C", "dd\\MM yyyy", "copybook01\\03 202631\\03 2026.xls"},
        {"C", "dd"s + '\0' + "MM/yy", "copybook01.03.2631.03.26.xls"},
    };
    for (const Case& c : cases) {
        // The parentheses make a std::string first; two character pointers could not be added.
        SCOPED_TRACE(c.locale + (" " + c.dateFormat));
        inputs.Settings = FormatSettings::FromLocale(QLocale(c.locale));
        if (!c.dateFormat.empty()) inputs.Settings.ShortDateFormat = c.dateFormat;
        EXPECT_EQ(NotebookFileName(inputs), dir.file(c.name).string());
        if (std::string(c.locale) == "en_US") {
            // The settings now have a decimal point, so the fixture's "0,6" would be refused as a
            // number.
            inputs.ShareText = "0.6";
            run();
            EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(c.name)));
        }
    }
}

TEST_F(Notebook, TextsThatAreNotNumbersStopAfterThePreparedWorksheets) {
    // The fixture's settings want a comma, so the conversion throws. The checks below show how far
    // the run got: worksheet named, headings written, no goods rows and no file.
    inputs.ShareText = "0.6";
    RandomGenerator random;
    try {
        MakeNotebook(inputs, *list, random);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'0.6' is not a valid floating point value");
    }
    const Worksheet& sheet = openWorkbook().sheet(0);
    EXPECT_EQ(sheet.name(), "Март");
    EXPECT_EQ(sheet.value(2, 5).text, "Сумма, руб");
    EXPECT_TRUE(empty(sheet, 3, 1));
    EXPECT_FALSE(std::filesystem::exists(NotebookFileName(inputs)));
}

TEST_F(Notebook, AFolderThatCannotBeWrittenLeavesTheFilledWorkbookOpen) {
    dir.write("file", "a regular file");
    // A path below a regular file cannot be created whatever rights the user has. Saving comes
    // after the filling, so all 19 days must be there in spite of the error.
    inputs.WorkDir = dir.file("file").string() + "/below";
    RandomGenerator random;
    EXPECT_THROW(MakeNotebook(inputs, *list, random), EOleException);
    const sheet::Workbook& book = openWorkbook();
    EXPECT_TRUE(book.isChanged());
    PageContent page = readPage(book.sheet(0));
    EXPECT_EQ(page.dayTotals.size(), 19u);
}

}  // namespace
