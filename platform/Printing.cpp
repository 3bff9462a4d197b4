#include "platform/Printing.h"

#include <utility>

namespace {

// What a process without windows prints: nothing, as on a machine without printers.
class NoPrinting : public Printing {
public:
    PrintResult Print(const QString&, const PageChoice&, const PaintPages&, bool) override {
        return PrintResult::NoPrinter;
    }
    void Preview(const QString&, const PageChoice&, const PaintPages&) override {}
};

Printing* installedPrinting = nullptr;

}  // namespace

Printing& CurrentPrinting() {
    static NoPrinting none;
    return installedPrinting ? *installedPrinting : none;
}

Printing* SetPrinting(Printing* printing) {
    return std::exchange(installedPrinting, printing);
}
