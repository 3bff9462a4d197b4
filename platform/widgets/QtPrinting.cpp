#include "platform/widgets/QtPrinting.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/widgets/PrintScale.h"
#include "platform/widgets/PrinterSetUp.h"
#include "platform/widgets/QtInteraction.h"

PrintResult QtPrinting::Print(const QString& title, const PageChoice& opened,
                              const PaintPages& paint, bool ask) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return PrintResult::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    SetUpPrinter(printer, opened);
    PageChoice choice = opened;
    if (ask) {
        QPrintDialog dialog(&printer, DialogParent());
        dialog.setWindowTitle("Печать");
        auto* tab = new QWidget;
        tab->setWindowTitle("Масштаб");
        auto* scale = new PrintScale(opened.scale, tab);
        auto* layout = new QVBoxLayout(tab);
        layout->addWidget(scale);
        layout->addStretch();
        dialog.setOptionTabs({tab});
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
        choice = ChoiceOfPrinter(printer, scale->scale());
    }
    return paint(printer, choice) ? PrintResult::Printed : PrintResult::Failed;
}

// The preview's own buttons (orientation, page set-up) change its printer and paint anew; the
// scale below the pages paints anew too. Each painting takes the set-up from there, and leaves
// the printer as chosen, whatever paper the pages' own set-ups put on it.
void QtPrinting::Preview(const QString& title, const PageChoice& opened, const PaintPages& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    SetUpPrinter(printer, opened);
    QPrintPreviewDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle("Предварительный просмотр — " + title);
    // The scale in a tool bar of its own below the pages: the dialog's own is full.
    auto* scaleBar = new QToolBar(&dialog);
    scaleBar->addWidget(new QLabel("Масштаб печати: ", scaleBar));
    auto* scale = new PrintScale(opened.scale, scaleBar);
    scaleBar->addWidget(scale);
    if (QLayout* column = dialog.layout()) column->addWidget(scaleBar);
    if (auto* pages = dialog.findChild<QPrintPreviewWidget*>())
        QObject::connect(scale, &PrintScale::changed, pages, &QPrintPreviewWidget::updatePreview);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint, scale](QPrinter* shown) {
                         const PageChoice choice = ChoiceOfPrinter(*shown, scale->scale());
                         paint(*shown, choice);
                         SetUpPrinter(*shown, choice);
                     });
    dialog.exec();
}
