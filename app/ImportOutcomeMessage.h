#pragma once

#include "goods/ImportOutcome.h"

// Tells the user what a goods import did beyond filling the list: a message box for a list cut
// at its capacity, nothing for a complete import.
void ShowImportOutcome(ImportOutcome outcome);
