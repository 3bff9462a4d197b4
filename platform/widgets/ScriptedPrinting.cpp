#include "platform/widgets/ScriptedPrinting.h"

#include <QBuffer>
#include <QPdfWriter>
#include <utility>

#include "platform/Escape.h"
#include "platform/ScriptedInteraction.h"

ScriptedPrinting::ScriptedPrinting(ScriptedInteraction& files, Reporter reporter)
    : files_(files), reporter_(std::move(reporter)) {}

PrintResult ScriptedPrinting::Print(const QString&, const PaintPages& paint, bool) {
    if (!files_.hasQueuedFile()) return PrintResult::NoPrinter;
    const std::optional<SaveChoice> chosen = files_.nextFile("unanswered: print", {});
    if (!chosen) return PrintResult::Cancelled;
    QPdfWriter writer(chosen->path);
    const std::optional<int> pages = paint(writer);
    if (!pages) return PrintResult::Failed;
    reporter_("print: " + EscapeLine(chosen->path.toStdString()) + ' ' + std::to_string(*pages) +
              " pages");
    return PrintResult::Printed;
}

void ScriptedPrinting::Preview(const QString&, const PaintPages& paint) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    const std::optional<int> pages = paint(writer);
    reporter_("preview: " + (pages ? std::to_string(*pages) : std::string("0")) + " pages");
}
