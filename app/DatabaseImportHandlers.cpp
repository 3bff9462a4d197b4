/*
 * Takes goods from a database table in two steps. The browse click puts a path in dbE, connects D,
 * opens Q and offers the field names in both combo boxes. The import click reads dbE again,
 * reconnects and reopens Q, so a path edited since the browse is the one imported.
 */
#include <QComboBox>
#include <QFile>
#include <QLineEdit>

#include "app/ColorButton.h"
#include "app/DorudoZivForm.h"
#include "app/ImportOutcomeMessage.h"
#include "database/DatabaseTables.h"
#include "goods/DatabaseImport.h"
#include "platform/CodePage.h"
#include "platform/Interaction.h"
#include "platform/PathSeparator.h"
#include "platform/widgets/ComboBoxRules.h"

// The database goods table: its browse button and its import.

namespace {

// Gives the platform's file name encoding, where toStdString() would give UTF-8.
std::string pathOf(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// The connect step; a path it cannot connect to is reported to the user.
bool Connect(Database& database, const QString& driverName, const std::string& tablePath) {
    if (ConnectDatabase(database, driverName.toStdString(), tablePath)) return true;
    CurrentInteraction().ShowMessage(DecodeBytes(BadDatabasePathMessage));
    return false;
}

}  // namespace

void TRNF::dbReviewBClick() {
    OD.Filter = "Paradox files (*.db)|*.DB|MS Access files (*.mdb)|*.mdb|All files (*.*)|*.*";
    OD.Options = ofFileMustExist;
    if (OD.Execute()) {
        // A database file of several tables is reached as FILE/TABLE, the table chosen here.
        bool chosen = true;
        const std::vector<std::string> tables = DatabaseFileTables(pathOf(OD.FileName));
        if (tables.size() > 1) {
            QStringList items;
            for (const std::string& table : tables)
                items << QString::fromStdString(table);
            const std::optional<int> table =
                CurrentInteraction().Choose(QStringLiteral("Выберите таблицу"), items);
            chosen = table.has_value();
            if (chosen) dbE->setText(OD.FileName + PathSeparator + items[*table]);
        } else {
            dbE->setText(OD.FileName);
        }
        if (chosen) {
            // A failed connection leaves the field lists as they were, while dbE keeps the new
            // path.
            if (!Connect(D, CB->currentText(), pathOf(dbE->text()))) return;
            OpenDatabaseTable(Q, pathOf(dbE->text()));
        }
    }
    // Reached after a cancelled dialog or table choice too: the lists are then filled from Q as it
    // stands.
    QStringList fields;
    for (const std::string& field : QueryFieldNames(Q))
        fields << QString::fromStdString(field);
    ReplaceItems(*nameCB, fields);
    ReplaceItems(*priceCB, fields);
}

void TRNF::expDBdxfCBClick() {
    if (nameCB->currentText().isEmpty() || priceCB->currentText().isEmpty()) {
        CurrentInteraction().ShowMessage(DecodeBytes(BadFieldsMessage));
        return;
    }
    const std::string path = pathOf(dbE->text());
    if (!Connect(D, CB->currentText(), path)) return;
    OpenDatabaseTable(Q, path);
    // The two fields go in as functions, so the combo boxes are read when the import asks for
    // them, and by index, not by text.
    ShowImportOutcome(ImportDatabaseRows(
        Q, goods, [this] { return nameCB->currentIndex(); },
        [this] { return priceCB->currentIndex(); }));
    GdxfCB->setEnabled(true);
    showImported(dbE->text());
}
