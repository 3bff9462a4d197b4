#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "spreadsheet/model/Worksheet.h"

namespace xls {

// The page set-up of a sheet's substream, gathered from its records as they come and given to
// the sheet at its end: the four margins (LEFTMARGIN, RIGHTMARGIN, TOPMARGIN, BOTTOMMARGIN),
// fitting to pages (WSBOOL) and the paper, orientation, scale and pages to fit to (SETUP).
// What the substream does not say stays as the sheet has it.
class PageSetupRecords {
public:
    // Takes a record when it is one of those; any other is left.
    void take(std::uint16_t type, std::string_view body);
    void applyTo(sheet::Worksheet& sheet) const;

private:
    std::optional<double> margins_[4];  // left, right, top, bottom, in points
    std::optional<bool> fitToPages_;
    struct Setup {
        int paper, scale, wide, tall;
        std::optional<sheet::PageSetup::Orientation> orientation;
        bool paperGiven;
    };
    std::optional<Setup> setup_;
};

}  // namespace xls
