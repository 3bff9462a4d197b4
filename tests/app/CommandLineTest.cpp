/*
 * Starts the built program as a separate process and checks the exit code and the Russian text of
 * its command line, once for the help option and once for an unknown option.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

namespace {

struct ProgramRun {
    int exitCode;
    QString out;
    QString err;
};

ProgramRun RunProgram(const QStringList& arguments) {
    QProcess program;
    program.start(TETRAD_PROGRAM, arguments);
    // Waits at most 20 seconds. A fatal assertion cannot be used in a function that returns a
    // value, so after a failure the run is still read and returned.
    EXPECT_TRUE(program.waitForFinished(20000));
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The program under the C locale: its command line still speaks Russian, Qt's texts included.
TEST(CommandLine, HelpNamesTheGoodsFileInRussian) {
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.contains("[FILE]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Вывод справки по параметрам командной строки"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("список товаров (.txt, .xls")) << help.out.toStdString();

    const ProgramRun wrong = RunProgram({"--нет-такого"});
    EXPECT_EQ(wrong.exitCode, 2) << "a command line it cannot read";
    EXPECT_TRUE(wrong.err.contains("Неизвестный параметр «нет-такого»")) << wrong.err.toStdString();
}

}  // namespace
