#pragma once

#include "platform/Printing.h"

// Printing on the system's printers, after Qt's print dialog, and previews in Qt's preview
// dialog.
class QtPrinting : public Printing {
public:
    PrintResult Print(const QString& title, const PaintPages& paint, bool ask) override;
    void Preview(const QString& title, const PaintPages& paint) override;
};
