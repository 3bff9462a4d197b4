#include "app/ProgramEntry.h"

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
    QtInteraction interaction;
    SetInteraction(&interaction);
    RunGuarded([] {
        std::unique_ptr<TRNF> window = StartProgram();
        TetradApplication::exec();
    });
    SetInteraction(nullptr);
    return 0;
}
