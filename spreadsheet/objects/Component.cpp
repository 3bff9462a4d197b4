/*
 * Each creation makes an application and records it for LiveApplications; that record is weak, so
 * the caller's handle owns it.
 */
#include "spreadsheet/objects/Component.h"

#include "automation/OleObject.h"
#include "spreadsheet/objects/Application.h"
#include "spreadsheet/objects/Applications.h"

void RegisterSpreadsheetComponent() {
    RegisterOleClass("Excel.Application", [] {
        auto app = MakeHandle<spreadsheet::Application>();
        spreadsheet::RegisterApplication(app);
        return Handle<Dispatch>(app);
    });
}
