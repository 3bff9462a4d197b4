/*
 * Makes a price list file by running a Python script that leaves prices.xlsx in the directory and
 * letting LibreOffice convert it, and checks the formats a sheet loaded from such a file must
 * show.
 */
#include "tests/spreadsheet/PriceListFiles.h"

#include <gtest/gtest.h>

#include "tests/spreadsheet/PriceList.h"
#include "tests/support/Python.h"
#include "tests/support/Readers.h"

std::optional<std::filesystem::path> ConvertedPriceList(const TempDir& dir,
                                                        const std::string& format,
                                                        const std::string& name) {
    if (!RunPython(dir, PriceListScript)) return std::nullopt;
    const auto converted = ConvertWithLibreOffice(dir.file("prices.xlsx"), dir, format);
    if (!converted) {
        // GTEST_SKIP returns from the function it stands in, which must return void. The lambda
        // gives it such a function, and the nullopt below then leaves this one.
        [] { GTEST_SKIP() << "soffice is not installed"; }();
        return std::nullopt;
    }
    return dir.write(name, *converted);
}

void ExpectPriceListFormats(const sheet::Worksheet& sheet) {
    const sheet::CellFormat& title = sheet.format(1, 1);
    EXPECT_EQ(title.fontName, "Arial");
    EXPECT_EQ(title.size, 14);
    EXPECT_EQ(title.bold, true);
    EXPECT_EQ(title.hAlign, sheet::AlignCenter);
    EXPECT_EQ(title.vAlign, sheet::AlignTop);
    EXPECT_EQ(sheet.format(2, 2).fillColor, 0x00FFFF);
    EXPECT_EQ(sheet.format(2, 2).borders, (std::array<int, 4>{-4115, 0, 0, 1}));
    EXPECT_EQ(sheet.format(3, 2).numberFormat, "0.00");
    EXPECT_EQ(sheet.merges(), (std::vector<sheet::CellRange>{{1, 1, 1, 3}}));
}
