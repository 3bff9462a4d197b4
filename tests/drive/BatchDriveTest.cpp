/*
 * Gives the program the same input through its window, by a script of commands, and through the
 * command line, and compares the notebooks, messages and exit statuses. Tables hold each source
 * and period in both forms; RunWindow and BatchOptions turn them into a script and an argument
 * list with the same sum and seed. The later tests run the command line alone: bad options, output
 * formats, a full disk, the libraries loaded, and jobs files. Each run works in a temporary
 * folder, against which relative names are resolved.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <concepts>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>

#include "platform/CodePage.h"
#include "spreadsheet/model/Workbook.h"
#include "spreadsheet/xls/XlsFile.h"
#include "tests/database/TableWriters.h"
#include "tests/drive/Drive.h"
#include "tests/drive/TetradProcess.h"
#include "tests/support/OutsideTools.h"
#include "tests/support/Python.h"
#include "tests/support/Readers.h"
#include "tests/support/SmallFileSystem.h"

// The batch mode of the installed program against the window: the same goods, period, sum,
// share and seed give the same notebook, and the same messages.

namespace {

// A case of the tables below, as the lists of the parameterised cases and their failures print
// it: by its name.
template <class Case>
requires std::same_as<decltype(Case::name), const char*>
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// One way of giving the goods: the file it makes, the batch mode's options for it, and the
// window's commands that import it.
struct SourceCase {
    const char* name;
    std::function<std::filesystem::path(const TempDir&)> makeFile;
    QStringList options;
    std::string windowImport;  // "PATH" stands for the file's path
    std::string windowShows;   // what the window shows on the way, as tetrad-drive prints it
};

std::filesystem::path TextGoods(const TempDir& dir) {
    return dir.write("goods.txt", "Хлеб|25,5\nМолоко|60\nСоль|12\nЧай|99,9\nСахар|70\n");
}

std::filesystem::path SpreadsheetGoods(const TempDir& dir) {
    sheet::Workbook book;
    sheet::Worksheet& prices = book.addSheet("Прайс");
    const char* names[] = {"Хлеб", "Молоко", "Соль", "Чай"};
    const double values[] = {25.5, 60, 12, 99.9};
    // The first goods are in row 4 and the prices in column 6, which this source's options name as
    // start row 4 and column F, the sixth letter. The three rows above stay empty.
    for (int i = 0; i < 4; ++i) {
        prices.setValue(4 + i, 1, sheet::CellValue::Text(names[i]));
        prices.setValue(4 + i, 6, sheet::CellValue::Double(values[i]));
    }
    const auto path = dir.file("Прайс.XLS");
    xls::SaveWorkbook(book, path.string());
    return path;
}

// HTML under an .xls name, so the extension does not tell how to read it. Row 1 is the heading,
// which is why the test that uses it passes a start row of 2.
std::filesystem::path WebPageGoods(const TempDir& dir) {
    return dir.write("prices.xls",
                     "<html><body><table><tr><th>Товар</th><th>Цена</th></tr>"
                     "<tr><td>Хлеб</td><td>25,5</td></tr></table></body></html>");
}

std::filesystem::path ParadoxGoods(const TempDir& dir) {
    const auto path = dir.file("goods.db");
    // The writer stores texts as the bytes it gets, so names and values are converted to the
    // declared code page first. Left in UTF-8, the field names would not match those given in the
    // options.
    WriteParadoxTable(
        path, 1251,
        {{UnicodeToCp1251("Товар"), pxfAlpha, 30}, {UnicodeToCp1251("Цена"), pxfNumber, 8}},
        {{UnicodeToCp1251("Молоко"), 60.5},
         {UnicodeToCp1251("Хлеб белый"), 25.0},
         {UnicodeToCp1251("Соль"), 12.0}});
    return path;
}

std::filesystem::path SqliteGoods(const TempDir& dir) {
    const auto path = dir.file("shop.sqlite");
    // The wanted table comes second, so taking the first would import surnames and salaries. The
    // command line names it with --table; the window asks, and the script answers.
    WriteSqliteDatabase(path, {"create table staff(surname text, salary real)",
                               "insert into staff values ('Иванов', 1000)",
                               "create table goods(id integer, name text, price real)",
                               "insert into goods values (1, 'Хлеб', 25.5), (2, 'Молоко', 60), "
                               "(3, 'Чай', 99.9)"});
    return path;
}

std::filesystem::path AccessGoods(const TempDir& dir) {
    const auto path = dir.file("sample.mdb");
    std::filesystem::copy_file(TETRAD_FIXTURE_DIR "/testodbc.mdb", path);
    return path;
}

// Another test takes options by position, Sources[1] for the spreadsheet and Sources[2] for the
// Paradox table, so a new source belongs at the end. Each row says the same thing twice:
// `--price-column f` on the command line is `choose XLSRG F` in the window.
const SourceCase Sources[] = {
    {"text", TextGoods, {}, "set txtE PATH\nclick expTXTdxfCB\n", ""},
    {"spreadsheet",
     SpreadsheetGoods,
     {"--start-row", "4", "--price-column", "f"},
     "set excelE PATH\nset XLSRowE 4\nchoose XLSRG F\nclick expXLSdxfCB\n",
     ""},
    {"paradox",
     ParadoxGoods,
     {"--name-field", "Товар", "--price-field", "Цена"},
     "file PATH\nclick dbReviewB\nchoose nameCB Товар\nchoose priceCB Цена\nclick expDBdxfCB\n",
     ""},
    {"sqlite",
     SqliteGoods,
     {"--table", "goods", "--name-field", "name", "--price-field", "price"},
     "file PATH\nanswer goods\nclick dbReviewB\nchoose nameCB name\nchoose priceCB price\n"
     "click expDBdxfCB\n",
     "question: Выберите таблицу\nchoose: staff|goods\n"},
    {"access",
     AccessGoods,
     {"--name-field", "UserName", "--price-field", "id"},
     "set CB MSACCESS\nfile PATH\nclick dbReviewB\nchoose nameCB UserName\nchoose priceCB id\n"
     "click expDBdxfCB\n",
     ""},
};

// A period: the batch mode's options and the window's commands in the period dialog, with the
// notebook's name in the working directory.
struct PeriodCase {
    const char* name;
    QStringList options;
    std::string dialog;
    // The name the window chooses by itself: copybook, then the first and the last day with
    // nothing between them, so March 2026 gives 01.03.2026 and 31.03.2026.
    std::string windowFile;
};

// Other tests use these by position: Periods[0] lies in one month and Periods[1] spans two, which
// decides how many .csv files a run makes. The window's month commands give no year; RunWindow
// sets today to a day in 2026.
const PeriodCase Periods[] = {
    {"month",
     {"--month", "Март", "--year", "2026"},
     "choose MonthCB март\n",
     "copybook01.03.202631.03.2026.xls"},
    {"dates",
     {"--from", "03.03.2026", "--to", "20.04.2026"},
     "pick BegDTP 2026-03-03\npick EndDTP 2026-04-20\n",
     "copybook03.03.202620.04.2026.xls"},
};

std::string replacePath(std::string text, const std::string& path) {
    // Each search starts again from the beginning, so the path put in must not itself contain
    // PATH, or the loop would not end. A text without PATH comes back as it was.
    for (size_t at; (at = text.find("PATH")) != std::string::npos;)
        text.replace(at, 4, path);
    return text;
}

// The window's run: the same goods, period, sum, share and seed, saved in `dir`.
DriveResult RunWindow(const TempDir& dir, const std::string& import, const std::string& dialog,
                      const std::string& share) {
    return Drive("today 2026-03-15\ncwd " + dir.path().string() + "\nlocale ru_RU\nstart\n" +
                 import + "click SPdxfCB\n" + dialog + "click ApplayB\nset SE 20000\nset DE " +
                 share + "\nseed 11\nclick GdxfCB\n");
}

QStringList BatchOptions(const std::filesystem::path& goods, const QStringList& source,
                         const QStringList& period, const QString& share, const QString& out) {
    return QStringList{"--notebook", "--goods", Path(goods)} + source + period +
           QStringList{"--sum", "20000", "--share", share, "--seed", "11", "--out", out};
}

class BatchAgainstWindow : public testing::TestWithParam<std::tuple<SourceCase, PeriodCase>> {};

TEST_P(BatchAgainstWindow, MakesTheWindowsNotebook) {
    const auto& [source, period] = GetParam();
    TempDir dir;
    const std::filesystem::path goods = source.makeFile(dir);
    const DriveResult window =
        RunWindow(dir, replacePath(source.windowImport, goods.string()), period.dialog, "0,6");
    ASSERT_EQ(window.exitCode, 0) << window.err;
    // Compared whole, so a message that the table does not list fails the case before the
    // notebooks are read.
    ASSERT_EQ(window.out, source.windowShows);
    const auto windowFile = dir.file(period.windowFile);
    ASSERT_TRUE(std::filesystem::exists(windowFile));

    const auto batchFile = dir.file("тетрадь.xls");
    const ProgramRun batch =
        RunTetrad(dir, BatchOptions(goods, source.options, period.options, "0,6", "тетрадь.xls"));
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(batch.err, "");
    const QJsonObject made = ReadWithXlrd(batchFile);
    // What xlrd reads is compared as JSON text, so a failure prints both notebooks, and a
    // difference in bytes that xlrd does not report does not count.
    EXPECT_EQ(QJsonDocument(made).toJson().toStdString(),
              QJsonDocument(ReadWithXlrd(windowFile)).toJson().toStdString());

    // The output line: the saved file's full path, a tab, the period total as the last sheet
    // holds it, with two decimals.
    const QJsonArray sheets = made["sheets"].toArray();
    ASSERT_FALSE(sheets.isEmpty());
    const QJsonObject cells = sheets.last().toObject()["cells"].toObject();
    // Stands for a total that was not found, so a notebook without the label fails the check after
    // the loop and is not taken for one with a total of zero.
    double total = -1;
    for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
        if (cell.value().toObject()["value"].toString() == QString::fromUtf8("Итого за период:")) {
            // A key is the row and the column with a comma between them. A label at 40,1, say,
            // gives row 40, and the amount is read from 40,4.
            const QString row = cell.key().section(',', 0, 0);
            total = cells[row + ",4"].toObject()["value"].toDouble();
        }
    }
    ASSERT_GE(total, 0);
    EXPECT_EQ(batch.out,
              batchFile.string() + "\t" + QString::number(total, 'f', 2).toStdString() + "\n");
}

// Five sources by two periods make ten cases, with names like text_month. Googletest allows
// letters, digits and underscores there and wants each name to be unique, so names added to either
// table must keep to that.
INSTANTIATE_TEST_SUITE_P(EachSourceAndPeriod, BatchAgainstWindow,
                         testing::Combine(testing::ValuesIn(Sources), testing::ValuesIn(Periods)),
                         [](const testing::TestParamInfo<BatchAgainstWindow::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Inputs the Generator refuses, or stops on: the batch mode says on standard error what the
// window shows, exits 1 and saves nothing.
struct FailureCase {
    const char* name;
    QString share;
    std::string windowLine;  // as tetrad-drive prints it
    // March 2026 unless a case is about the period, so that otherwise the share is the one thing
    // wrong.
    PeriodCase period = Periods[0];
};

class BatchFailsAsTheWindow : public testing::TestWithParam<FailureCase> {};

TEST_P(BatchFailsAsTheWindow, WithTheWindowsMessage) {
    const FailureCase& failure = GetParam();
    TempDir dir;
    const auto goods = TextGoods(dir);
    const DriveResult window =
        RunWindow(dir, "set txtE " + goods.string() + "\nclick expTXTdxfCB\n",
                  failure.period.dialog, failure.share.toStdString());
    // The window shows its refusal and carries on, so this run ends with 0 where the batch run
    // must end with 1.
    ASSERT_EQ(window.exitCode, 0) << window.err;
    ASSERT_EQ(window.out, failure.windowLine + "\n");
    const ProgramRun batch = RunTetrad(
        dir, BatchOptions(goods, {}, failure.period.options, failure.share, "тетрадь.xls"));
    EXPECT_EQ(batch.exitCode, 1);
    EXPECT_EQ(batch.out, "");
    // Cuts off the kind, up to the first colon and space: `error: '0.6' is not` becomes `'0.6' is
    // not`. Each line in the table needs such a prefix; without one, npos + 2 wraps to 1 and just
    // the first byte would be lost.
    const std::string shown = failure.windowLine.substr(failure.windowLine.find(": ") + 2);
    EXPECT_EQ(batch.err, shown + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("тетрадь.xls")));
    EXPECT_FALSE(std::filesystem::exists(dir.file(failure.period.windowFile)));
}

// Periods the Generator refuses: named by the pickers' dates, the notebook's name unused.
PeriodCase DatesPeriod(const char* from, const char* to) {
    // Cuts by position, so days and months need two digits: 20.03.2026 gives 2026, 03 and 20,
    // joined as 2026-03-20.
    const auto iso = [](const char* date) {
        const std::string text = date;
        return text.substr(6, 4) + "-" + text.substr(3, 2) + "-" + text.substr(0, 2);
    };
    return {"dates",
            {"--from", from, "--to", to},
            "pick BegDTP " + iso(from) + "\npick EndDTP " + iso(to) + "\n",
            std::string("copybook") + from + to + ".xls"};
}

const std::string Reversed = "message: Дата окончания периода не может быть раньше даты начала!";
const std::string AcrossYears =
    "message: Период должен лежать в пределах одного календарного года!";

INSTANTIATE_TEST_SUITE_P(
    Inputs, BatchFailsAsTheWindow,
    testing::Values(
        FailureCase{"refusal", "1,5", "message: Доля торговых дней должна быть не больше 1!"},
        FailureCase{"conversion", "0.6", "error: '0.6' is not a valid floating point value."},
        FailureCase{"reversed", "0,6", Reversed, DatesPeriod("20.03.2026", "10.03.2026")},
        FailureCase{"reversed_before_the_share", "1,5", Reversed,
                    DatesPeriod("20.03.2026", "10.03.2026")},
        FailureCase{"months_descending_across_a_year_end", "0,6", AcrossYears,
                    DatesPeriod("01.11.2025", "28.02.2026")},
        FailureCase{"months_ascending_across_a_year_end", "0,6", AcrossYears,
                    DatesPeriod("15.03.2004", "20.04.2005")},
        FailureCase{"across_a_year_end_before_the_share", "1,5", AcrossYears,
                    DatesPeriod("01.12.2025", "31.12.2026")},
        FailureCase{"too_long_before_across_a_year_end", "0,6",
                    "message: Период не может быть длиннее 500 дней!",
                    DatesPeriod("01.01.2025", "16.05.2026")}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A goods text file with a line that cannot be a record: the batch mode names the line on
// standard error, exits 1 and saves nothing.
TEST(BatchGoodsLines, ALineThatCannotBeARecordEndsTheRun) {
    // The second file has Windows line ends and an empty line, which is passed over but still
    // counted, so the bad line is number 3. Its price has 256 digits, one more than allowed.
    const std::pair<std::string, std::string> cases[] = {
        {"Хлеб|25,5\nМолоко\nСоль|12\n",
         "Строка 2 файла товаров: нет разделителя «|» между наименованием и ценой.\n"},
        {"Хлеб|25,5\r\n\r\nСоль|" + std::string(256, '1') + "\r\n",
         "Строка 3 файла товаров: цена длиннее 255 символов.\n"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        TempDir dir;
        const auto goods = dir.write("goods.txt", bytes);
        const ProgramRun run =
            RunTetrad(dir, BatchOptions(goods, {}, Periods[0].options, "0,6", "тетрадь.xls"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, message);
        EXPECT_FALSE(std::filesystem::exists(dir.file("тетрадь.xls")));
    }
}

// What the batch mode does with a command line, a goods file or a save that cannot work.
struct CommandLineCase {
    const char* name;
    QStringList arguments;  // after "--notebook"; GOODS stands for a goods text file's path
    int exitCode;
    // Some messages go on with text the table leaves out, such as the path put in for GOODS. A
    // start that ends with a line break fixes the whole message, because the test also demands a
    // single line.
    std::string errorStart;  // what standard error starts with
    bool notebook = true;    // whether the arguments follow "--notebook"
};

class BatchCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(BatchCommandLine, ExitsWithItsStatusAndMessage) {
    const CommandLineCase& c = GetParam();
    TempDir dir;
    const QString goods = Path(TextGoods(dir));
    // A folder with the extension of a goods file: its kind is accepted by name, and opening it is
    // what must fail, with status 1.
    std::filesystem::create_directory(dir.file("folder.txt"));
    QStringList arguments;
    if (c.notebook) arguments << "--notebook";
    for (const QString& argument : c.arguments)
        arguments << QString(argument).replace("GOODS", goods);
    const ProgramRun run = RunTetrad(dir, arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_EQ(run.err.rfind(c.errorStart, 0), 0u) << run.err;
    // The first line break must be the last character. For an empty text both sides come to npos
    // and agree, but the check above has failed by then, as no case has an empty start.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xls")));
}

const QStringList Rest = {"--month", "3", "--sum", "20000", "--share", "0,6", "--out", "out.xls"};

// Status 2 is for a bad command line, with the prefix `tetrad:`; status 1 is for work that failed,
// with the message alone. Option values are checked before files are looked for: x.xls and
// jobs.csv do not exist in the test's folder, yet the complaint is about the option. 32768 is one
// past the largest signed 16-bit number. The shards 0/2 and 3/2 lie just outside 1 to N, while
// +1/2 has a fitting number and is refused for its form.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchCommandLine,
    testing::Values(
        CommandLineCase{"unknown_option", QStringList{"--goods", "GOODS", "--colour", "red"} + Rest,
                        2, "tetrad: Неизвестный параметр «colour»."},
        CommandLineCase{"unknown_option_without_notebook",
                        {"--bogus"},
                        2,
                        "tetrad: Неизвестный параметр «bogus».",
                        false},
        CommandLineCase{"start_row_not_a_number",
                        QStringList{"--goods", "x.xls", "--start-row", "abc"} + Rest, 2,
                        "tetrad: Неверное значение --start-row «abc»"},
        CommandLineCase{"start_row_too_big",
                        QStringList{"--goods", "x.xls", "--start-row", "32768"} + Rest, 2,
                        "tetrad: Неверное значение --start-row «32768»"},
        CommandLineCase{"bad_date",
                        {"--goods", "GOODS", "--from", "31.02.2026", "--to", "01.03.2026", "--sum",
                         "1", "--share", "0,6", "--out", "out.xls"},
                        2,
                        "tetrad: Неверное значение --from «31.02.2026»: нужна дата в формате "
                        "ДД.ММ.ГГГГ."},
        CommandLineCase{"bad_seed", QStringList{"--goods", "GOODS", "--seed", "-1"} + Rest, 2,
                        "tetrad: Неверное значение --seed «-1»"},
        CommandLineCase{"month_and_dates",
                        QStringList{"--goods", "GOODS", "--from", "01.03.2026"} + Rest, 2,
                        "tetrad: Укажите период"},
        CommandLineCase{"no_out",
                        {"--goods", "GOODS", "--month", "март", "--sum", "1", "--share", "0,6"},
                        2,
                        "tetrad: Не указан параметр --out."},
        CommandLineCase{"unknown_goods_kind", QStringList{"--goods", "goods.pdf"} + Rest, 2,
                        "tetrad: Неизвестный вид файла товаров «goods.pdf»"},
        CommandLineCase{"missing_goods_file", QStringList{"--goods", "нет.txt"} + Rest, 1,
                        "Не удалось открыть файл «нет.txt»."},
        CommandLineCase{"folder_as_goods_file", QStringList{"--goods", "folder.txt"} + Rest, 1,
                        "Не удалось открыть файл «folder.txt»."},
        CommandLineCase{"shard_zero",
                        {"--jobs", "jobs.csv", "--shard", "0/2"},
                        2,
                        "tetrad: Неверное значение --shard «0/2»: нужно K/N, где 1 ≤ K ≤ N.\n"},
        CommandLineCase{"shard_past_its_count",
                        {"--jobs", "jobs.csv", "--shard", "3/2"},
                        2,
                        "tetrad: Неверное значение --shard «3/2»: нужно K/N, где 1 ≤ K ≤ N.\n"},
        CommandLineCase{"shard_not_k_of_n",
                        {"--jobs", "jobs.csv", "--shard", "+1/2"},
                        2,
                        "tetrad: Неверное значение --shard «+1/2»: нужно K/N, где 1 ≤ K ≤ N.\n"},
        CommandLineCase{"progress_not_json",
                        {"--jobs", "jobs.csv", "--progress", "JSON"},
                        2,
                        "tetrad: Неверное значение --progress «JSON»: допустимо только json.\n"},
        CommandLineCase{"workers_zero",
                        {"--jobs", "jobs.csv", "--workers", "0"},
                        2,
                        "tetrad: Неверное значение --workers «0»: нужно целое число не меньше "
                        "1.\n"},
        CommandLineCase{"workers_not_whole",
                        {"--jobs", "jobs.csv", "--workers", "1,5"},
                        2,
                        "tetrad: Неверное значение --workers «1,5»: нужно целое число не меньше "
                        "1.\n"},
        CommandLineCase{"base_dir_missing",
                        {"--jobs", "jobs.csv", "--base-dir", "нет"},
                        2,
                        "tetrad: Папка «нет» не существует.\n"},
        CommandLineCase{
            "base_dir_a_file", {"--jobs", "jobs.csv", "--base-dir", "GOODS"}, 2, "tetrad: Папка «"},
        CommandLineCase{"shard_without_jobs",
                        QStringList{"--goods", "GOODS", "--shard", "1/2"} + Rest, 2,
                        "tetrad: параметр --shard действует только вместе с --jobs.\n"},
        CommandLineCase{"failed_save",
                        {"--goods", "GOODS", "--month", "3", "--sum", "20000", "--share", "0,6",
                         "--out", "нет/out.xls"},
                        1,
                        "Не удалось сохранить"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) {
        return std::string(info.param.name);
    });

TEST(BatchProgram, TakesADatabaseTableByARelativePath) {
    TempDir dir;
    SqliteGoods(dir);
    // The relative name is resolved in the folder of the run, for the database as for the saved
    // file. The table has to be named, since the file holds staff besides goods.
    const ProgramRun run =
        RunTetrad(dir, {"--notebook", "--goods", "shop.sqlite", "--table", "goods", "--name-field",
                        "name", "--price-field", "price", "--month", "3", "--sum", "20000",
                        "--share", "0,6", "--out", "out.xls"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("out.xls")));
}

// The notebook goes out in the format its file's extension names, each read back by a reader
// no one here wrote.
TEST(BatchProgram, SavesTheFormatTheOutFileNames) {
    TempDir dir;
    const auto goods = TextGoods(dir);
    for (const char* name : {"тетрадь.xlsx", "тетрадь.ods", "тетрадь.csv", "тетрадь.pdf"}) {
        const ProgramRun run =
            RunTetrad(dir, BatchOptions(goods, {}, Periods[0].options, "0,6", name));
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        EXPECT_EQ(run.out.rfind(dir.file(name).string() + "\t", 0), 0u) << run.out;
    }
    // The script opens the files by relative names, so it must run in the notebooks' folder; an
    // assert that fails ends it with an error. One month gives one sheet, Март. Reading as
    // utf-8-sig drops a byte order mark if the .csv has one.
    EXPECT_TRUE(RunPython(dir, R"(
import subprocess
import openpyxl
import odf.opendocument
import odf.table
sheet = openpyxl.load_workbook("тетрадь.xlsx")["Март"]
assert sheet["B2"].value == "Наименование товара", sheet["B2"].value
tables = odf.opendocument.load("тетрадь.ods").spreadsheet.getElementsByType(odf.table.Table)
assert [table.getAttribute("name") for table in tables] == ["Март"]
assert "Итого за период:" in open("тетрадь.csv", encoding="utf-8-sig").read()
text = subprocess.run(["pdftotext", "тетрадь.pdf", "-"], capture_output=True, text=True).stdout
assert "Наименование товара" in text, text[:200]
)"));
}

// A .csv of a notebook of several months: a file for each month beside the name given, each
// printed with the period total; the last month's holds the period total line.
TEST(BatchProgram, CsvOfSeveralMonthsWritesAFileForEachSheet) {
    TempDir dir;
    const auto goods = TextGoods(dir);
    const ProgramRun run =
        RunTetrad(dir, BatchOptions(goods, {}, Periods[1].options, "0,6", "тетрадь.csv"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> printed;
    for (std::string line; std::getline(lines, line);)
        printed.push_back(line);
    ASSERT_EQ(printed.size(), 2u) << run.out;
    // The tab and the total as the first line has them. The second line must end the same way,
    // since the amount is that of the whole period and not of the month.
    const std::string total = printed[0].substr(printed[0].find('\t'));
    EXPECT_EQ(printed[0], dir.file("тетрадь-Март.csv").string() + total);
    EXPECT_EQ(printed[1], dir.file("тетрадь-Апрель.csv").string() + total);
    EXPECT_FALSE(std::filesystem::exists(dir.file("тетрадь.csv")));
    const std::string april = ReadFileBytes(dir.file("тетрадь-Апрель.csv"));
    EXPECT_NE(april.find("Итого за период:"), std::string::npos) << april;
    EXPECT_EQ(ReadFileBytes(dir.file("тетрадь-Март.csv")).find("Итого за период:"),
              std::string::npos);
}

// A notebook that does not fit on the disk, in each format: the run fails with the full disk
// as its reason, the old notebook stays as it was and no temporary is left.
TEST(BatchProgram, ANotebookThatDoesNotFitLeavesTheOldOneAndFails) {
    TempDir dir;
    const auto goods = TextGoods(dir);
    // One mebibyte, so that filling it is quick. Where such a file system cannot be mounted, the
    // test is skipped with the reason and does not fail.
    SmallFileSystem disk(1 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.refusal();
    for (const char* extension : {"xls", "xlsx", "ods", "csv", "pdf"}) {
        SCOPED_TRACE(extension);
        const QString name = QStringLiteral("тетрадь.") + extension;
        // A .csv of one month is the one file named; of several, a file for each month.
        const QStringList& period =
            std::string_view(extension) == "csv" ? Periods[0].options : Periods[1].options;
        // A run with room enough shows how large the file gets. It must have the same options as
        // the run on the full disk, or its size would say nothing about that one.
        const ProgramRun roomy = RunTetrad(dir, BatchOptions(goods, {}, period, "0,6", name));
        ASSERT_EQ(roomy.exitCode, 0) << roomy.err;
        // The room left below is this size rounded down to whole pages of 4096 bytes, after taking
        // off 1 so that a full last page is left out too. A file of 10000 bytes gets 8192, one of
        // 8192 gets 4096, and one of a single page or less gets nothing.
        const std::uintmax_t size = std::filesystem::file_size(dir.file(name.toStdString()));
        // Written before the disk is filled, so the old notebook does not take up the room
        // measured for the new one.
        const auto path = disk.dir().write(name.toStdString(), "прежняя тетрадь");
        // Room for all but the last page of the file.
        disk.leaveRoom((size - 1) / 4096 * 4096);
        const ProgramRun run = RunTetrad(dir, BatchOptions(goods, {}, period, "0,6", Path(path)));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        // libxlsxwriter tells its failures on standard error too, before the program's line.
        const std::string reason =
            "Не удалось сохранить книгу в файл «" + path.string() + "»: нет места на диске.\n";
        EXPECT_TRUE(run.err == reason || run.err.ends_with("\n" + reason)) << run.err;
        EXPECT_EQ(ReadFileBytes(path), "прежняя тетрадь");
        EXPECT_EQ(disk.dir().names(), (std::vector<std::string>{SmallFileSystem::FillerName,
                                                                path.filename().string()}));
        // The next format must find the filler alone on the disk, or this file would turn up in
        // its list of names.
        std::filesystem::remove(path);
    }
}

TEST(BatchProgram, VersionAndHelpNeedNoDisplay) {
    TempDir dir;
    const ProgramRun version = RunTetrad(dir, {"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "tetrad 1.3.0.0\n");
    const ProgramRun help = RunTetrad(dir, {"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_NE(help.out.find("--notebook"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Сделать тетрадь без окна"), std::string::npos) << help.out;
}

// The readers and writers of other programs' files are loaded when a job first needs them,
// never at start: the dynamic loader's own account says which were loaded.
TEST(BatchProgram, LoadsTheFileLibrariesAJobNeedsAndNoOthers) {
    const std::pair<const char*, const char*> libraries[] = {
        {"gsf", TETRAD_GSF_SONAME},     {"xlsxwriter", TETRAD_XLSXWRITER_SONAME},
        {"pxlib", TETRAD_PXLIB_SONAME}, {"shapelib", TETRAD_SHAPELIB_SONAME},
        {"xml2", TETRAD_XML2_SONAME},
    };
    struct Case {
        const char* name;
        std::function<QStringList(const TempDir&)> arguments;
        std::set<std::string> loaded;
    };
    // Returns a function and not the options, because the goods file cannot be written before the
    // case has its folder. The values are captured by copy, as the function runs after this call
    // has returned.
    auto notebook = [](auto goods, QStringList source, const char* out) {
        return [goods, source, out](const TempDir& dir) {
            return BatchOptions(goods(dir), source, Periods[0].options, "0,6", out);
        };
    };
    const Case cases[] = {
        {"version", [](const TempDir&) { return QStringList{"--version"}; }, {}},
        {"text to csv", notebook(TextGoods, {}, "out.csv"), {}},
        // libgsf is itself linked with libxml2.
        {"text to xls", notebook(TextGoods, {}, "out.xls"), {"gsf", "xml2"}},
        {"text to xlsx", notebook(TextGoods, {}, "out.xlsx"), {"xlsxwriter"}},
        // The .xls reader reads the compound file itself.
        {"xls to csv", notebook(SpreadsheetGoods, Sources[1].options, "out.csv"), {}},
        {"web page to csv", notebook(WebPageGoods, {"--start-row", "2"}, "out.csv"), {"xml2"}},
        // pxlib is itself linked with libgsf.
        {"paradox to csv",
         notebook(ParadoxGoods, Sources[2].options, "out.csv"),
         {"pxlib", "gsf", "xml2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // LD_DEBUG=files makes the glibc loader report the objects it loads on standard error,
        // among the program's own messages, so that text is searched and not compared whole.
        const ProgramRun run = RunTetrad(dir, c.arguments(dir), {}, {"LD_DEBUG=files"});
        EXPECT_EQ(run.exitCode, 0)
            << run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 500));
        std::set<std::string> loaded;
        for (const auto& [name, soname] : libraries) {
            // The space ends the match, so a longer file name that begins the same way is not
            // taken for this library.
            if (run.err.find(std::string("file=") + soname + " ") != std::string::npos)
                loaded.insert(name);
        }
        EXPECT_EQ(loaded, c.loaded);
    }
}

// The help, the version and every notebook but a PDF run without the GUI: no widget library
// and no platform plug-in is loaded, as the dynamic loader's own account says; a PDF, which is
// painted, runs in the program with windows, on the offscreen platform. A jobs file with a PDF
// among its notebooks runs its jobs there too.
TEST(BatchProgram, RunsWithoutTheGuiButForAPdf) {
    struct Case {
        const char* name;
        std::function<QStringList(const TempDir&)> arguments;
        bool gui;
    };
    auto notebook = [](const char* out) {
        return [out](const TempDir& dir) {
            return BatchOptions(TextGoods(dir), {}, Periods[0].options, "0,6", out);
        };
    };
    // Both jobs have the same goods and month. The first saves an .xls, so the name given for the
    // second decides whether the GUI is needed. The dates and the seed are left empty, and the
    // period comes from the month and year columns.
    auto jobs = [](const char* second) {
        return [second](const TempDir& dir) {
            TextGoods(dir);
            dir.write("jobs.csv", std::string("out;goods;from;to;sum;share;seed;month;year\n"
                                              "a.xls;goods.txt;;;20000;0,6;;март;2026\n") +
                                      second + ";goods.txt;;;20000;0,6;;март;2026\n");
            return QStringList{"--notebook", "--jobs", Path(dir.file("jobs.csv"))};
        };
    };
    const Case cases[] = {
        {"version", [](const TempDir&) { return QStringList{"--version"}; }, false},
        {"help", [](const TempDir&) { return QStringList{"--help"}; }, false},
        {"xls", notebook("out.xls"), false},
        {"xlsx", notebook("out.xlsx"), false},
        {"csv", notebook("out.csv"), false},
        {"pdf", notebook("out.pdf"), true},
        {"jobs", jobs("b.ods"), false},
        {"jobs with a pdf", jobs("b.pdf"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ProgramRun run = RunTetrad(dir, c.arguments(dir), {}, {"LD_DEBUG=files"});
        EXPECT_EQ(run.exitCode, 0)
            << run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 500));
        // Checked both ways: the widget library must be there for a PDF and must be absent
        // otherwise. The plug-in is known by its folder and the start of its file name, as in
        // libqoffscreen.so.
        EXPECT_EQ(run.err.find("file=libQt6Widgets.so") != std::string::npos, c.gui);
        EXPECT_EQ(run.err.find("/platforms/libq") != std::string::npos, c.gui);
    }
    TempDir dir;
    // Runs once more to look at the notebook itself: that the libraries were loaded does not yet
    // show that the second job painted any text.
    const ProgramRun painted = RunTetrad(dir, jobs("b.pdf")(dir));
    ASSERT_EQ(painted.exitCode, 0) << painted.err;
    EXPECT_NE(RunTool("pdftotext", {Path(dir.file("b.pdf")), "-"}).find("Наименование товара"),
              std::string::npos);
}

TEST(BatchProgram, NotebookOptionsWithoutNotebookAreABadCommandLine) {
    TempDir dir;
    // On a desktop and on a machine without any display alike.
    for (const QString& platform : {QStringLiteral("offscreen"), QString()}) {
        SCOPED_TRACE(platform.toStdString());
        const ProgramRun run = RunTetrad(dir, {"--sum", "5"}, platform);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(
            run.err.ends_with("tetrad: параметр --sum действует только вместе с --notebook.\n"))
            << run.err;
    }
}

// Jobs in bulk: one notebook per row, a failing job among good ones.
TEST(BatchJobs, AFailedJobStopsNoOtherAndTheStatusSaysSo) {
    TempDir dir;
    TextGoods(dir);
    std::filesystem::create_directory(dir.file("books"));
    // A header and four jobs in the forms a jobs file may take: a byte order mark, Windows line
    // ends, a quoted name with the separator inside it, a month as a word or a number, an empty
    // seed. Two jobs must fail: one has a point in its share where a comma is due, the other names
    // goods that do not exist.
    dir.write("jobs.csv",
              "\xEF\xBB\xBFout;goods;from;to;sum;share;seed;month;year\r\n"
              "books/март.xls;goods.txt;;;20000;0,6;11;март;2026\r\n"
              "books/bad.xls;goods.txt;;;20000;0.6;11;3;2026\r\n"
              "\"books/апрель; май.xls\";goods.txt;01.04.2026;31.05.2026;\"20000\";0,6;;;\r\n"
              "books/none.xls;missing.txt;;;1;0,6;;3;2026\r\n");
    const ProgramRun run = RunTetrad(dir, {"--notebook", "--jobs", Path(dir.file("jobs.csv"))});
    EXPECT_EQ(run.exitCode, 1) << run.err;

    // The counter in brackets is cut off and the lines are sorted, so the test does not depend on
    // which job finishes first. By bytes, the Latin bad and none come before the Cyrillic names.
    std::vector<std::string> reports;
    std::istringstream err(run.err);
    for (std::string line; std::getline(err, line);)
        reports.push_back(line.substr(line.find("] ") + 2));
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "books/bad.xls: ошибка: '0.6' is not a valid floating point value.",
                           "books/none.xls: ошибка: Не удалось открыть файл «" +
                               dir.file("missing.txt").string() + "».",
                           "books/апрель; май.xls: готово", "books/март.xls: готово"}));
    EXPECT_NE(run.err.find("[4/4] "), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir.file("books/апрель; май.xls")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("books/bad.xls")));
    std::istringstream out(run.out);
    int lines = 0;
    for (std::string line; std::getline(out, line); ++lines)
        EXPECT_EQ(line.rfind(dir.file("books").string() + "/", 0), 0u) << line;
    EXPECT_EQ(lines, 2);

    // A job makes what the same options make on their own.
    const ProgramRun single = RunTetrad(
        dir, BatchOptions(dir.file("goods.txt"), {}, Periods[0].options, "0,6", "single.xls"));
    ASSERT_EQ(single.exitCode, 0) << single.err;
    // The bytes can be equal because the first job has the sum, share, seed 11 and month that
    // BatchOptions gives with Periods[0]. Anything that varies between runs, such as the time of
    // saving, would break this if it were written into the file.
    EXPECT_EQ(ReadFileBytes(dir.file("single.xls")), ReadFileBytes(dir.file("books/март.xls")));
}

// Two jobs that save one file, under two names or as a month's file of a .csv out of several
// months, are refused before any starts.
TEST(BatchJobs, TwoJobsWithTheSameOutAreRefusedBeforeAnyStarts) {
    struct Case {
        const char* rows;
        const char* message;
        const char* notMade;
    };
    const Case cases[] = {
        {"goods.txt;01.03.2026;31.03.2026;20000;0,6;a.xls\n"
         "goods.txt;01.04.2026;30.04.2026;20000;0,6;./a.xls\n",
         "Задания в строках 2 и 3 сохраняют в один файл «./a.xls».", "a.xls"},
        {"goods.txt;01.01.2026;28.02.2026;20000;0,6;a.csv\n"
         "goods.txt;01.01.2026;31.01.2026;20000;0,6;a-Январь.csv\n",
         "Задания в строках 2 и 3 сохраняют в один файл «a-Январь.csv».", "a-Февраль.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        TempDir dir;
        TextGoods(dir);
        dir.write("jobs.csv", std::string("goods;from;to;sum;share;out\n") + c.rows);
        const ProgramRun run = RunTetrad(dir, {"--notebook", "--jobs", "jobs.csv"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, std::string("tetrad: jobs.csv: ") + c.message + "\n");
        // The first job would make this file, so its absence shows that the whole jobs file is
        // checked before any work.
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.notMade)));
    }
}

// An output never replaces an input: a single notebook whose out file is its goods file, and a
// jobs file one of whose jobs saves over the jobs file itself, are refused before anything
// starts, and the inputs stay as they were.
TEST(BatchProgram, AnOutFileThatIsAnInputIsRefusedBeforeAnythingStarts) {
    TempDir dir;
    const std::string goods = ReadFileBytes(TextGoods(dir));
    // The goods are given by their full path and the notebook as ./goods.txt, so comparing the two
    // texts would not find that they are one file.
    const ProgramRun single = RunTetrad(
        dir, BatchOptions(dir.file("goods.txt"), {}, Periods[0].options, "0,6", "./goods.txt"));
    EXPECT_EQ(single.exitCode, 2);
    EXPECT_EQ(single.out, "");
    EXPECT_EQ(single.err, "tetrad: Файл тетради «./goods.txt» совпадает с входным файлом.\n");
    EXPECT_EQ(ReadFileBytes(dir.file("goods.txt")), goods);

    const std::string jobs =
        "goods;from;to;sum;share;out\n"
        "goods.txt;01.03.2026;31.03.2026;20000;0,6;март.xls\n"
        "goods.txt;01.04.2026;30.04.2026;20000;0,6;jobs.csv\n";
    dir.write("jobs.csv", jobs);
    const ProgramRun run = RunTetrad(dir, {"--notebook", "--jobs", "jobs.csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tetrad: jobs.csv: Строка 3: Файл тетради «jobs.csv» совпадает с входным файлом.\n");
    EXPECT_EQ(ReadFileBytes(dir.file("jobs.csv")), jobs);
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"goods.txt", "jobs.csv"}));
}

}  // namespace
