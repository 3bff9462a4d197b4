#include "app/ProgramEntry.h"

#include <QCommandLineParser>

#include "app/CommandLine.h"
#include "app/DorudoZivForm.h"
#include "app/Help.h"
#include "app/TetradApplication.h"
#include "platform/ErrorReport.h"
#include "platform/widgets/QtInteraction.h"
#include "spreadsheet/Component.h"

std::unique_ptr<TRNF> StartProgram() {
    RegisterSpreadsheetComponent();
    SetHelpFile("/vorad/VORAD.HLP");
    auto window = std::make_unique<TRNF>(nullptr);
    RNF = window.get();
    window->FormCreate();
    window->show();
    window->activateWindow();
    return window;
}

int RunProgram(int argc, char** argv) {
    TetradApplication application(argc, argv);
    QCommandLineParser commandLine;
    DefineCommandLine(commandLine);
    // --help, and a command line it cannot read, end the program here with their text.
    commandLine.process(application);
    QtInteraction interaction;
    SetInteraction(&interaction);
    RunGuarded([&commandLine] {
        std::unique_ptr<TRNF> window = StartProgram();
        if (const std::optional<QString> file = GoodsFileArgument(commandLine))
            window->OfferGoodsFile(*file);
        TetradApplication::exec();
    });
    SetInteraction(nullptr);
    return 0;
}
