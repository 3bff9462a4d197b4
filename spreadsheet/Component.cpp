#include "spreadsheet/Component.h"

#include "automation/OleObject.h"
#include "spreadsheet/Application.h"
#include "spreadsheet/Applications.h"

void RegisterSpreadsheetComponent() {
    RegisterOleClass("Excel.Application", [] {
        auto app = std::make_shared<spreadsheet::Application>();
        spreadsheet::RegisterApplication(app);
        return std::shared_ptr<Dispatch>(app);
    });
}
