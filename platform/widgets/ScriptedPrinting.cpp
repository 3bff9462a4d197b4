/*
 * Runs print and preview requests without dialogs, from options queued beforehand. Both take the
 * queued options, lay them over the page choice they were opened with, and hand the result to the
 * paint callback with a device: a named printer, a PDF file or a PDF in memory. The page count the
 * callback returns goes into the line given to the reporter.
 */
#include "platform/widgets/ScriptedPrinting.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <utility>

#include "platform/Escape.h"
#include "platform/ScriptedInteraction.h"
#include "platform/widgets/PrinterSetUp.h"

PageChoice ScriptedPrinting::Options::applied(PageChoice choice) const {
    if (landscape) choice.landscape = *landscape;
    if (paper) choice.paper = *paper;
    if (marginsMm) {
        choice.leftMm = (*marginsMm)[0];
        choice.rightMm = (*marginsMm)[1];
        choice.topMm = (*marginsMm)[2];
        choice.bottomMm = (*marginsMm)[3];
    }
    // The outer optional tells whether a scale was queued at all, so a queued empty scale still
    // replaces the opened one.
    if (scale) choice.scale = *scale;
    if (copies) choice.copies = *copies;
    return choice;
}

ScriptedPrinting::ScriptedPrinting(ScriptedInteraction& files, Reporter reporter)
    : files_(files), reporter_(std::move(reporter)) {}

PrintResult ScriptedPrinting::Print(const QString& title, const PageChoice& opened,
                                    const PaintPages& paint, bool) {
    // Taken before anything can fail, so a cancelled or failed print uses the options up too.
    const Options options = std::exchange(next_, {});
    const PageChoice choice = options.applied(opened);
    if (options.printer) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(*options.printer);
        printer.setDocName(title);
        SetUpPrinter(printer, choice);
        const std::optional<int> pages = paint(printer, choice);
        if (!pages) return PrintResult::Failed;
        reporter_("print: printer " + EscapeLine(options.printer->toStdString()) + ' ' +
                  std::to_string(*pages) + " pages");
        return PrintResult::Printed;
    }
    // Checked before asking for the file, to keep an empty queue (NoPrinter) apart from a queued
    // cancel, which comes back as no choice.
    if (!files_.hasQueuedFile()) return PrintResult::NoPrinter;
    const std::optional<SaveChoice> chosen = files_.nextFile("unanswered: print", {});
    if (!chosen) return PrintResult::Cancelled;
    QPdfWriter writer(chosen->path);
    const std::optional<int> pages = paint(writer, choice);
    if (!pages) return PrintResult::Failed;
    reporter_("print: " + EscapeLine(chosen->path.toStdString()) + ' ' + std::to_string(*pages) +
              " pages");
    return PrintResult::Printed;
}

void ScriptedPrinting::Preview(const QString&, const PageChoice& opened, const PaintPages& paint) {
    // The printer stays for the print dialog.
    const Options options = std::exchange(next_, {});
    next_.printer = options.printer;
    // The pages are painted into memory only to be counted; the PDF is dropped on return.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    const std::optional<int> pages = paint(writer, options.applied(opened));
    reporter_("preview: " + (pages ? std::to_string(*pages) : std::string("0")) + " pages");
}
