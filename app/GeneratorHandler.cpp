/*
 * Makes the notebook from the window's fields and the imported goods, then reports it on the
 * status line. The fields are copied into one set of inputs and checked for a refusal before any
 * work starts, so a refused click leaves the status line as it was.
 */
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

#include "app/DorudoZivForm.h"
#include "app/StatusLine.h"
#include "app/StatusTexts.h"
#include "notebook/GeneratorRefusal.h"
#include "notebook/Notebook.h"
#include "platform/CodePage.h"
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
    const NotebookResult made = MakeNotebook(inputs, goods, random);
    // Without a saved file there is nothing to link to, so the book is only named.
    if (made.SavedFiles.empty()) {
        StatusL->showNamed(OpenNotebookBefore(), QString::fromStdString(made.BookName),
                           OpenNotebookAfter(made.PeriodTotal, settings_));
    } else {
        // Only the first saved file is linked: its bare name is shown, its full path opened.
        const QString file = DecodeBytes(made.SavedFiles.front());
        StatusL->showLink(SavedNotebookBefore(), QFileInfo(file).fileName(), file,
                          SavedNotebookAfter(made.PeriodTotal, settings_));
    }
}
