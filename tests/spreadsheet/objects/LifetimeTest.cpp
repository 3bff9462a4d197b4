/*
 * Checks what keeps a spreadsheet application alive, by counting the live applications and the
 * sheet windows on screen. An invisible application lasts as long as a handle to it or to an
 * object reached from it; a visible one needs no handle and ends through Quit, through its window
 * being closed, or by being hidden and let go. Where the end itself is watched, the tests hold a
 * weak handle, since a strong one would prolong the life being measured.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/Exception.h"
#include "spreadsheet/objects/Applications.h"
#include "spreadsheet/window/SheetWindow.h"
#include "tests/spreadsheet/objects/ComponentFixture.h"

namespace {

class LifetimeTest : public ComponentTest {
protected:
    static std::size_t liveCount() { return spreadsheet::LiveApplications().size(); }

    static int shownWindows() {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Qt lists hidden top-level widgets and those of other classes too, so both conditions
            // are needed to count sheet windows the user can see.
            if (qobject_cast<spreadsheet::SheetWindow*>(widget) && widget->isVisible()) ++count;
        }
        return count;
    }
};

TEST_F(LifetimeTest, EachCreationMakesANewApplication) {
    OleObject first = CreateOleObject("Excel.Application");
    OleObject second = CreateOleObject("Excel.Application");
    EXPECT_NE(first.dispatch(), second.dispatch());
    // The list is expected in order of creation.
    auto live = spreadsheet::LiveApplications();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0], first.dispatch());
    EXPECT_EQ(live[1], second.dispatch());
}

TEST_F(LifetimeTest, AnInvisibleApplicationEndsWithItsLastHandle) {
    OleObject app = newApplication();
    // The handles in the middle of the chain are temporaries that die with this statement, so
    // after app is released the cell is the sole handle left.
    OleObject cell = app.get("Worksheets").get("Item", 1).get("Cells").get("Item", 1, 1);
    app.release();
    // An object reached from the application holds it too.
    EXPECT_EQ(liveCount(), 1u);
    cell.put("Value", 1);
    cell.release();
    EXPECT_EQ(liveCount(), 0u);
}

TEST_F(LifetimeTest, AVisibleApplicationLivesOnWithoutHandles) {
    OleObject app = newApplication();
    app.put("Visible", true);
    WeakHandle<Dispatch> watched = app.dispatch();
    app.release();
    // Running the pending events first means that an end merely queued by the release would be
    // noticed here too.
    letEventsRun();
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(liveCount(), 1u);
    EXPECT_EQ(shownWindows(), 1);

    // Hidden again, the last handle ends it.
    OleObject again(watched.lock());
    again.put("Visible", false);
    EXPECT_EQ(shownWindows(), 0);
    again.release();
    EXPECT_TRUE(watched.expired());
}

TEST_F(LifetimeTest, QuitEndsTheApplicationAndClosesItsWindow) {
    OleObject app = newApplication();
    app.put("Visible", true);
    app.get("Worksheets")
        .get("Item", 1)
        .get("Cells")
        .get("Item", 1, 1)
        .put("Value", "не сохранено");
    // Both are fetched before Quit, to show afterwards that objects obtained earlier are cut off
    // along with the application.
    OleObject sheet = app.get("Worksheets").get("Item", 1);
    OleObject cells = sheet.get("Cells");
    app.call("Quit");
    // Nothing is asked, whatever the workbook holds.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(liveCount(), 0u);
    EXPECT_EQ(shownWindows(), 0);
    // The handle still reaches the application object after Quit; it has left the live list and
    // lost its window, but its memory is held.
    EXPECT_EQ(model(app).window(), nullptr);
    const std::vector<std::function<void()>> actions = {
        [&] { app.value("Visible"); },
        [&] { sheet.get("Cells"); },
        [&] { cells.get("Item", 1, 1); },
    };
    for (const auto& action : actions) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const EOleError& error) {
            EXPECT_EQ(error.Message(), "The object invoked has disconnected from its clients");
        }
    }
}

TEST_F(LifetimeTest, ClosingTheWindowEndsAVisibleApplicationNoClientHolds) {
    OleObject app = newApplication();
    app.put("Visible", true);
    WeakHandle<Dispatch> watched = app.dispatch();
    letEventsRun();
    // The window is looked up while app still holds the application, because the lookup goes
    // through that handle.
    QWidget* window = spreadsheet::SheetWindowOf(model(app));
    app.release();
    EXPECT_TRUE(window->close());
    letEventsRun();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(liveCount(), 0u);
}

TEST_F(LifetimeTest, ClosingTheWindowLeavesAHeldApplicationRunningWithoutWorkbooks) {
    OleObject app = newApplication();
    app.put("Visible", true);
    letEventsRun();
    EXPECT_TRUE(spreadsheet::SheetWindowOf(model(app))->close());
    letEventsRun();
    EXPECT_EQ(liveCount(), 1u);
    // Closing the window hid the application and took its workbook away. Being invisible again, it
    // now depends on the handle, and the release below ends it.
    EXPECT_FALSE(app.value("Visible").toBool());
    EXPECT_EQ(app.get("Workbooks").value("Count").toInt(), 0);
    app.release();
    EXPECT_EQ(liveCount(), 0u);
}

}  // namespace
