#pragma once

#include "platform/Printing.h"
#include "spreadsheet/model/Workbook.h"

// A worksheet's page set-up as the print dialog and the preview offer it, and what the user
// chose there taken back into the workbook.
namespace sheetprint {

// What the dialogs open on for a sheet of that set-up: its paper, orientation, margins and
// scale, one copy.
PageChoice ChoiceOfSetup(const sheet::PageSetup& setup);
// What the user changed from the page set-up of the sheet `shown` (its index from 0), the
// workbook printing as a whole, goes to every sheet: orientation, paper (one the set-up has a
// code for), margins, the scale or fitting to the page's width. What the user left as it was
// stays each sheet's own.
void TakeChoice(sheet::Workbook& book, int shown, const PageChoice& choice);

}  // namespace sheetprint
