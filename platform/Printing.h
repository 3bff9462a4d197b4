#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;

// Paints a document's pages on a paged device (a printer, a preview's printer, a PDF writer);
// the number of pages painted, or nothing when the device could not be painted on.
using PaintPages = std::function<std::optional<int>(QPagedPaintDevice& device)>;

enum class PrintResult { Printed, Cancelled, NoPrinter, Failed };

// The seam through which the program prints and shows print previews. Program entry installs
// the real one (QtPrinting, platform/widgets/QtPrinting.h), which uses the system's printers,
// Qt's print dialog and its preview dialog; tests and tetrad-drive install a scripted one.
class Printing {
public:
    virtual ~Printing() = default;

    // Prints the document titled `title`: after the print dialog when `ask`, else on the
    // default printer. NoPrinter, doing nothing, where no printer is installed.
    virtual PrintResult Print(const QString& title, const PaintPages& paint, bool ask) = 0;
    // Shows the document's pages in a preview until the user closes it.
    virtual void Preview(const QString& title, const PaintPages& paint) = 0;
};

// The printing in force; with none installed, a printing without printers whose previews show
// nothing.
Printing& CurrentPrinting();
// Installs a printing (not owned); nullptr leaves none installed. Returns the one installed
// before.
Printing* SetPrinting(Printing* printing);
