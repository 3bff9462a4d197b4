/*
 * Converts between the program's page choice and Qt's page layout, and applies or reads that
 * layout on a printer. The scale has no place in a layout or a printer, so callers pass it in on
 * the way back.
 */
#include "platform/widgets/PrinterSetUp.h"

#include <QPrinter>

QPageLayout LayoutOfChoice(const PageChoice& choice) {
    QPageLayout layout(QPageSize(QPageSize::id(choice.paper)),
                       choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(choice.leftMm, choice.topMm, choice.rightMm, choice.bottomMm),
                       QPageLayout::Millimeter);
    // In full page mode the paint area is the whole paper; the margins are stored but do not move
    // the origin.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// Qt gives margins in points as whole numbers, in millimetres to two places.
PageChoice ChoiceOfLayout(const QPageLayout& layout, std::optional<int> scale, int copies) {
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    // The order here is left, right, top, bottom, whereas QMarginsF above takes left, top, right,
    // bottom; mixing them up would compile and swap margins.
    return {layout.pageSize().windowsId(),
            layout.orientation() == QPageLayout::Landscape,
            margins.left(),
            margins.right(),
            margins.top(),
            margins.bottom(),
            scale,
            copies};
}

void SetUpPrinter(QPrinter& printer, const PageChoice& choice) {
    printer.setPageLayout(LayoutOfChoice(choice));
    printer.setFullPage(true);
    printer.setCopyCount(choice.copies);
}

PageChoice ChoiceOfPrinter(const QPrinter& printer, std::optional<int> scale) {
    return ChoiceOfLayout(printer.pageLayout(), scale, printer.copyCount());
}
