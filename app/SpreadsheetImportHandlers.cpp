/*
 * Reads goods from a spreadsheet file. The browse click only fills the path edit; the import click
 * gathers the options from the window, runs the import and reports its outcome.
 */
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

#include "app/ColorButton.h"
#include "app/DorudoZivForm.h"
#include "app/ImportOutcomeMessage.h"
#include "goods/SpreadsheetImport.h"
#include "platform/Interaction.h"
#include "platform/widgets/RadioGroup.h"

// The spreadsheet goods file: its browse button and its import.

void TRNF::excelReviewBClick() {
    OD.Filter =
        "Таблицы (*.xls;*.xlsx;*.ods;*.csv)|*.xls;*.xlsx;*.ods;*.csv|Excel files (*.xls)|*.xls";
    if (OD.Execute()) excelE->setText(OD.FileName);
}

void TRNF::expXLSdxfCBClick() {
    SpreadsheetImportOptions options;
    if (auto row = ParseStartRow(XLSRowE->text().toStdString())) {
        options.StartRow = *row;
    } else {
        // An unreadable row does not stop the import: after the message it goes on from row 3,
        // which the edit then shows too.
        CurrentInteraction().ShowMessage(QStringLiteral("Неверный формат целого числа!"));
        XLSRowE->setText(QStringLiteral("3"));
        options.StartRow = 3;
    }
    const int item = XLSRG->ItemIndex();
    // With no column selected the index is negative, and B is taken.
    options.PriceColumn =
        PriceColumnNumber(item < 0 ? std::string("B") : XLSRG->Items()[item].toStdString());
    options.Visible = XLSChB->isChecked();
    options.Path = QFile::encodeName(excelE->text()).toStdString();
    ShowImportOutcome(ImportGoodsFromSpreadsheet(options, goods));
    GdxfCB->setEnabled(true);
    showImported(excelE->text());
}
