#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class ScriptedInteraction;

// Paints a document's pages on a paged device (a printer, a preview's printer, a PDF writer);
// the number of pages painted, or nothing when the device could not be painted on.
using PaintPages = std::function<std::optional<int>(QPagedPaintDevice& device)>;

enum class PrintResult { Printed, Cancelled, NoPrinter, Failed };

// The seam through which the program prints and shows print previews. The real one
// (QtPrinting) uses the system's printers, Qt's print dialog and its preview dialog; tests and
// tetrad-drive install a scripted one.
class Printing {
public:
    virtual ~Printing() = default;

    // Prints the document titled `title`: after the print dialog when `ask`, else on the
    // default printer. NoPrinter, doing nothing, where no printer is installed.
    virtual PrintResult Print(const QString& title, const PaintPages& paint, bool ask) = 0;
    // Shows the document's pages in a preview until the user closes it.
    virtual void Preview(const QString& title, const PaintPages& paint) = 0;
};

// The printing in force: the Qt one unless a test or the driver installed another.
Printing& CurrentPrinting();
// Installs a printing (not owned); nullptr restores the Qt one. Returns the one installed before.
Printing* SetPrinting(Printing* printing);

class QtPrinting : public Printing {
public:
    PrintResult Print(const QString& title, const PaintPages& paint, bool ask) override;
    void Preview(const QString& title, const PaintPages& paint) override;
};

// Printing without printers or windows: the print dialog takes the next file queued in the
// scripted interaction as printing to that file as PDF (a cancel cancels it), and with nothing
// queued there is no printer; the default printer is the same. What it does is reported as
//   print: PATH N pages    the document printed to PATH
//   preview: N pages       a preview shown, and closed again
class ScriptedPrinting : public Printing {
public:
    using Reporter = std::function<void(const std::string& line)>;

    ScriptedPrinting(ScriptedInteraction& files, Reporter reporter);

    PrintResult Print(const QString& title, const PaintPages& paint, bool ask) override;
    void Preview(const QString& title, const PaintPages& paint) override;

private:
    ScriptedInteraction& files_;
    Reporter reporter_;
};
