#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "spreadsheet/model/Worksheet.h"
#include "tests/support/TempDir.h"

// The price list written in `dir` and converted there by LibreOffice to `format`, saved as
// `name`: its path. Nothing when python3 failed (the test has failed) or when soffice is not
// installed (the test is skipped).
std::optional<std::filesystem::path> ConvertedPriceList(const TempDir& dir,
                                                        const std::string& format,
                                                        const std::string& name);

// Checks the price list's formats as every kind keeps them: the merged title A1:C1 in bold
// 14-point Arial centred at the top, the fill and borders of B2, the number format of B3.
void ExpectPriceListFormats(const sheet::Worksheet& sheet);
