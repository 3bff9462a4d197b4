/*
 * Runs whole scripts through the driver program and compares its exit code, output and error text
 * with literal expectations. Each test builds a script string, one command per line, hands it to
 * Drive and reads the DriveResult that comes back; temporary folders supply the input files and
 * receive the snapshots. Scripts that run to their end exit with 0, while a command that cannot be
 * carried out ends the run with 2 and an error naming its line. Nothing carries over between runs,
 * so a script has to set its own date, locale and seed where the result depends on them.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSize>
#include <string>

#include "tests/drive/Drive.h"
#include "tests/support/TempDir.h"

namespace {

std::string HelpNextToTheDriver() {
    // absolutePath drops the file name and makes the folder absolute, so a driver at /b/drive
    // gives /b/vorad.html. Only the string is built; the help file is not opened or checked for
    // here.
    return QFileInfo(TETRAD_DRIVE).absolutePath().toStdString() + "/vorad.html";
}

// Items are joined by bars in list order, so the index that show prints counts from 0 here: март
// is 2 and июнь is 5.
const std::string Months =
    "январь|февраль|март|апрель|май|июнь|июль|август|сентябрь|октябрь|ноябрь|декабрь";
// Unlike Months, this ends with a bar, which is part of the expected output. SQL Server stands at
// index 5.
const std::string Drivers = "STANDARD|SYBASE|INFORMIX|ORACLE|MSSQL|SQL Server|MSACCESS|DB2|";

// The width and height a PNG file's header gives, or 0 x 0 where it is no PNG file.
QSize PngSize(const std::string& bytes) {
    // The length test has to come first: compare throws when its start lies past the end of the
    // string. 24 bytes cover the 8-byte signature, the chunk's length and type, and the two 4-byte
    // numbers read below.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG stores its numbers with the highest byte first. The bytes 0, 0, 2, 88 give 2 * 256 + 88
    // = 600.
    const auto number = [&bytes](std::size_t at) {
        int value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(bytes[i]);
        return value;
    };
    return {number(16), number(20)};
}

TEST(TetradDrive, RunsAUsersPathThroughTheMainWindowAndThePeriodDialog) {
    TempDir directory;
    // The order of commands matters. GroupBox1 is shown both while the dialog is open and after
    // ApplayB, and the same name gives a different caption each time. ChB is switched off twice to
    // show that check sets a state and does not toggle it. The doubled backslash in the nameCB
    // line is a single one in the script.
    const std::string script =
        "# the default period, a month and a picked end in the dialog, the parameters\n"
        "today 2024-03-15\n"
        "cwd " +
        directory.path().string() +
        "\n"
        "locale ru_RU\n"
        "\n"
        "start\n"
        "show workbook\n"
        "show FDL\n"
        "show LDL\n"
        "show period\n"
        "show GdxfCB\n"
        "show XLSRG\n"
        "show CB\n"
        "show ChB\n"
        "click SPdxfCB\n"
        "show GdxfCB\n"
        "show GroupBox1\n"
        "show MonthCB\n"
        "choose MonthCB февраль\n"
        "pick EndDTP 2024-02-20\n"
        "show EndDTP\n"
        "click ApplayB\n"
        "show GroupBox1\n"
        "show period\n"
        "show FDL\n"
        "show LDL\n"
        "click N1\n"
        "click LMDSimpleLabel2\n"
        "set SE 12345,5\n"
        "show SE\n"
        "set DE\n"
        "show DE\n"
        "check ChB off\n"
        "check ChB off\n"
        "show ChB\n"
        "choose XLSRG F\n"
        "show XLSRG\n"
        "choose CB SQL Server\n"
        "show CB\n"
        "set nameCB Имя\\товара\n"
        "show nameCB\n"
        "click N2\n"
        "show goods\n";
    const DriveResult run = Drive(script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Period numbers are days since 30.12.1899 with the time of day as a fraction: 45557.999999988
    // is the last millisecond of 22.09.2024. The picked end instead carries a time within its day,
    // .589959120 being about 14:09:32. MonthCB opens on март, the month of the script's today,
    // although the period shown before runs from January to September. show doubles a backslash,
    // and typed text that matches no item has index -1.
    EXPECT_EQ(run.out,
              "FDL text=01.01.2024 enabled=1\n"
              "LDL text=22.09.2024 enabled=1\n"
              "BegDate 45292.000000000 01.01.2024\n"
              "EndDate 45557.999999988 22.09.2024\n"
              "GdxfCB text=Генератор enabled=0\n"
              "XLSRG text=B enabled=1 index=0\n"
              "CB text=STANDARD enabled=1 index=0 items=" +
                  Drivers +
                  "\n"
                  "ChB text=Автоматически сохранять enabled=1 checked=1\n"
                  "GdxfCB text=Генератор enabled=1\n"
                  "GroupBox1 text=начальная дата enabled=1\n"
                  "MonthCB text=март enabled=1 index=2 items=" +
                  Months +
                  "\n"
                  "EndDTP text=20.02.2024 enabled=1\n"
                  "GroupBox1 text=Установка периода enabled=1\n"
                  "BegDate 45323.000000000 01.02.2024\n"
                  "EndDate 45342.589959120 20.02.2024\n"
                  "FDL text=01.02.2024 enabled=1\n"
                  "LDL text=20.02.2024 enabled=1\n"
                  "help: " +
                  HelpNextToTheDriver() +
                  "#1\n"
                  "open: mailto:tetrad@example.com\n"
                  "SE text=12345,5 enabled=1\n"
                  "DE text= enabled=1\n"
                  "ChB text=Автоматически сохранять enabled=1 checked=0\n"
                  "XLSRG text=F enabled=1 index=3\n"
                  "CB text=SQL Server enabled=1 index=5 items=" +
                  Drivers +
                  "\n"
                  "nameCB text=Имя\\\\товара enabled=1 index=-1 items=\n"
                  "Count 0\n");
}

TEST(TetradDrive, PrintsMessagesAndErrorReportsAsTheyComeUp) {
    TempDir directory;
    // A regular file, so the path below it can never be entered as a directory, whatever rights
    // the test runs with.
    const std::filesystem::path file = directory.write("file", "");
    const std::string missing = (file / "sub").string();
    const std::string script =
        "today 2023-06-01\n"
        "cwd " +
        missing +
        "\n"
        "start\n"
        "click SPdxfCB\n"
        "set MonthCB\n"
        "show MonthCB\n"
        "key BegDTP Escape\n"
        "show MonthCB\n"
        "key BegDTP Enter\n"
        "show period\n";
    const DriveResult run = Drive(script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Messages and error reports land in the normal output among the show lines, in the order they
    // occur, and do not change the exit code. Emptying MonthCB brings the date error and leaves
    // index -1, yet the period is still all of June 2023: 45078 is its first day and
    // 45107.999999988 its last millisecond.
    EXPECT_EQ(run.out, "message: Невозможно открыть директорию " + missing +
                           "\n"
                           "error: Invalid argument to date encode.\n"
                           "MonthCB text= enabled=1 index=-1 items=" +
                           Months +
                           "\n"
                           "MonthCB text= enabled=1 index=-1 items=" +
                           Months +
                           "\n"
                           "BegDate 45078.000000000 01.06.2023\n"
                           "EndDate 45107.999999988 30.06.2023\n");
}

TEST(TetradDrive, PressesKeySequencesInControlsAndTheHelpWindow) {
    const DriveResult run = Drive(
        "locale ru_RU\nstart\nkey SE End, Backspace, Backspace\nshow SE\nkey DE Home, Delete\n"
        "show DE\nclick N1\nkey help Escape\nkey help Escape\n");
    EXPECT_EQ(run.exitCode, 2);
    // Output printed before the failing command is still delivered along with exit code 2.
    EXPECT_EQ(run.out, "SE text=200 enabled=1\nDE text=,6 enabled=1\nhelp: " +
                           HelpNextToTheDriver() + "#1\n");
    EXPECT_EQ(run.err, "tetrad-drive: line 9: key: no help window is shown\n");

    // A malformed sequence, an empty one and a word that names no key are all refused, and the
    // message repeats the text as given.
    for (const char* keys : {"Ctrl+Q+Z", "", "Страница"}) {
        const DriveResult wrong = Drive(std::string("start\nkey SE ") + keys + "\n");
        EXPECT_EQ(wrong.exitCode, 2) << keys;
        EXPECT_EQ(wrong.err,
                  std::string("tetrad-drive: line 2: key: not a key sequence: ") + keys + "\n");
    }
}

TEST(TetradDrive, ResizesTheMainWindowWithinItsLimits) {
    TempDir folder;
    struct Case {
        const char* asked;
        QSize size;
    };
    // Width and height are limited separately, to 300..600 and 500..593. So 1000 1000 ends as 600
    // x 593 and 100 0 as 300 x 500, while sizes inside the limits stay exact.
    const Case cases[] = {
        {"300 500", {300, 500}}, {"600 593", {600, 593}}, {"1000 1000", {600, 593}},
        {"100 0", {300, 500}},   {"300 593", {300, 593}}, {"450 520", {450, 520}},
        {"527 533", {527, 533}},
    };
    std::string script = "locale ru_RU\nstart\n";
    // One run resizes the same window through all the cases in turn, so it must be able to grow
    // again after shrinking. The asked size doubles as the snapshot's file name, space included.
    for (const Case& c : cases)
        script += std::string("resize ") + c.asked + "\nsnapshot " +
                  folder.file(std::string(c.asked) + ".png").string() + "\n";
    const DriveResult run = Drive(script);
    // A fatal check, since after a failed run the snapshots read below may not exist.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    for (const Case& c : cases) {
        EXPECT_EQ(PngSize(ReadFileBytes(folder.file(std::string(c.asked) + ".png"))), c.size)
            << c.asked;
    }

    // These are refused outright, unlike 100 0 above, which is a valid pair and merely gets
    // limited. Only the start of the message is compared.
    for (const char* size : {"300", "300 x", "-1 500", "300 500 1", ""}) {
        const DriveResult wrong = Drive(std::string("start\nresize ") + size + "\n");
        EXPECT_EQ(wrong.exitCode, 2) << size;
        EXPECT_NE(wrong.err.find("tetrad-drive: line 2: resize: not a "), std::string::npos)
            << size << ": " << wrong.err;
    }
}

TEST(TetradDrive, EndsWhereTheScriptEndsEvenInsideTheDialog) {
    TempDir scriptFolder;
    // Passing the folder sends the script through a file instead of standard input. The script
    // stops with the dialog still open, and the run must nevertheless end with 0.
    const DriveResult run =
        Drive("today 2023-06-01\nstart\nclick SPdxfCB\nshow MonthCB\n", &scriptFolder);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "MonthCB text=июнь enabled=1 index=5 items=" + Months + "\n");
}

TEST(TetradDrive, ControlsBehindTheOpenDialogCannotBeReached) {
    // While the dialog is open, set and click on the main window's controls have no effect and
    // raise no error, but show still reads them. Hence SE keeps 20000 and no help line appears;
    // after CancelB the same kind of set works.
    const DriveResult run = Drive(
        "today 2023-06-01\nlocale ru_RU\nstart\nclick SPdxfCB\n"
        "set SE 1\nclick N1\nshow SE\nclick CancelB\nset SE 2\nshow SE\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "SE text=20000 enabled=1\nSE text=2 enabled=1\n");
}

TEST(TetradDrive, AnswersFileDialogsAndShowsTheGoodsList) {
    TempDir directory;
    // Windows-1251 "Хлеб", a name with an inner tab, prices that print in their shortest form.
    const std::string goodsFile =
        directory.write("goods.txt", "\xD5\xEB\xE5\xE1|25,5\nA\tB|2\nC|0,1\nD|1e-7\n").string();
    // A file command answers the next file dialog, so it must precede the click that opens it. The
    // first click has no answer waiting and is reported as unanswered; the cancelled one leaves
    // the path in txtE as it was.
    const std::string script =
        "locale ru_RU\n"
        "start\n"
        "click txtReviewB\n"
        "file " +
        goodsFile +
        "\n"
        "click txtReviewB\n"
        "show txtE\n"
        "file cancel\n"
        "click txtReviewB\n"
        "show txtE\n"
        "click expTXTdxfCB\n"
        "show goods\n";
    const DriveResult run = Drive(script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Goods are printed as index, name and price with tabs between, so a tab inside a name comes
    // out as \t to keep the columns apart. The price is read with a decimal comma and printed with
    // a point.
    EXPECT_EQ(run.out,
              "unanswered: file Text files (*.txt)|*.TXT\n"
              "txtE text=" +
                  goodsFile +
                  " enabled=1\n"
                  "txtE text=" +
                  goodsFile +
                  " enabled=1\n"
                  "Count 4\n"
                  "0\tХлеб\t25.5\n"
                  "1\tA\\tB\t2\n"
                  "2\tC\t0.1\n"
                  "3\tD\t1e-07\n");
}

TEST(TetradDrive, ASeedMakesTheGeneratorRepeatableAndTheWorkbookShows) {
    TempDir directory;
    const std::string goodsFile = directory.write("goods.txt", "Хлеб|25,5\nМолоко|60\n").string();
    // ApplayB accepts the month the dialog opens on, which gives the sheet name Март. With ChB off
    // the workbook stays unsaved, shown as file=- and changed=1. The seed comes before GdxfCB, the
    // click that generates.
    const std::string script =
        "today 2024-03-15\n"
        "locale ru_RU\n"
        "start\n"
        "click SPdxfCB\n"
        "click ApplayB\n"
        "set txtE " +
        goodsFile +
        "\n"
        "click expTXTdxfCB\n"
        "check ChB off\n"
        "seed 7\n"
        "click GdxfCB\n"
        "show workbook\n";
    const DriveResult first = Drive(script);
    const DriveResult second = Drive(script);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    // rfind with position 0 can match only at the very start, so this tests a prefix. The
    // generated rows after it are not spelled out; they are covered by comparing the two runs as a
    // whole.
    EXPECT_EQ(first.out.rfind("application 1 visible=1 alerts=0 workbooks=1\n"
                              "workbook 1 file=- changed=1\n"
                              "sheet 1 Март\n",
                              0),
              0u)
        << first.out;
    EXPECT_NE(first.out.find(" text Хлеб\n"), std::string::npos);
    EXPECT_EQ(first.out, second.out);
}

TEST(TetradDrive, StopsWithExitCodeTwoOnACommandItCannotRun) {
    struct Case {
        std::string script;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"start\nfly away\nshow FDL\n", "", "tetrad-drive: line 2: unknown command fly\n"},
        {"# comment\n\nstart\nclick Nothing\n", "",
         "tetrad-drive: line 4: unknown control Nothing\n"},
        {"show FDL\n", "",
         "tetrad-drive: line 1: the program has not started: start comes first\n"},
        {"start\ncwd /tmp\n", "", "tetrad-drive: line 2: cwd must come before start\n"},
        {"today 2024-02-30\n", "",
         "tetrad-drive: line 1: today: not a date YYYY-MM-DD: 2024-02-30\n"},
        {"start\ncheck ChB maybe\n", "", "tetrad-drive: line 2: check: on or off, not maybe\n"},
        {"start\nchoose XLSRG E\n", "", "tetrad-drive: line 2: choose: XLSRG has no item E\n"},
        {"start\nset GdxfCB x\n", "",
         "tetrad-drive: line 2: set: GdxfCB is not an edit or an editable combo box\n"},
        {"seed -1\n", "", "tetrad-drive: line 1: seed: not a number from 0 to 4294967295: -1\n"},
        {"locale xx_YY\n", "", "tetrad-drive: line 1: locale: unknown locale xx_YY\n"},
        // A locale Qt knows that the tests' machines do not compile.
        {"locale kl_GL\n", "",
         "tetrad-drive: line 1: locale: kl_GL.UTF-8 is not compiled on this machine (add it to "
         "/etc/locale.gen and run locale-gen)\n"},
        {"start\nstart\n", "", "tetrad-drive: line 2: start: the program has started already\n"},
        {"printer tetrad-no-such-printer\n", "",
         "tetrad-drive: line 1: printer: no printer tetrad-no-such-printer\n"},
        {"print-option orientation sideways\n", "",
         "tetrad-drive: line 1: print-option: orientation sideways\n"},
        {"print-option copies 0\n", "", "tetrad-drive: line 1: print-option: copies 0\n"},
        {"print-option paper B5\n", "", "tetrad-drive: line 1: print-option: paper B5\n"},
        {"print-option margins 10 10 10\n", "",
         "tetrad-drive: line 1: print-option: margins 10 10 10\n"},
        {"print-option scale 5\n", "", "tetrad-drive: line 1: print-option: scale 5\n"},
    };
    for (const Case& c : cases) {
        const DriveResult run = Drive(c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_EQ(run.out, c.out) << c.script;
        EXPECT_EQ(run.err, c.err) << c.script;
    }
}

}  // namespace
