#pragma once

#include "platform/Printing.h"

// Printing on the system's printers, after Qt's print dialog with a tab «Масштаб» for the
// scale, and previews in Qt's preview dialog with the same choice in a tool bar of its own below
// the pages.
class QtPrinting : public Printing {
public:
    PrintResult Print(const QString& title, const PageChoice& opened, const PaintPages& paint,
                      bool ask) override;
    void Preview(const QString& title, const PageChoice& opened, const PaintPages& paint) override;
};
