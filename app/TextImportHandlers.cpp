#include <QFile>
#include <QLineEdit>

#include "app/ColorButton.h"
#include "app/DorudoZivForm.h"
#include "app/ImportOutcomeMessage.h"
#include "goods/TextImport.h"

// The goods text file: its browse button and its import.

void TRNF::txtReviewBClick() {
    OD.Filter = "Text files (*.txt)|*.TXT";
    if (OD.Execute()) txtE->setText(OD.FileName);
}

void TRNF::expTXTdxfCBClick() {
    ShowImportOutcome(
        ImportGoodsText(QFile::encodeName(txtE->text()).toStdString(), goods, settings_));
    GdxfCB->setEnabled(true);
    showImported(txtE->text());
}
