/*
 * Converts a page set-up to the dialogs' millimetres and carries the answer back into every sheet.
 * Going back, the choice is compared with the shown sheet's set-up, and only the differences are
 * written, so sheets keep their own values elsewhere.
 */
#include "spreadsheet/print/PrintChoice.h"

#include <cmath>

namespace sheetprint {

namespace {

// Margins come back in millimetres to two places, within 0.005 mm (0.014 pt) of what the
// dialogs opened on: a margin that near the set-up's is the same.
constexpr double MarginTolerance = 0.02;

// Leaves `margin` alone unless the choice really moved: 0.005 mm is 0.014 pt and counts as
// unchanged, 0.01 mm is 0.028 pt and is taken.
void TakeMargin(double chosenMm, double was, double& margin) {
    const double chosen = chosenMm * sheet::PointsPerMm;
    if (std::abs(chosen - was) >= MarginTolerance) margin = chosen;
}

}  // namespace

PageChoice ChoiceOfSetup(const sheet::PageSetup& setup) {
    PageChoice choice;
    // A paper code the model does not know opens the dialogs on A4.
    choice.paper = sheet::PaperOfCode(setup.paperSize) ? setup.paperSize : sheet::PaperA4;
    choice.landscape = setup.orientation == sheet::PageSetup::Orientation::Landscape;
    choice.leftMm = setup.leftMargin / sheet::PointsPerMm;
    choice.rightMm = setup.rightMargin / sheet::PointsPerMm;
    choice.topMm = setup.topMargin / sheet::PointsPerMm;
    choice.bottomMm = setup.bottomMargin / sheet::PointsPerMm;
    // No zoom means the sheet is fitted to pages, and the choice carries that as an empty scale.
    choice.scale = setup.zoom;
    return choice;
}

void TakeChoice(sheet::Workbook& book, int shown, const PageChoice& choice) {
    // A copy, because the loop also rewrites the shown sheet, and later sheets must still be
    // compared with its old set-up.
    const sheet::PageSetup was = book.sheet(shown).pageSetup();
    const auto orientation = choice.landscape ? sheet::PageSetup::Orientation::Landscape
                                              : sheet::PageSetup::Orientation::Portrait;
    const bool paperChanged = choice.paper != was.paperSize && sheet::PaperOfCode(choice.paper);
    const bool scaleChanged = choice.scale != was.zoom;
    for (int i = 0; i < book.sheetCount(); ++i) {
        sheet::PageSetup setup = book.sheet(i).pageSetup();
        if (orientation != was.orientation) setup.orientation = orientation;
        if (paperChanged) setup.paperSize = choice.paper;
        TakeMargin(choice.leftMm, was.leftMargin, setup.leftMargin);
        TakeMargin(choice.rightMm, was.rightMargin, setup.rightMargin);
        TakeMargin(choice.topMm, was.topMargin, setup.topMargin);
        TakeMargin(choice.bottomMm, was.bottomMargin, setup.bottomMargin);
        if (scaleChanged) {
            // A chosen scale leaves the page counts for fitting as they are: the layout looks at
            // them only when no zoom is set.
            setup.zoom = choice.scale;
            // Fitting again: one page wide, as many pages down as the rows take.
            if (!choice.scale) {
                setup.fitToPagesWide = 1;
                setup.fitToPagesTall.reset();
            }
        }
        book.sheet(i).setPageSetup(setup);
    }
}

}  // namespace sheetprint
