/*
 * Each creation records the new application weakly, so at first the returned handle alone keeps it
 * alive.
 */
#include "spreadsheet/Component.h"

#include "automation/OleObject.h"
#include "spreadsheet/Application.h"
#include "spreadsheet/Applications.h"

void RegisterSpreadsheetComponent() {
    RegisterOleClass("Excel.Application", [] {
        auto app = MakeHandle<spreadsheet::Application>();
        spreadsheet::RegisterApplication(app);
        return Handle<Dispatch>(app);
    });
}
