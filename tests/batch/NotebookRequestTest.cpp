/*
 * Turns lists of batch arguments into a NotebookRequest or a CommandLineError and checks the
 * outcome. Read runs a real QCommandLineParser over the arguments and passes it to
 * ReadNotebookRequest with the format settings and a fixed Today; Request unwraps the result for
 * tests that expect success. Most cases append Rest, so they spell out just the options they are
 * about. Refusals are compared by their full Russian message, so a change of wording in the reader
 * has to be made here too. The last test needs real files, links and a folder, since it is about
 * the identity of files.
 */
#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <filesystem>

#include "batch/BatchOptions.h"
#include "batch/NotebookRequest.h"
#include "period/PeriodChoices.h"
#include "tests/support/TempDir.h"

namespace {

// A fixed day keeps the results independent of the clock. It also supplies the year when --month
// comes without --year, hence the 2026 expected for "--month 12" below.
const TDateTime Today = EncodeDate(2026, 7, 15);

// Gives back the reader's answer as it is, value or error. A command line that the parser itself
// cannot take, such as an unknown option, fails the test here, so it is not mistaken for a refusal
// by ReadNotebookRequest.
std::variant<NotebookRequest, CommandLineError> Read(
    QStringList arguments, const FormatSettings& settings = FormatSettings::Russian()) {
    QCommandLineParser parser;
    AddBatchOptions(parser);
    // QCommandLineParser::parse takes the first element for the program's name and skips it.
    // Without this the first option, often --goods, would be lost.
    arguments.prepend("tetrad");
    EXPECT_TRUE(parser.parse(arguments)) << parser.errorText().toStdString();
    return ReadNotebookRequest(parser, settings, Today);
}

// Valid values for the options that the period and goods tests are not about. The share has a
// decimal comma, in keeping with the Russian settings that Read uses by default.
const QStringList Rest = {"--sum", "20000", "--share", "0,6", "--out", "out.xls"};

// For arguments that must be accepted. A refusal is recorded with its message and an empty request
// is returned, so the calling test goes on and its own comparisons may fail as well. ASSERT_*
// could not be used here, as it needs a function returning void.
NotebookRequest Request(const QStringList& arguments) {
    auto read = Read(arguments);
    if (auto* error = std::get_if<CommandLineError>(&read)) {
        ADD_FAILURE() << error->message.toStdString();
        return {};
    }
    return std::get<NotebookRequest>(read);
}

TEST(NotebookRequest, ADateFormatIsShownInRussianLetters) {
    // Text in single quotes is literal: in the last pair the quotes go and the quoted d stays a
    // Latin d, while the same letter outside them becomes Д. The number of letters is kept, so
    // "M/d/yy" gives one М, one Д and two Г.
    for (const auto& [format, pattern] : std::initializer_list<std::pair<const char*, const char*>>{
             {"dd.MM.yyyy", "ДД.ММ.ГГГГ"},
             {"M/d/yy", "М/Д/ГГ"},
             {"yyyy-MM-dd", "ГГГГ-ММ-ДД"},
             {"dd.MM.yyyy'г. d'", "ДД.ММ.ГГГГг. d"}})
        EXPECT_EQ(DateFormatPattern(format).toStdString(), pattern) << format;
}

TEST(NotebookRequest, ABadDateNamesTheUsersFormat) {
    // The date has the right year, month and day but lacks the literal T that the format asks for,
    // so it is refused. The message shows the pattern with that T bare, the way the user would
    // have to type it.
    auto read = Read({"--goods", "a.txt", "--from", "2026-03-01", "--to", "2026-03-31", "--sum",
                      "1", "--share", "0,6", "--out", "out.xls"},
                     FormatSettings{'.', "yyyy-MM-dd'T'"});
    ASSERT_TRUE(std::holds_alternative<CommandLineError>(read));
    EXPECT_EQ(std::get<CommandLineError>(read).message.toStdString(),
              "Неверное значение --from «2026-03-01»: нужна дата в формате ГГГГ-ММ-ДДT.");
}

TEST(NotebookRequest, AMonthIsAsChosenInTheDialog) {
    const NotebookRequest byName =
        Request(QStringList{"--goods", "g.txt", "--month", "Февраль", "--year", "2024"} + Rest);
    EXPECT_EQ(byName.BegDate, StartOfAMonth(2024, 2));
    EXPECT_EQ(byName.EndDate, EndOfAMonth(2024, 2));
    // Checks the day against a plain number as well, since the line above relies on EndOfAMonth
    // for its expected value. 2024 is a leap year, so February ends on the 29th.
    EXPECT_EQ(DecodeDate(byName.EndDate).day, 29);
    const NotebookRequest byNumber =
        Request(QStringList{"--goods", "g.txt", "--month", "12"} + Rest);
    EXPECT_EQ(byNumber.BegDate, StartOfAMonth(2026, 12)) << "this year";
    EXPECT_EQ(byNumber.EndDate, EndOfAMonth(2026, 12));
}

TEST(NotebookRequest, DatesCarryThePickersTimesOfDay) {
    const NotebookRequest request = Request(
        QStringList{"--goods", "g.txt", "--from", "10.03.2026", "--to", "20.03.2026"} + Rest);
    // The options give days alone; the time of day comes from the two design dates, one for the
    // beginning and one for the end of the period.
    EXPECT_EQ(request.BegDate, WithTimeOfDay(EncodeDate(2026, 3, 10), BegDTPDesignDate));
    EXPECT_EQ(request.EndDate, WithTimeOfDay(EncodeDate(2026, 3, 20), EndDTPDesignDate));
    const TimeParts begin = DecodeTime(request.BegDate);
    // Pins the beginning to 14:09:30.780. Adding the parts up in whole milliseconds, 50970780 in
    // all, compares them at once and exactly, with no fraction of a day involved.
    EXPECT_EQ(begin.hour * 3600000 + begin.minute * 60000 + begin.second * 1000 + begin.msec,
              14 * 3600000 + 9 * 60000 + 30780);
}

TEST(NotebookRequest, TheGoodsKindAndItsDefaultsComeFromTheExtension) {
    struct Case {
        QString file;
        GoodsSource source;
        std::string driver;
    };
    // The mixed case of "a.TXT", "a.Xlsx" and "a.DBF" shows that the case of the extension does
    // not matter. Text and spreadsheet goods have an empty driver; database files get one that
    // depends on the extension.
    for (const Case& c :
         {Case{"a.TXT", GoodsSource::Text, ""}, Case{"a.xls", GoodsSource::Spreadsheet, ""},
          Case{"a.Xlsx", GoodsSource::Spreadsheet, ""}, Case{"a.ods", GoodsSource::Spreadsheet, ""},
          Case{"a.csv", GoodsSource::Spreadsheet, ""},
          Case{"a.db", GoodsSource::Database, "STANDARD"},
          Case{"a.DBF", GoodsSource::Database, "STANDARD"},
          Case{"a.sqlite3", GoodsSource::Database, "STANDARD"},
          Case{"a.mdb", GoodsSource::Database, "MSACCESS"},
          Case{"a.accdb", GoodsSource::Database, "MSACCESS"}}) {
        QStringList arguments{"--goods", c.file, "--month", "3"};
        // A database file has to be told its name and price fields, or the request is refused, as
        // the missing --price-field case in the next test shows. Other kinds of goods are read
        // here without them.
        if (c.source == GoodsSource::Database)
            arguments << "--name-field"
                      << "N"
                      << "--price-field"
                      << "P";
        const NotebookRequest request = Request(arguments + Rest);
        EXPECT_EQ(request.Source, c.source) << c.file.toStdString();
        EXPECT_EQ(request.Driver, c.driver) << c.file.toStdString();
        // These two defaults are the same for all the kinds above, although a text file does not
        // accept --start-row when it is given outright.
        EXPECT_EQ(request.StartRow, 3);
        EXPECT_EQ(request.PriceColumn, 2);
    }
    // A given --driver wins over the one the extension implies, MSACCESS for .mdb. It may be typed
    // in lower case and is stored in capitals.
    const NotebookRequest chosen =
        Request(QStringList{"--goods", "a.mdb", "--driver", "standard", "--name-field", "N",
                            "--price-field", "P", "--table", "T", "--month", "3"} +
                Rest);
    EXPECT_EQ(chosen.Driver, "STANDARD");
    EXPECT_EQ(chosen.Table, "T");
}

TEST(NotebookRequest, RefusesWhatTheWindowCouldNotBeGiven) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    const QStringList month = {"--month", "3"};
    // Each case has one thing wrong and Rest fills in the remainder, so the message can be about
    // that alone. Some sit at an edge: row 0 is just under the range, month 13 just over it,
    // "20x6" starts with digits but is not a number, and "1.3.26" is a date though not in the
    // ДД.ММ.ГГГГ form. A year without a month is no period, hence the same message as for no
    // period at all.
    for (const Case& c : {
             Case{QStringList{"--goods", "a.xls", "--start-row", "0"} + month,
                  "Неверное значение --start-row «0»: нужно целое число от 1 до 32767."},
             Case{QStringList{"--goods", "a.xls", "--price-column", "E"} + month,
                  "Неверное значение --price-column «E»: нужен столбец B, C, D, F или G."},
             Case{QStringList{"--goods", "a.txt", "--start-row", "4"} + month,
                  "Параметр --start-row не подходит к файлу товаров «a.txt»."},
             Case{QStringList{"--goods", "a.db", "--name-field", "N"} + month,
                  "Не указан параметр --price-field."},
             Case{QStringList{"--goods", "a.db", "--driver", "ORACLE", "--name-field", "N",
                              "--price-field", "P"} +
                      month,
                  "Неверное значение --driver «ORACLE»: нужен драйвер STANDARD или MSACCESS."},
             Case{{"--goods", "a.txt", "--month", "марта"},
                  "Неверное значение --month «марта»: нужно название месяца («март») или номер "
                  "от 1 до 12."},
             Case{{"--goods", "a.txt", "--month", "13"},
                  "Неверное значение --month «13»: нужно название месяца («март») или номер от "
                  "1 до 12."},
             Case{{"--goods", "a.txt", "--month", "3", "--year", "20x6"},
                  "Неверное значение --year «20x6»: нужен год от 1 до 9999."},
             Case{{"--goods", "a.txt", "--from", "01.03.2026"}, "Не указан параметр --to."},
             Case{{"--goods", "a.txt", "--from", "1.3.26", "--to", "01.03.2026"},
                  "Неверное значение --from «1.3.26»: нужна дата в формате ДД.ММ.ГГГГ."},
             Case{{"--goods", "a.txt", "--year", "2026"},
                  "Укажите период: либо --from и --to, либо --month (и, если нужно, --year)."},
             Case{{"--goods", "a.txt"},
                  "Укажите период: либо --from и --to, либо --month (и, если нужно, --year)."},
             Case{month, "Не указан параметр --goods."},
         }) {
        auto read = Read(c.arguments + Rest);
        ASSERT_TRUE(std::holds_alternative<CommandLineError>(read))
            << c.arguments.join(' ').toStdString();
        EXPECT_EQ(std::get<CommandLineError>(read).message.toStdString(), c.message);
    }
}

// The notebook never replaces the goods it is made from, whatever the name the file is given
// by: one that exists is known by its device and inode, one that does not by its path.
TEST(NotebookRequest, RefusesAnOutFileThatIsTheGoodsFile) {
    TempDir dir;
    const std::string goods = dir.write("keep.xls", "goods").string();
    std::filesystem::create_symlink(goods, dir.file("link.xls"));
    std::filesystem::create_hard_link(goods, dir.file("hard.xls"));
    // The folder has to exist for "sub/../keep.xls" to lead anywhere: the system looks up "sub"
    // before it steps back out of it.
    std::filesystem::create_directory(dir.file("sub"));
    const QString missing = QString::fromStdString(dir.file("none.txt").string());
    const QString keep = QString::fromStdString(goods);
    struct Case {
        QString goods, out;
        bool refused;
    };
    // The hard link is the case that comparing resolved paths would miss, as it is a full name of
    // its own for the same inode. The two accepted cases guard against refusing too much:
    // "keep.xlsx" merely begins like the goods file, and a goods file that does not exist is not
    // taken for an existing out file.
    for (const Case& c : {
             Case{keep, keep, true},
             Case{keep, QString::fromStdString(dir.file("sub/../keep.xls").string()), true},
             Case{keep, QString::fromStdString(dir.file("link.xls").string()), true},
             Case{keep, QString::fromStdString(dir.file("hard.xls").string()), true},
             Case{missing, QString::fromStdString(dir.file("sub/../none.txt").string()), true},
             Case{keep, QString::fromStdString(dir.file("keep.xlsx").string()), false},
             Case{missing, keep, false},
         }) {
        SCOPED_TRACE((c.goods + " → " + c.out).toStdString());
        // Rest is left out because it brings an --out of its own.
        auto read = Read(
            {"--goods", c.goods, "--month", "3", "--sum", "1", "--share", "0,6", "--out", c.out});
        if (c.refused) {
            ASSERT_TRUE(std::holds_alternative<CommandLineError>(read));
            // The message quotes the path as the user gave it, with its "sub/.." or link name, not
            // the file it resolves to.
            EXPECT_EQ(std::get<CommandLineError>(read).message,
                      "Файл тетради «" + c.out + "» совпадает с входным файлом.");
        } else {
            EXPECT_TRUE(std::holds_alternative<NotebookRequest>(read));
        }
    }
    // Reading the requests must leave the goods alone, also in the cases that name them as the out
    // file.
    EXPECT_EQ(ReadFileBytes(goods), "goods");
}

}  // namespace
