#pragma once

#include "platform/DateTime.h"

// The reporting period as the main window holds it: the main window's class derives from this,
// and the period dialog writes the two dates through RNF, the one main window seen as its period.
struct TReportingPeriod {
    TDateTime BegDate = 0;
    TDateTime EndDate = 0;
};

// The one main window, set while it exists.
extern TReportingPeriod* RNF;
