#pragma once

#include "spreadsheet/model/PageSetup.h"
#include "spreadsheet/xls/RecordSink.h"

namespace xls {

// The page settings of a worksheet's substream, in the order they stand there: WSBOOL (with
// the flag that makes SETUP's fit-to-page count), HEADER, FOOTER, the four margins, SETUP.
void WritePageSetup(RecordSink& sink, const sheet::PageSetup& setup);

}  // namespace xls
