/*
 * Settles whether a command line can be served in this process or has to go to the windowed
 * program through exec. RunCoreProgram first asks NeedsWindows, which parses the raw arguments by
 * itself; if no window is needed, it makes the core application, parses again and lets
 * RunWithoutWindow answer. Both functions test the options in the same order, so a change to one
 * has to be matched in the other.
 */
#include "app/WindowlessEntry.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QStringList>
#include <cerrno>
#include <cstring>

#include "app/CommandLine.h"
#include "app/TetradCoreApplication.h"
#include "batch/BatchInteraction.h"
#include "batch/BatchMode.h"
#include "batch/BatchOptions.h"
#include "platform/HelperProgram.h"
#include "spreadsheet/objects/SaveFormats.h"

namespace {

// Becomes the program with windows; returns only when it cannot be started.
int BecomeProgramWithWindows(char** argv) {
    const std::string program = HelperProgramPath(ProgramWithWindows);
    // A successful execv does not return, so everything after it is the failure path.
    if (!program.empty()) ::execv(program.c_str(), argv);
    // With an empty path no exec was tried and errno would be stale, so ENOENT takes its place.
    PrintErrorLine(
        QStringLiteral("tetrad: не удалось запустить %1: %2")
            .arg(QString::fromUtf8(ProgramWithWindows),
                 QString::fromLocal8Bit(std::strerror(program.empty() ? ENOENT : errno))));
    // The status a shell gives for a command it cannot find, distinct from the 2 of a bad command
    // line.
    return 127;
}

}  // namespace

std::optional<int> RunWithoutWindow(QCommandLineParser& commandLine, bool parsed,
                                    const QString& paintingProgram) {
    if (!parsed) {
        PrintErrorLine(QStringLiteral("tetrad: ") + commandLine.errorText());
        return 2;
    }
    // showHelp and showVersion end the process themselves; with both options given, the help wins.
    if (commandLine.isSet(QStringLiteral("help"))) commandLine.showHelp();
    if (commandLine.isSet(QStringLiteral("version"))) commandLine.showVersion();
    // This has to come before the misuse check, which would refuse the same batch options even
    // with --notebook present.
    if (commandLine.isSet(batch_option::Notebook))
        return RunBatchMode(commandLine, paintingProgram);
    if (const std::optional<QString> misuse = BatchOptionsWithoutNotebook(commandLine)) {
        PrintErrorLine(*misuse);
        return 2;
    }
    return std::nullopt;
}

bool NeedsWindows(int argc, char** argv) {
    // argv[0] stays in the list, because parse takes the first element for the program name and
    // skips it.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser commandLine;
    DefineCommandLine(commandLine);
    // Arguments that do not parse count as needing no window, so that RunWithoutWindow can report
    // the error.
    if (!commandLine.parse(arguments) || commandLine.isSet(QStringLiteral("help")) ||
        commandLine.isSet(QStringLiteral("version")))
        return false;
    if (commandLine.isSet(batch_option::Notebook))
        return spreadsheet::FormatOfPath(commandLine.value(batch_option::Out)) ==
               spreadsheet::FileFormat::Pdf;
    return !BatchOptionsWithoutNotebook(commandLine);
}

int RunCoreProgram(int argc, char** argv) {
    if (NeedsWindows(argc, argv)) return BecomeProgramWithWindows(argv);
    KeepQtNoticesOffStandardError();
    TetradCoreApplication application(argc, argv);
    QCommandLineParser commandLine;
    DefineCommandLine(commandLine);
    const bool parsed = commandLine.parse(QCoreApplication::arguments());
    const QString painting = QString::fromStdString(HelperProgramPath(ProgramWithWindows));
    if (const std::optional<int> status = RunWithoutWindow(commandLine, parsed, painting))
        return *status;
    // When exec succeeds, the destructor of the application object above does not run.
    return BecomeProgramWithWindows(argv);
}
