#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPagedPaintDevice;

// The page set-up the print dialog and the preview offer: the paper by the code the workbook
// formats give it (9 A4, 11 A5, 8 A3, 1 Letter: Windows' codes, which Qt's page sizes carry),
// its orientation and margins in millimetres, a scale in per cent or nothing for fitting the
// page's width, and the copies.
struct PageChoice {
    int paper = 9;
    bool landscape = false;
    double leftMm = 15, rightMm = 15, topMm = 15, bottomMm = 15;
    std::optional<int> scale;
    int copies = 1;
};

// Paints a document's pages on a paged device (a printer, a preview's printer, a PDF writer)
// as `choice` sets them up; the number of pages painted, or nothing when the device could not
// be painted on.
using PaintPages =
    std::function<std::optional<int>(QPagedPaintDevice& device, const PageChoice& choice)>;

enum class PrintResult { Printed, Cancelled, NoPrinter, Failed };

// The seam through which the program prints and shows print previews. Program entry installs
// the real one (QtPrinting, platform/widgets/QtPrinting.h), which uses the system's printers,
// Qt's print dialog and its preview dialog; tests and tetrad-drive install a scripted one.
class Printing {
public:
    virtual ~Printing() = default;

    // Prints the document titled `title`: after the print dialog, which opens on `opened`, when
    // `ask`, else on the default printer as `opened` sets it up. NoPrinter, doing nothing, where
    // no printer is installed.
    virtual PrintResult Print(const QString& title, const PageChoice& opened,
                              const PaintPages& paint, bool ask) = 0;
    // Shows the document's pages in a preview, which opens on `opened`, until the user closes
    // it; each change of its page set-up paints the pages anew.
    virtual void Preview(const QString& title, const PageChoice& opened,
                         const PaintPages& paint) = 0;
};

// The printing in force; with none installed, a printing without printers whose previews show
// nothing.
Printing& CurrentPrinting();
// Installs a printing (not owned); nullptr leaves none installed. Returns the one installed
// before.
Printing* SetPrinting(Printing* printing);
