#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automation/OleObject.h"
#include "platform/FormatSettings.h"
#include "platform/ScriptedInteraction.h"
#include "platform/widgets/ScriptedPrinting.h"
#include "spreadsheet/objects/Application.h"
#include "spreadsheet/window/SheetWindow.h"
#include "tests/support/SeamGuards.h"

// Tests of our spreadsheet component: the component registered with its window, the Russian
// settings, and a scripted interaction that records what the component asks or shows. Every
// application the test left running is ended afterwards.
class ComponentTest : public ::testing::Test {
protected:
    ComponentTest();
    ~ComponentTest() override;

    // A new application with one workbook of `sheets` worksheets.
    OleObject newApplication(int sheets = 1);
    // The first worksheet of a new application's workbook.
    OleObject newSheet();
    // The application behind a handle.
    static spreadsheet::Application& model(const OleObject& app);
    // The lines DescribeApplications gives for the first worksheet of the first workbook of
    // the first application, after its "sheet" line.
    static std::vector<std::string> firstSheetLines();
    // The message of the EOleException `action` raises.
    static std::string componentErrorOf(const std::function<void()>& action);
    // Lets the event loop turn, as it does between the user's actions, until the windows have
    // refreshed.
    static void letEventsRun();

    ScriptedInteraction interaction;
    // Prints to the files queued in `interaction`; with none queued there is no printer.
    ScriptedPrinting printing;
    std::vector<std::string> shown;  // what the interaction reported, one line each

private:
    InteractionGuard installed_{&interaction};
    SeamGuard<Printing*, &SetPrinting> printer_{&printing};
    SeamGuard<spreadsheet::WindowMaker, &spreadsheet::SetWindowMaker> windows_{
        spreadsheet::SheetWindows()};
    // Each case's first new workbook is «Книга1», as the program's is.
    SeamGuard<int, &spreadsheet::SetUntitledBooksMade> untitled_{0};
    FormatSettingsGuard settings_{FormatSettings::Russian()};
};
