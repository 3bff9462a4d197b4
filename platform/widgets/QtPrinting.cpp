#include "platform/widgets/QtPrinting.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/widgets/QtInteraction.h"

PrintResult QtPrinting::Print(const QString& title, const PaintPages& paint, bool ask) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return PrintResult::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    if (ask) {
        QPrintDialog dialog(&printer, DialogParent());
        dialog.setWindowTitle("Печать");
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    }
    return paint(printer) ? PrintResult::Printed : PrintResult::Failed;
}

void QtPrinting::Preview(const QString& title, const PaintPages& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle("Предварительный просмотр — " + title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* shown) { paint(*shown); });
    dialog.exec();
}
