/*
 * Changes a combo box's selection or items while keeping the text in its edit part.
 */
#include "platform/widgets/ComboBoxRules.h"

#include <QComboBox>
#include <QLineEdit>

void SelectItemNamedByText(QComboBox& combo) {
    // The combo box must be editable, otherwise it has no line edit to dereference.
    QLineEdit& edit = *combo.lineEdit();
    const QString text = edit.text();
    const int cursor = edit.cursorPosition();
    combo.setCurrentIndex(combo.findText(text));
    // Selecting may have rewritten the text; setting it back moves the cursor, so that is restored
    // as well.
    if (edit.text() != text) {
        edit.setText(text);
        edit.setCursorPosition(cursor);
    }
}

void ReplaceItems(QComboBox& combo, const QStringList& items) {
    const QString text = combo.currentText();
    combo.clear();
    combo.addItems(items);
    combo.setCurrentIndex(-1);
    combo.setEditText(text);
}
