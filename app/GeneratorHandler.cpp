#include <QCheckBox>
#include <QLineEdit>

#include "app/DorudoZivForm.h"
#include "notebook/GeneratorRefusal.h"
#include "notebook/Notebook.h"
#include "platform/Interaction.h"

// The Generator: the notebook of invented sales.

void TRNF::GdxfCBClick() {
    NotebookInputs inputs;
    inputs.BegDate = BegDate;
    inputs.EndDate = EndDate;
    inputs.SumText = SE->text().toStdString();
    inputs.ShareText = DE->text().toStdString();
    inputs.AutoSave = ChB->isChecked();
    inputs.WorkDir = WorkDir;
    inputs.Settings = settings_;
    if (auto refusal = GeneratorRefusal(BegDate, EndDate, inputs.ShareText, settings_)) {
        CurrentInteraction().ShowMessage(QString::fromStdString(*refusal));
        return;
    }
    RandomGenerator random;
    MakeNotebook(inputs, goods, random);
}
