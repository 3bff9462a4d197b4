#include "app/ProgramEntry.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QtGlobal>

#include "app/CommandLine.h"
#include "app/DorudoZivForm.h"
#include "app/Help.h"
#include "app/TetradApplication.h"
#include "app/WindowlessEntry.h"
#include "batch/BatchInteraction.h"
#include "batch/BatchMode.h"
#include "batch/BatchOptions.h"
#include "platform/ErrorReport.h"
#include "platform/widgets/QtInteraction.h"
#include "platform/widgets/QtPrinting.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/window/SheetWindow.h"

std::unique_ptr<TRNF> StartProgram() {
    RegisterSpreadsheetComponent();
    spreadsheet::SetWindowMaker(spreadsheet::SheetWindows());
    SetHelpFile("/vorad/VORAD.HLP");
    auto window = std::make_unique<TRNF>(nullptr);
    RNF = window.get();
    window->FormCreate();
    window->show();
    window->activateWindow();
    return window;
}

namespace {

// True when there is no display to open a window on and no Qt platform is chosen; Windows
// always has its desktop.
bool NoDisplay() {
#ifdef _WIN32
    return false;
#else
    return qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
}

// True when the raw arguments, read as the application object would read them, only have a
// message to give: a command line the parser does not take, or the batch mode's options
// without --notebook.
bool OnlyAMessage(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser commandLine;
    DefineCommandLine(commandLine);
    return !commandLine.parse(arguments) || BatchOptionsWithoutNotebook(commandLine);
}

}  // namespace

int RunProgram(int argc, char** argv) {
    // The batch mode, the help and the version never show a window and need no display; nor
    // does a command line that only has its message to give.
    if (ShowsNoWindow(argc, argv) || (NoDisplay() && OnlyAMessage(argc, argv))) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        KeepQtNoticesOffStandardError();
    }
    TetradApplication application(argc, argv);
    QCommandLineParser commandLine;
    DefineCommandLine(commandLine);
    const bool parsed = commandLine.parse(TetradApplication::arguments());
    if (const std::optional<int> status =
            RunWithoutWindow(commandLine, parsed, TetradApplication::applicationFilePath()))
        return *status;
    QtInteraction interaction;
    SetInteraction(&interaction);
    QtPrinting printing;
    SetPrinting(&printing);
    RunGuarded([&commandLine] {
        std::unique_ptr<TRNF> window = StartProgram();
        if (const std::optional<QString> file = GoodsFileArgument(commandLine))
            window->OfferGoodsFile(*file);
        TetradApplication::exec();
    });
    SetPrinting(nullptr);
    SetInteraction(nullptr);
    return 0;
}
