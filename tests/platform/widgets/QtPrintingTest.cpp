/*
 * Checks the preview and printing of QtPrinting without putting anything on paper. The painter
 * passed in draws nothing: it counts its calls or keeps the page choices it is given. Preview
 * blocks while its dialog is open, so the user's steps run in a WhenShown action armed beforehand,
 * and what was painted is checked once Preview returns.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QSpinBox>

#include "platform/widgets/PrintScale.h"
#include "platform/widgets/QtPrinting.h"
#include "tests/support/WhenShown.h"

namespace {

// A4 portrait with 15 mm margins, fitted to the page's width.
PageChoice Opened() {
    return {};
}

TEST(QtPrinting, ThePreviewShowsThePagesPaintedOnItsPrinter) {
    QtPrinting printing;
    int painted = 0;
    auto acted = WhenShown<QPrintPreviewDialog>([](QPrintPreviewDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Предварительный просмотр — Книга1");
        dialog.reject();
    });
    printing.Preview("Книга1", Opened(),
                     [&painted](QPagedPaintDevice&, const PageChoice&) -> std::optional<int> {
                         ++painted;
                         return 1;
                     });
    EXPECT_TRUE(*acted);
    // At least once and not exactly once, because the dialog may ask for its pages again.
    EXPECT_GE(painted, 1);
}

// The preview dialog's own action of that text; its actions have no names (the test's
// process loads no translations).
QAction* ActionOf(QPrintPreviewDialog& dialog, const QString& text) {
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() == text) return action;
    }
    return nullptr;
}

// The preview opens on the set-up given, its page set-up dialog on those margins; its
// orientation button and the scale in its tool bar each paint the pages anew as chosen.
TEST(QtPrinting, ThePreviewPaintsAnewAsTheUserSetsUpThePage) {
    QtPrinting printing;
    std::vector<PageChoice> painted;
    std::vector<double> setUpMargins;
    auto acted = WhenShown<QPrintPreviewDialog>([&setUpMargins](QPrintPreviewDialog& dialog) {
        // Armed inside the outer action and before the trigger below, because the page set-up
        // dialog opens over the preview and blocks until it is rejected.
        auto setUp = WhenShown<QPageSetupDialog>([&setUpMargins](QPageSetupDialog& setUpDialog) {
            const auto* units = setUpDialog.findChild<QComboBox*>("unitCombo");
            ASSERT_TRUE(units);
            const auto unit = units->currentData().value<QPageLayout::Unit>();
            // The dialog may show its margins in another unit than millimetres, so the expected
            // value is converted to the unit selected there: 15 mm is about 0.59 in inches.
            const double expected = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter)
                                        .margins(unit)
                                        .left();
            for (const char* name : {"leftMargin", "rightMargin", "topMargin", "bottomMargin"}) {
                const auto* margin = setUpDialog.findChild<QDoubleSpinBox*>(name);
                ASSERT_TRUE(margin) << name;
                EXPECT_NEAR(margin->value(), expected, 0.01) << name;
                setUpMargins.push_back(margin->value());
            }
            // Rejected, so the set-up stays as it was and the changes checked at the end come from
            // the steps below.
            setUpDialog.reject();
        });
        auto* pageSetUp = ActionOf(dialog, "Page setup");
        ASSERT_TRUE(pageSetUp);
        pageSetUp->trigger();
        EXPECT_TRUE(*setUp);
        auto* landscape = ActionOf(dialog, "Landscape");
        ASSERT_TRUE(landscape);
        landscape->trigger();
        auto* scale = dialog.findChild<PrintScale*>();
        ASSERT_TRUE(scale);
        // The page is fitted to the width at first, so fitting is switched off before a percentage
        // is set.
        scale->findChild<QCheckBox*>("printScaleFit")->setChecked(false);
        scale->findChild<QSpinBox*>("printScalePercent")->setValue(80);
        dialog.reject();
    });
    printing.Preview("Книга1", Opened(), [&painted](QPagedPaintDevice&, const PageChoice& choice) {
        painted.push_back(choice);
        return std::optional<int>(1);
    });
    ASSERT_TRUE(*acted);
    // A failed assertion inside the action leaves only that action, so the count confirms that all
    // four margins were reached.
    EXPECT_EQ(setUpMargins.size(), 4u);
    // One painting for the opening, one for the orientation and one for the scale. There may be
    // more in between, so only the first and the last are examined.
    ASSERT_GE(painted.size(), 3u);
    EXPECT_FALSE(painted.front().landscape);
    EXPECT_EQ(painted.front().paper, 9);
    EXPECT_NEAR(painted.front().topMm, 15, 0.01);
    EXPECT_NEAR(painted.front().leftMm, 15, 0.01);
    // No scale means fitted to the width; after the user's steps it holds 80.
    EXPECT_FALSE(painted.front().scale);
    EXPECT_TRUE(painted.back().landscape);
    EXPECT_EQ(painted.back().paper, 9);
    EXPECT_EQ(painted.back().scale, 80);
}

TEST(QtPrinting, WithoutAPrinterNothingIsPainted) {
    // With a printer installed, Print would have somewhere to send the pages, and NoPrinter could
    // not be expected.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    QtPrinting printing;
    bool painted = false;
    // The result has to be the same for both values of the last argument, and the painter must not
    // be called for either.
    for (bool ask : {true, false}) {
        EXPECT_EQ(printing.Print(
                      "Книга1", Opened(),
                      [&painted](QPagedPaintDevice&, const PageChoice&) -> std::optional<int> {
                          painted = true;
                          return 1;
                      },
                      ask),
                  PrintResult::NoPrinter);
    }
    EXPECT_FALSE(painted);
}

}  // namespace
