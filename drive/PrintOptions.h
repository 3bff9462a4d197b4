#pragma once

#include <string>

#include "platform/widgets/ScriptedPrinting.h"

// The driver's print commands: "printer NAME", the printer of the next print dialog, and
// "print-option KEY VALUE", what the user sets in the next print dialog or preview:
//   orientation portrait|landscape    copies N (from 1)    paper A3|A4|A5|Letter
//   margins LEFT RIGHT TOP BOTTOM (millimetres)           scale fit|PERCENT (10 to 400)
// Each returns what is wrong with its arguments, or an empty text when they were taken.
std::string QueuePrinter(ScriptedPrinting::Options& next, const std::string& name);
std::string QueuePrintOption(ScriptedPrinting::Options& next, const std::string& arguments);
