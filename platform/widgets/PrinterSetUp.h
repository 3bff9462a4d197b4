#pragma once

#include <QPageLayout>
#include <optional>

#include "platform/Printing.h"

class QPrinter;

// A page choice as Qt's page layouts hold it, painted from the paper's corner, and back.
QPageLayout LayoutOfChoice(const PageChoice& choice);
PageChoice ChoiceOfLayout(const QPageLayout& layout, std::optional<int> scale, int copies);
// Sets a printer's paper, orientation, margins and copies to `choice`.
void SetUpPrinter(QPrinter& printer, const PageChoice& choice);
// What the user chose on a printer the dialogs set up, with the scale chosen beside them.
PageChoice ChoiceOfPrinter(const QPrinter& printer, std::optional<int> scale);
