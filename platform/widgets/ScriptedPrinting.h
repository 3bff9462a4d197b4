#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/Printing.h"

class ScriptedInteraction;

// Printing without windows: the print dialog prints on the printer queued for it, else takes
// the next file queued in the scripted interaction as printing to that file as PDF (a cancel
// cancels it), and with neither there is no printer; the default printer is the same. The page
// set-up queued is what the user sets in the next print dialog or preview. What it does is
// reported as
//   print: PATH N pages            the document printed to PATH
//   print: printer NAME N pages    the document printed on the printer NAME
//   preview: N pages               a preview shown, and closed again
class ScriptedPrinting : public Printing {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // What the user changes in the next print dialog or preview.
    struct Options {
        std::optional<QString> printer;
        std::optional<bool> landscape;
        std::optional<int> paper;
        std::optional<std::array<double, 4>> marginsMm;  // left, right, top, bottom
        std::optional<std::optional<int>> scale;
        std::optional<int> copies;

        PageChoice applied(PageChoice choice) const;
    };

    ScriptedPrinting(ScriptedInteraction& files, Reporter reporter);

    // The options of the next print dialog or preview, which takes them.
    Options& next() { return next_; }

    PrintResult Print(const QString& title, const PageChoice& opened, const PaintPages& paint,
                      bool ask) override;
    void Preview(const QString& title, const PageChoice& opened, const PaintPages& paint) override;

private:
    ScriptedInteraction& files_;
    Reporter reporter_;
    Options next_;
};
