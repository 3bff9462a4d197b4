#pragma once

// Registers our spreadsheet component with the automation class registry under the class name
// "Excel.Application": each CreateOleObject of it starts a new application without workbooks.
void RegisterSpreadsheetComponent();
