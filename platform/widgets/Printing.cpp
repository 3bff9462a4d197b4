/*
 * Hands a paged device to the caller's paint function and turns its result into a print result or
 * a report line. The Qt version paints on a printer or in a preview dialog, the scripted one into
 * a PDF file or a memory buffer. The painter decides the pages; the code here only chooses and
 * prepares the device.
 */
#include "platform/widgets/Printing.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <utility>

#include "platform/Escape.h"
#include "platform/ScriptedInteraction.h"
#include "platform/widgets/QtInteraction.h"

namespace {

Printing* installedPrinting = nullptr;

}  // namespace

Printing& CurrentPrinting() {
    // Built on first use and kept as the fallback whenever no other printing is installed.
    static QtPrinting qtPrinting;
    return installedPrinting ? *installedPrinting : qtPrinting;
}

Printing* SetPrinting(Printing* printing) {
    return std::exchange(installedPrinting, printing);
}

PrintResult QtPrinting::Print(const QString& title, const PaintPages& paint, bool ask) {
    if (QPrinterInfo::availablePrinters().isEmpty()) return PrintResult::NoPrinter;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // Puts the painter's origin at the corner of the paper instead of the printable area.
    // `Preview` sets the same, so both lay out pages alike.
    printer.setFullPage(true);
    if (ask) {
        QPrintDialog dialog(&printer, DialogParent());
        dialog.setWindowTitle("Печать");
        if (dialog.exec() != QDialog::Accepted) return PrintResult::Cancelled;
    }
    // Tests whether a page count came back, not its value: a count of 0 is still `Printed`.
    return paint(printer) ? PrintResult::Printed : PrintResult::Failed;
}

void QtPrinting::Preview(const QString& title, const PaintPages& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, DialogParent());
    dialog.setWindowTitle("Предварительный просмотр — " + title);
    // The dialog may ask for the pages more than once, so `paint` has to be repeatable. Capturing
    // it by reference holds because `exec()` returns before `paint` goes out of scope.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* shown) { paint(*shown); });
    dialog.exec();
}

ScriptedPrinting::ScriptedPrinting(ScriptedInteraction& files, Reporter reporter)
    : files_(files), reporter_(std::move(reporter)) {}

PrintResult ScriptedPrinting::Print(const QString&, const PaintPages& paint, bool) {
    // Checked first so that an empty queue means no printer and `nextFile` reports nothing; after
    // this, an empty result can only be a queued cancel.
    if (!files_.hasQueuedFile()) return PrintResult::NoPrinter;
    const std::optional<SaveChoice> chosen = files_.nextFile("unanswered: print", {});
    if (!chosen) return PrintResult::Cancelled;
    QPdfWriter writer(chosen->path);
    const std::optional<int> pages = paint(writer);
    if (!pages) return PrintResult::Failed;
    // Three pages painted to `out.pdf` give `print: out.pdf 3 pages`.
    reporter_("print: " + EscapeLine(chosen->path.toStdString()) + ' ' + std::to_string(*pages) +
              " pages");
    return PrintResult::Printed;
}

void ScriptedPrinting::Preview(const QString&, const PaintPages& paint) {
    // The pages are painted for real, but into memory that is dropped on return.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    const std::optional<int> pages = paint(writer);
    // A failed paint is reported as 0 pages.
    reporter_("preview: " + (pages ? std::to_string(*pages) : std::string("0")) + " pages");
}
