/*
 * Prepares the component for each test and ends what the test left running. Tests open
 * applications through the automation handles, then look at the result through the model or
 * through the text description of the first sheet. Questions and printing report into the one list
 * `shown`, so their order relative to each other is kept.
 */
#include "tests/spreadsheet/objects/ComponentFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTest>

#include "platform/Exception.h"
#include "platform/Interaction.h"
#include "spreadsheet/objects/Applications.h"
#include "spreadsheet/objects/Component.h"
#include "spreadsheet/objects/Describe.h"
#include "spreadsheet/window/SheetWindow.h"

ComponentTest::ComponentTest()
    : interaction([this](const std::string& line) { shown.push_back(line); }),
      printing(interaction, [this](const std::string& line) { shown.push_back(line); }) {
    RegisterSpreadsheetComponent();
}

ComponentTest::~ComponentTest() {
    // This runs before the members are destroyed, so the scripted interaction and the other
    // guarded settings are still installed while the applications quit.
    for (const auto& app : spreadsheet::LiveApplications())
        OleObject(app).call("Quit");
    letEventsRun();
}

OleObject ComponentTest::newApplication(int sheets) {
    OleObject app = CreateOleObject("Excel.Application");
    // Has to precede "Add", which takes the number of sheets from this property.
    app.put("SheetsInNewWorkbook", sheets);
    app.get("Workbooks").call("Add");
    return app;
}

OleObject ComponentTest::newSheet() {
    return newApplication().get("Worksheets").get("Item", 1);
}

spreadsheet::Application& ComponentTest::model(const OleObject& app) {
    // A handle to anything but an application makes the cast throw std::bad_cast.
    return dynamic_cast<spreadsheet::Application&>(*app.dispatch());
}

std::vector<std::string> ComponentTest::firstSheetLines() {
    std::vector<std::string> all = DescribeApplications();
    // The space after the 1 keeps "sheet 10 " from matching. The result runs from the next line up
    // to the following heading, or to the end.
    auto begin = std::find_if(all.begin(), all.end(),
                              [](const std::string& line) { return line.starts_with("sheet 1 "); });
    if (begin == all.end()) return {"no sheet"};
    auto end = std::find_if(begin + 1, all.end(), [](const std::string& line) {
        return line.starts_with("sheet ") || line.starts_with("workbook ") ||
               line.starts_with("application ");
    });
    return {begin + 1, end};
}

std::string ComponentTest::componentErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EOleException& error) {
        return error.Message();
    }
    return "no error";
}

void ComponentTest::letEventsRun() {
    // A window refreshes no sooner than its interval after the last refresh: wait for it.
    auto refreshDue = [] {
        for (const auto& app : spreadsheet::LiveApplications()) {
            if (const spreadsheet::SheetWindow* window = spreadsheet::SheetWindowOf(*app);
                window && window->refreshPending())
                return true;
        }
        return false;
    };
    // Five seconds bound the wait, so a refresh that stays pending cannot hang the test.
    QDeadlineTimer deadline(5000);
    do {
        QTest::qWait(1);
    } while (refreshDue() && !deadline.hasExpired());
    // Objects given to deleteLater go only when this event is delivered; the null receiver means
    // those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
