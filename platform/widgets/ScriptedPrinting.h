#pragma once

#include <functional>
#include <string>

#include "platform/Printing.h"

class ScriptedInteraction;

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
