#include <gtest/gtest.h>

#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include "platform/widgets/QtPrinting.h"
#include "tests/support/WhenShown.h"

namespace {

TEST(QtPrinting, ThePreviewShowsThePagesPaintedOnItsPrinter) {
    QtPrinting printing;
    int painted = 0;
    auto acted = WhenShown<QPrintPreviewDialog>([](QPrintPreviewDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Предварительный просмотр — Книга1");
        dialog.reject();
    });
    printing.Preview("Книга1", [&painted](QPagedPaintDevice&) -> std::optional<int> {
        ++painted;
        return 1;
    });
    EXPECT_TRUE(*acted);
    EXPECT_GE(painted, 1);
}

TEST(QtPrinting, WithoutAPrinterNothingIsPainted) {
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
    QtPrinting printing;
    bool painted = false;
    for (bool ask : {true, false}) {
        EXPECT_EQ(printing.Print(
                      "Книга1",
                      [&painted](QPagedPaintDevice&) -> std::optional<int> {
                          painted = true;
                          return 1;
                      },
                      ask),
                  PrintResult::NoPrinter);
    }
    EXPECT_FALSE(painted);
}

}  // namespace
