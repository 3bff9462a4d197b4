/*
 * Gathers page settings while a sheet's records go by, then writes them to the sheet in one step.
 * take overwrites what an earlier record of the same kind gave, and applyTo merges the result into
 * the sheet's present set-up. Nothing here clears the gathered values, so each sheet needs a fresh
 * object.
 */
#include "spreadsheet/xls/read/PageSetupRecords.h"

#include "spreadsheet/files/LittleEndian.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

namespace {

constexpr double PointsPerInch = 72;

// SETUP's options: bit 1 portrait, bit 2 the paper, scale and orientation not given, bit 6
// the orientation not given.
constexpr std::uint32_t SetupPortrait = 0x0002;
constexpr std::uint32_t SetupNoPaper = 0x0004;
constexpr std::uint32_t SetupNoOrientation = 0x0040;
// WSBOOL's bit 8: fitted to pages.
constexpr std::uint32_t WsBoolFitToPages = 0x0100;

}  // namespace

void PageSetupRecords::take(std::uint16_t type, std::string_view body) {
    using files::Le16;
    switch (type) {
        case rec::LeftMargin:
        case rec::RightMargin:
        case rec::TopMargin:
        case rec::BottomMargin:
            // The subtraction below picks the slot, so the four margin types must be consecutive
            // numbers in the order left, right, top, bottom.
            if (body.size() >= 8)
                margins_[type - rec::LeftMargin] = files::DoubleAt(body, 0) * PointsPerInch;
            break;
        case rec::WsBool:
            if (body.size() >= 2) fitToPages_ = (Le16(body, 0) & WsBoolFitToPages) != 0;
            break;
        case rec::Setup:
            if (body.size() >= 12) {
                const std::uint32_t options = Le16(body, 10);
                const bool given = !(options & SetupNoPaper);
                Setup setup{int(Le16(body, 0)), int(Le16(body, 2)), int(Le16(body, 6)),
                            int(Le16(body, 8)), std::nullopt,       given};
                // Options 0x0002 give portrait and 0x0000 landscape; with 0x0004 or 0x0040 set the
                // orientation stays empty and the sheet keeps its own.
                if (given && !(options & SetupNoOrientation)) {
                    setup.orientation = options & SetupPortrait
                                            ? sheet::PageSetup::Orientation::Portrait
                                            : sheet::PageSetup::Orientation::Landscape;
                }
                setup_ = setup;
            }
            break;
        default:
            break;
    }
}

void PageSetupRecords::applyTo(sheet::Worksheet& sheet) const {
    sheet::PageSetup setup = sheet.pageSetup();
    // -1 stands for a margin that no record gave.
    setup.readMargins(margins_[0].value_or(-1), margins_[1].value_or(-1), margins_[2].value_or(-1),
                      margins_[3].value_or(-1));
    if (setup_ && setup_->paperGiven) setup.readPaper(setup_->paper);
    if (setup_ && setup_->orientation) setup.orientation = *setup_->orientation;
    // Either record alone is enough to set the scaling: without WSBOOL fitting is off, without
    // SETUP the scale is 100 and the fit one page by one. A scale from SETUP counts only when its
    // paper fields are given.
    if (fitToPages_ || setup_) {
        const bool fit = fitToPages_.value_or(false);
        setup.readScaling(fit, setup_ && setup_->paperGiven ? setup_->scale : 100,
                          setup_ ? setup_->wide : 1, setup_ ? setup_->tall : 1);
    }
    sheet.setPageSetup(setup);
}

}  // namespace xls
