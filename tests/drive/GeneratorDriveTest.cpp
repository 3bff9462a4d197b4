/*
 * Drives the program with text commands and checks the month notebook its Generator makes, either
 * saved as an .xls file or left open as a workbook. The fixture writes a goods file into a
 * temporary directory and builds the common opening of a script: import the goods, choose March,
 * fix the seed. A test appends its own commands, hands the script to Drive, and judges the run by
 * its exit code, printed lines, error output and the files left in the directory. Saved notebooks
 * are read back through xlrd, so their content is checked by a reader independent of the program.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QtGlobal>
#include <algorithm>
#include <filesystem>

#include "tests/drive/Drive.h"
#include "tests/support/Readers.h"

namespace {

// Matches a whole line exactly, so a cell's line must agree in position, type and value.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// With a start position of 0, rfind can match only at the beginning of the line, so a prefix found
// further along does not count.
bool hasPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

// googletest constructs the fixture anew for each test, so goods and saved notebooks never pass
// from one test to another. Several runs inside one test do share the directory.
class GeneratorDrive : public testing::Test {
protected:
    // One good to a line, name and price parted by a bar; prices have a decimal comma, which
    // agrees with the ru_RU locale that the scripts set.
    GeneratorDrive() { dir.write("goods.txt", "Хлеб|25,5\nМолоко|60\nСоль|12\nЧай|99,9\n"); }

    // Imports the goods file, sets March through the period dialog, then runs `tail`.
    std::string script(const std::string& tail) const {
        // The order matters: the locale is set before the start, and goods, period and seed are in
        // place before `tail` can press the Generator's button. The working directory is the
        // temporary one, so a notebook saved under a bare name lands there.
        return "today 2026-03-15\ncwd " + dir.path().string() +
               "\nlocale ru_RU\nstart\n"
               "set txtE " +
               dir.file("goods.txt").string() +
               "\nclick expTXTdxfCB\n"
               "click SPdxfCB\nchoose MonthCB март\nclick ApplayB\nseed 7\n" +
               tail;
    }

    TempDir dir;
};

// The library the notebook is saved with is not loaded at start, but once goods are in, before
// the Generator needs it; the dynamic loader's own account says when it was loaded.
TEST_F(GeneratorDrive, TheSaveLibraryLoadsOnceGoodsAreIn) {
    // The loader reads this variable when a process starts, so it has to be in the environment
    // before both runs. It is removed afterwards to keep the loader's report out of later runs'
    // error output.
    qputenv("LD_DEBUG", "files");
    const DriveResult started = Drive("cwd " + dir.path().string() + "\nlocale ru_RU\nstart\n");
    const DriveResult imported =
        Drive("cwd " + dir.path().string() + "\nlocale ru_RU\nstart\nset txtE " +
              dir.file("goods.txt").string() + "\nclick expTXTdxfCB\n");
    qunsetenv("LD_DEBUG");
    // The closing space ends the library's name, so a longer name that begins the same way does
    // not match.
    const std::string loaded = std::string("file=") + TETRAD_GSF_SONAME + " ";
    EXPECT_EQ(started.exitCode, 0);
    EXPECT_EQ(started.err.find(loaded), std::string::npos);
    EXPECT_EQ(imported.exitCode, 0);
    EXPECT_NE(imported.err.find(loaded), std::string::npos);
}

TEST_F(GeneratorDrive, SavesTheNotebookThatXlrdReads) {
    const DriveResult run = Drive(script("click GdxfCB\nshow workbook\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "") << "nothing shown, and the application ended";

    // The name joins the first and last day of the period with nothing between them: 01.03.2026,
    // then 31.03.2026.
    const auto file = dir.file("copybook01.03.202631.03.2026.xls");
    ASSERT_TRUE(std::filesystem::exists(file));
    const QJsonObject book = ReadWithXlrd(file);
    const QJsonArray sheets = book["sheets"].toArray();
    ASSERT_EQ(sheets.size(), 1);
    const QJsonObject sheet = sheets[0].toObject();
    EXPECT_EQ(sheet["name"].toString(), QString::fromUtf8("Март"));
    // xlrd gives a merged range as first row, end row, first column, end column, counted from 0
    // with the ends excluded: row 0, columns 0 to 4, which is A1:E1.
    EXPECT_EQ(sheet["merged"].toArray(), QJsonArray({QJsonArray({0, 1, 0, 5})}));
    // Keys are "row,column" counted from 0, so "1,4" is cell E2.
    const QJsonObject cells = sheet["cells"].toObject();
    const QJsonObject title = cells["0,0"].toObject();
    EXPECT_EQ(title["value"].toString(), QString::fromUtf8("Март"));
    EXPECT_TRUE(title["font"].toObject()["bold"].toBool());
    EXPECT_EQ(cells["1,4"].toObject()["value"].toString(), QString::fromUtf8("Сумма, руб"));
    EXPECT_EQ(cells["1,4"].toObject()["font"].toObject()["name"].toString(), "Verdana");

    // Day blocks: a date on each day's first row; the lines' names come from the goods file.
    const QJsonObject first = cells["2,0"].toObject();
    EXPECT_EQ(first["type"].toInt(), 3) << "a date cell";
    const QStringList goodsNames = {QString::fromUtf8("Хлеб"), QString::fromUtf8("Молоко"),
                                    QString::fromUtf8("Соль"), QString::fromUtf8("Чай")};
    int dates = 0;
    double dayTotals = 0;
    int row = 2;
    // Walks down from the first row under the headings to the month's total. `row` outlives the
    // loop because the checks below read the totals at that row and the next; the bound of 1000
    // ends the test if the total is missing.
    for (;; ++row) {
        const QJsonObject name = cells[QString("%1,1").arg(row)].toObject();
        const QJsonObject sum = cells[QString("%1,4").arg(row)].toObject();
        if (name["value"].toString() == QString::fromUtf8("Всего за месяц:")) break;
        ASSERT_LT(row, 1000);
        if (cells[QString("%1,0").arg(row)].toObject()["type"].toInt() == 3) ++dates;
        // A row without a name holds a day's total, which is summed; a row with a name is a goods
        // line and must name an imported good. An absent cell reads as an empty object, hence the
        // first half of the condition.
        if (name.isEmpty() || name["value"].toString().isEmpty()) {
            dayTotals += sum["value"].toDouble();
        } else {
            EXPECT_TRUE(goodsNames.contains(name["value"].toString()));
        }
    }
    EXPECT_EQ(dates, 19);
    // `row` now stands on the month's total, which must equal the sum of the day totals gathered
    // above.
    EXPECT_DOUBLE_EQ(cells[QString("%1,4").arg(row)].toObject()["value"].toDouble(), dayTotals);
    const QJsonObject period = cells[QString("%1,1").arg(row + 1)].toObject();
    EXPECT_EQ(period["value"].toString(), QString::fromUtf8("Итого за период:"));
    EXPECT_TRUE(period["font"].toObject()["bold"].toBool());
}

TEST_F(GeneratorDrive, WithoutAutoSaveTheWorkbookStaysOpen) {
    const DriveResult run = Drive(script("check ChB off\nclick GdxfCB\nshow workbook\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.lines();
    // Guards the range of 13 lines taken below, which would otherwise run past the end of a
    // shorter output.
    ASSERT_GE(lines.size(), 13u) << run.out;
    // Every sheet prints its title and headings at the top of each page.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13),
              (std::vector<std::string>{
                  "application 1 visible=1 alerts=0 workbooks=1", "workbook 1 file=- changed=1",
                  "sheet 1 Март", "width 1 20", "width 2 50", "width 3 7", "width 4 8",
                  "width 5 12", "height 1 30", "merge A1:E1", "titles 1:2", "cell 1 1 text Март",
                  "format 1 1 bold=1 size=12 halign=-4108 valign=-4108"}));
    EXPECT_TRUE(has(lines, "cell 2 1 text Место"));
    EXPECT_TRUE(has(lines,
                    "format 2 1 size=8 font=Verdana fill=12632256 halign=-4108 "
                    "borders=1,1,1,1"));
    const auto date = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("cell 3 1 date ", 0) == 0;
    });
    ASSERT_NE(date, lines.end());
    // What follows the prefix is a serial day number: 1 March is 46082, and 30 days later, 31
    // March, is 46112.
    const double day = std::stod(date->substr(std::string("cell 3 1 date ").size()));
    EXPECT_GE(day, 46082);  // 1 March 2026
    EXPECT_LE(day, 46112);  // 31 March 2026
    EXPECT_FALSE(std::filesystem::exists(dir.file("copybook01.03.202631.03.2026.xls")));
}

TEST_F(GeneratorDrive, TheStatusLineTellsWhatEachRunDid) {
    // Five `show status` commands, one refusal, one conversion error and one opened file give the
    // eight lines expected. The share is put back to 0,6 before the third run, so that only the
    // bad sum can stop it.
    const DriveResult run =
        Drive(script("show status\ncheck ChB off\nclick GdxfCB\nshow status\nset DE 1,5\nclick "
                     "GdxfCB\nset SE много\nset DE 0,6\nclick GdxfCB\nshow status\nset SE 20000\n"
                     "check ChB on\nclick GdxfCB\nshow status\nclick status\nshow status\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), 8u) << run.out;
    EXPECT_EQ(lines[0], "status text=Загружено товаров: 4 из «goods.txt».");
    EXPECT_TRUE(
        lines[1].starts_with("status text=Тетрадь открыта в окне «Книга1», не сохранена · "
                             "итого за период: "))
        << lines[1];
    // A refusal and an error leave the status as it was.
    EXPECT_EQ(lines[2], "message: Доля торговых дней должна быть не больше 1!");
    EXPECT_EQ(lines[3], "error: 'много' is not a valid floating point value.");
    EXPECT_EQ(lines[4], lines[1]);

    // The saved file's name and the period total it holds, as the locale writes it.
    const std::string name = "copybook01.03.202631.03.2026.xls";
    const QJsonObject cells = ReadWithXlrd(dir.file(name))["sheets"][0]["cells"].toObject();
    // Minus one means not found yet: the loop stops at the first total that is not negative. If
    // none is found, the text becomes "-1,00" and the comparison below fails.
    double total = -1;
    for (int row = 3; row < 1000 && total < 0; ++row) {
        if (cells[QString("%1,1").arg(row)].toObject()["value"].toString() == "Итого за период:")
            total = cells[QString("%1,4").arg(row)].toObject()["value"].toDouble();
    }
    // QString::number writes a point and no thousands separator whatever the locale, so 1234.5
    // becomes "1234.50" and then "1234,50".
    const std::string totalText = QString::number(total, 'f', 2).replace('.', ',').toStdString();
    EXPECT_EQ(lines[5], "status text=Тетрадь сохранена: " + name +
                            " · итого за период: " + totalText + " руб.");
    EXPECT_EQ(lines[6], "open: file://" + dir.file(name).string());
    EXPECT_EQ(lines[7], "status text=Тетрадь сохранена: " + name +
                            " · итого за период: " + totalText + " руб.")
        << "opened: the status stays";
}

TEST_F(GeneratorDrive, RefusalsAndConversionErrors) {
    // `shown` is the first line printed. `applicationLeft` tells whether the run stopped after the
    // workbook had been started: true for the conversion errors, false for the refusals, which
    // come before it.
    struct Case {
        const char* commands;
        const char* shown;
        bool applicationLeft;
    };
    const Case cases[] = {
        {"set DE 1,5\nclick GdxfCB\nshow workbook\n",
         "message: Доля торговых дней должна быть не больше 1!", false},
        {"set DE 0.6\nclick GdxfCB\nshow workbook\n",
         "error: '0.6' is not a valid floating point value.", true},
        {"set SE много\nclick GdxfCB\nshow workbook\n",
         "error: 'много' is not a valid floating point value.", true},
        // The period through the pickers: the last day before the first, then periods across a
        // year end (its months descending, ascending, or the same).
        {"click SPdxfCB\npick BegDTP 2026-03-20\npick EndDTP 2026-03-10\nclick ApplayB\n"
         "click GdxfCB\nshow workbook\n",
         "message: Дата окончания периода не может быть раньше даты начала!", false},
        {"click SPdxfCB\npick BegDTP 2025-11-01\npick EndDTP 2026-02-28\nclick ApplayB\n"
         "click GdxfCB\nshow workbook\n",
         "message: Период должен лежать в пределах одного календарного года!", false},
        {"click SPdxfCB\npick BegDTP 2004-03-15\npick EndDTP 2005-04-20\nclick ApplayB\n"
         "click GdxfCB\nshow workbook\n",
         "message: Период должен лежать в пределах одного календарного года!", false},
        {"click SPdxfCB\npick BegDTP 2025-12-01\npick EndDTP 2026-12-31\nclick ApplayB\n"
         "set DE 1,5\nclick GdxfCB\nshow workbook\n",
         "message: Период должен лежать в пределах одного календарного года!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commands);
        // The commands follow the common opening, so a period picked in a case replaces March. In
        // the last case both the period and the share are wrong, and the period's message must
        // come first.
        const DriveResult run = Drive(script(c.commands));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = run.lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.shown);
        EXPECT_EQ(has(lines, "sheet 1 Март"), c.applicationLeft);
        EXPECT_EQ(hasPrefix(lines, "application "), c.applicationLeft);
        // Even where a sheet is left, it has nothing in row 3, where the first day would begin.
        EXPECT_FALSE(hasPrefix(lines, "cell 3 "));
        // Automatic saving is not switched off here, so a run that wrongly went through would
        // leave a notebook in the directory.
        EXPECT_FALSE(hasPrefix(dir.names(), "copybook"));
    }
}

}  // namespace
