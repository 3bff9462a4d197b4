/*
 * Defines the shared period pointer, null until it is set.
 */
#include "period/ReportingPeriod.h"

TReportingPeriod* RNF = nullptr;
